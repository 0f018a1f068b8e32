// Text on device contexts: extents and metrics in whole pixels, DrawText's layout (alignment,
// ellipsis, prefixes, clipping), and grey-scale glyphs in the text colour, turned by the font's
// escapement about the text's top-left reference point.
#include "gdi/Dc.h"
#include "gdi/DcState.h"
#include "gdi/FontMatch.h"

#include FT_OUTLINE_H
#include FT_TRIGONOMETRY_H
#include <freetype/ftglyph.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace vmx::gdi {

namespace {

// Gives the font selected into the DC, or the stock SYSTEM_FONT when the DC's handle yields no
// Font. Measuring and painting both get their font here, so the extents reported agree with what
// PaintLine draws.
std::shared_ptr<const MatchedFont> FontOf(Dc& dc)
{
    auto* f = GetAs<Font>(dc.state.font);
    if (!f)
        f = GetAs<Font>(GetStockObject(SYSTEM_FONT));
    return MatchFont(*f);
}

// Code points of UTF-16 text (a lone surrogate stands for itself).
std::u32string CodePoints(std::u16string_view text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate with a low one after it becomes one code point, and the inner ++i steps
        // over the low half: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out += c;
    }
    return out;
}

// Sums the advances of the code points, without kerning. PaintLine moves its pen by the same
// advances, so a change to one must be made in the other or alignment and underlines drift from
// the glyphs.
int Width(const MatchedFont& f, std::u16string_view text)
{
    int w = 0;
    for (char32_t c : CodePoints(text))
        w += Advance(f, c);
    return w;
}

void BlendBitmap(Surface& s, const FT_Bitmap& bm, int left, int top, COLORREF color)
{
    for (unsigned row = 0; row < bm.rows; ++row) {
        // The pitch is signed and may be negative, so the row is made signed too; an unsigned
        // product would wrap.
        const unsigned char* line = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            // Mono bitmaps pack eight pixels into a byte, the leftmost in the top bit: column 10
            // is bit 5 of byte 1, giving coverage 0 or 255. In other modes the byte is taken as
            // the coverage.
            int coverage =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col / 8] >> (7 - col % 8)) & 1) * 255 : int(line[col]);
            s.Blend(left + int(col), top + int(row), color, coverage);
        }
    }
}

// Fills the text's cell, turned with the text, in the background colour.
void FillCell(Surface& s, const MatchedFont& f, double x, double y, int width, COLORREF color)
{
    const double c = std::cos(f.angle), sn = std::sin(f.angle);
    if (std::abs(sn) < 1e-9) {
        s.Fill(int(x), int(y), int(x) + width, int(y) + f.height, color);
        return;
    }
    // Corners: reference, along the baseline direction, and down the cell.
    const double ux = c, uy = -sn, vx = sn, vy = c;
    // (ux, uy) runs along the baseline and (vx, vy) down the cell. uy is negated because device y
    // grows downwards: at 90 degrees the text runs up the page, (0, -1), and its cell extends to
    // the right, (1, 0).
    const double xs[] = {x, x + ux * width, x + ux * width + vx * f.height, x + vx * f.height};
    const double ys[] = {y, y + uy * width, y + uy * width + vy * f.height, y + vy * f.height};
    // The bounding box is rounded outwards so that no pixel of the turned cell is missed; the test
    // in the loop rejects the surplus.
    const int x0 = int(std::floor(*std::min_element(xs, xs + 4))), x1 = int(std::ceil(*std::max_element(xs, xs + 4)));
    const int y0 = int(std::floor(*std::min_element(ys, ys + 4))), y1 = int(std::ceil(*std::max_element(ys, ys + 4)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Projects the pixel's centre onto the two unit axes, which turns the test for the
            // slanted cell into two plain range checks. The ranges are half-open, so a centre on
            // the far edge is left out.
            const double dx = px + 0.5 - x, dy = py + 0.5 - y;
            const double along = dx * ux + dy * uy, down = dx * vx + dy * vy;
            if (along >= 0 && along < width && down >= 0 && down < f.height)
                s.Blend(px, py, color, 255);
        }
}

// Draws one line with its cell's top-left corner at (x, y); underlines the character at
// `underlined` (an index into the line, or -1).
void PaintLine(Dc& dc, Surface s, const MatchedFont& f, int x, int y, std::u16string_view text, int underlined)
{
    if (!f.face || s.Empty())
        return;
    const std::u32string cps = CodePoints(text);
    // The total width is needed before the first glyph, for the background and the full-width
    // underline; the single advances are kept for the pen.
    int width = 0;
    std::vector<int> advances;
    for (char32_t ch : cps) {
        advances.push_back(Advance(f, ch));
        width += advances.back();
    }
    // The background goes first because the glyphs are blended over what is already on the
    // surface.
    if (dc.state.bkMode == OPAQUE)
        FillCell(s, f, x, y, width, dc.state.bkColor);
    const COLORREF color = dc.state.textColor & 0xFFFFFF;
    const double c = std::cos(f.angle), sn = std::sin(f.angle);
    // The sine alone would take a half turn for upright text; there the cosine is -1, so the
    // second test catches it.
    const bool turned = std::abs(sn) > 1e-9 || std::abs(c - 1) > 1e-9;
    // The size, transform and glyph slot belong to the face and are overwritten by each glyph, so
    // the lock is held from sizing the face until its transform is reset.
    std::lock_guard<std::recursive_mutex> lock(gdiplus::FreeTypeMutex());
    FT_Face face = f.face->face;
    SizeFace(f);
    // Entries are 16.16 fixed point, 0x10000 being 1. The synthetic italic moves a point right by
    // a fifth of its height: 10 units above the baseline shifts by 2.
    FT_Matrix shear{0x10000, f.synthItalic ? FT_Fixed(0x10000 * 0.2) : 0, 0, 0x10000};
    FT_Matrix rotation{FT_Fixed(c * 0x10000), FT_Fixed(-sn * 0x10000), FT_Fixed(sn * 0x10000), FT_Fixed(c * 0x10000)};
    FT_Matrix matrix = shear;
    // The shear applies first, while the glyph is still upright; in the other order the slant
    // would follow the page instead of the baseline.
    FT_Matrix_Multiply(&rotation, &matrix); // matrix = rotation x shear
    // The baseline's start lies one ascent down the cell from the reference point. With an ascent
    // of 12 that is (x, y + 12) for upright text and (x + 12, y) at 90 degrees.
    const double baseX = x + f.ascent * sn, baseY = y + f.ascent * c;
    int pen = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const double ox = baseX + pen * c, oy = baseY - pen * sn;
        // Splits the glyph's origin into a whole pixel, used to place the bitmap, and a fraction,
        // which FreeType applies in 1/64 pixels with y upwards: ox = 10.25 gives pixel 10 and a
        // delta of 16.
        const double fx = std::floor(ox), fy = std::floor(oy);
        FT_Vector delta{FT_Pos((ox - fx) * 64), FT_Pos(-(oy - fy) * 64)};
        const bool transformed = turned || f.synthItalic;
        FT_Set_Transform(face, transformed ? &matrix : nullptr, transformed ? &delta : nullptr);
        // Embedded bitmaps are ruled out because the transform and the emboldening need outlines.
        // Hinting fits a glyph to the upright pixel grid, so turned text goes without it.
        FT_Int32 load = FT_LOAD_NO_BITMAP | (turned ? FT_LOAD_NO_HINTING : FT_LOAD_DEFAULT);
        // A glyph that fails to load or render is skipped, but the pen still advances, so the rest
        // of the line keeps its place.
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cps[i]), load) == 0) {
            FT_GlyphSlot slot = face->glyph;
            // Must come before rendering, as it changes the outline: 64 units are one pixel, added
            // in width only.
            if (f.synthBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_EmboldenXY(&slot->outline, 64, 0);
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
                BlendBitmap(s, slot->bitmap, int(fx) + slot->bitmap_left, int(fy) - slot->bitmap_top, color);
        }
        if (!turned && (f.underline || int(i) == underlined)) {
            // An underlined font gets its line across the full width; otherwise just the marked
            // character does. With advances 7, 5, 6 and index 1 the line runs from x + 7 to x +
            // 12.
            const int from = f.underline ? 0 : pen, to = f.underline ? width : pen + advances[i];
            const int uy = int(baseY) + f.underlineOffset;
            s.Fill(x + from, uy, x + to, uy + f.underlineThickness, color);
        }
        pen += advances[i];
    }
    if (!turned && f.strikeOut) {
        // The strike-out sits a third of the ascent above the baseline: 4 pixels up for an ascent
        // of 12.
        const int sy = int(baseY) - f.ascent / 3;
        s.Fill(x, sy, x + width, sy + f.underlineThickness, color);
    }
    // The transform stays on the face until replaced, so without this reset the next glyph loaded
    // through the face would come out slanted or turned.
    FT_Set_Transform(face, nullptr, nullptr);
}

// Removes the "&" prefixes: "&&" stands for "&", "&x" underlines x. The index of the underlined
// character, or -1.
int StripPrefixes(std::u16string& text)
{
    std::u16string out;
    int underlined = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            // The index refers to the stripped text, and the last prefix wins: "&Save && &Exit"
            // becomes "Save & Exit" with index 7.
            if (text[i] != u'&')
                underlined = int(out.size());
        } else if (text[i] == u'&') {
            // An ampersand at the very end has nothing to mark and is dropped.
            continue;
        }
        out += text[i];
    }
    text = std::move(out);
    return underlined;
}

} // namespace

} // namespace vmx::gdi

using vmx::gdi::Dc;
using vmx::gdi::GetDc;
using vmx::gdi::Record;

// The count is in UTF-16 units. A null text is accepted with count 0; the result is then width 0
// and the full font height. On failure the size is left untouched.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size)
{
    Dc* dc = GetDc(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    auto f = vmx::gdi::FontOf(*dc);
    const std::u16string_view t(text ? text : u"", size_t(count));
    size->cx = vmx::gdi::Width(*f, t);
    size->cy = f->height;
    Record(*dc, "GetTextExtentPoint32W", {count}, TRUE, t, {size->cx, size->cy});
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm)
{
    Dc* dc = GetDc(hdc);
    if (!dc || !tm)
        return FALSE;
    auto f = vmx::gdi::FontOf(*dc);
    *tm = TEXTMETRICW{};
    tm->tmHeight = f->height;
    tm->tmAscent = f->ascent;
    tm->tmDescent = f->descent;
    tm->tmInternalLeading = f->internalLeading;
    tm->tmAveCharWidth = f->aveCharWidth;
    tm->tmMaxCharWidth = f->maxCharWidth;
    tm->tmWeight = f->weight;
    tm->tmItalic = f->italic;
    tm->tmUnderlined = f->underline;
    tm->tmStruckOut = f->strikeOut;
    // The character range and the default and break characters are fixed values, not read from the
    // matched font.
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    Record(*dc, "GetTextMetricsW", {}, TRUE, {}, {tm->tmHeight, tm->tmAscent, tm->tmDescent});
    return TRUE;
}

// Works in stages: split into lines, strip prefixes, shorten, measure, then either store the
// measured rectangle or paint. A negative count means the text ends at its NUL. Returns the text's
// height, or for a bottom or centred single line the distance from the rectangle's top to the
// text's bottom.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format)
{
    Dc* dc = GetDc(hdc);
    if (!dc || !rect || !text)
        return 0;
    std::u16string all = count < 0 ? std::u16string(text) : std::u16string(text, size_t(count));
    const std::u16string original = all;
    // Kept for the record, since DT_CALCRECT overwrites the caller's rectangle below.
    const RECT in = *rect;
    auto f = vmx::gdi::FontOf(*dc);
    const int rectWidth = rect->right - rect->left;

    struct Line {
        std::u16string text;
        int underlined = -1;
        int width = 0;
    };
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back({all});
    } else {
        size_t start = 0;
        // Runs one step past the end to store the last line, so empty text still gives one line,
        // and a break at the end adds an empty one. "\r\n" counts as a single break.
        for (size_t i = 0; i <= all.size(); ++i) {
            if (i == all.size() || all[i] == u'\n' || all[i] == u'\r') {
                lines.push_back({all.substr(start, i - start)});
                if (i + 1 < all.size() && all[i] == u'\r' && all[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
    }
    int widest = 0;
    for (Line& line : lines) {
        // Stripped before measuring, so that the ampersands take no part in the width or the
        // ellipsis.
        if (!(format & DT_NOPREFIX))
            line.underlined = vmx::gdi::StripPrefixes(line.text);
        line.width = vmx::gdi::Width(*f, line.text);
        if ((format & DT_END_ELLIPSIS) && line.width > rectWidth) {
            // The longest start of the text that fits with "..." after it.
            const int dots = vmx::gdi::Width(*f, u"...");
            size_t keep = line.text.size();
            // With a rectangle 50 wide and dots of 9, this keeps the longest start of at most 41.
            // If the dots alone don't fit, keep reaches 0 and the line is just "...".
            while (keep > 0 && vmx::gdi::Width(*f, std::u16string_view(line.text).substr(0, keep)) + dots > rectWidth)
                --keep;
            line.text = line.text.substr(0, keep) + u"...";
            // The marked character was cut off; its index would now point at a dot.
            if (line.underlined >= int(keep))
                line.underlined = -1;
            line.width = vmx::gdi::Width(*f, line.text);
        }
        widest = std::max(widest, line.width);
    }
    const int textHeight = f->height * int(lines.size());
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // A rectangle from 10 to 40 with a text height of 16 puts the top at 10 + (30 - 16) / 2 =
        // 17, and the result is then 17 + 16 - 10 = 23.
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - textHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - textHeight;
    }
    const int result =
        (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top + textHeight - rect->top : textHeight;
    if (format & DT_CALCRECT) {
        // Only the right and bottom edges change, and nothing is painted; the alignment flags
        // don't move the rectangle.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
    } else {
        vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
        if (!(format & DT_NOCLIP))
            s = vmx::gdi::Limited(s, *rect);
        int y = top;
        for (const Line& line : lines) {
            int x = rect->left;
            // A line wider than the rectangle gets a negative offset and hangs out equally on both
            // sides: (50 - 70) / 2 = -10. The limited surface cuts it unless DT_NOCLIP is set.
            if (format & DT_CENTER)
                x = rect->left + (rectWidth - line.width) / 2;
            else if (format & DT_RIGHT)
                x = rect->right - line.width;
            vmx::gdi::PaintLine(*dc, s, *f, x, y, line.text, line.underlined);
            y += f->height;
        }
    }
    Record(*dc, "DrawTextW", {in.left, in.top, in.right, in.bottom, (long long)format}, result, original,
           {rect->left, rect->top, rect->right, rect->bottom});
    return result;
}

// Fills the rectangle, then narrows the surface, then paints the text. Empty or null text still
// returns TRUE, so a call with ETO_OPAQUE can serve just to fill a rectangle.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return FALSE;
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
    RECT r{};
    if (rect) {
        // Puts swapped edges in order, so the fill and the clip get a rectangle with left <= right
        // and top <= bottom.
        r = {std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
             std::max(rect->top, rect->bottom)};
        if (options & ETO_OPAQUE)
            s.Fill(r, dc->state.bkColor);
        if (options & ETO_CLIPPED)
            s = vmx::gdi::Limited(s, r);
    }
    const std::u16string_view t(text ? text : u"", text ? count : 0);
    if (!t.empty()) {
        auto f = vmx::gdi::FontOf(*dc);
        vmx::gdi::PaintLine(*dc, s, *f, x, y, t, -1);
    }
    Record(*dc, "ExtTextOutW", {x, y, (long long)options, r.left, r.top, r.right, r.bottom}, TRUE, t);
    return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    // A negative count becomes 0; cast directly to UINT it would be a huge length.
    return ExtTextOutW(dc, x, y, 0, nullptr, text, UINT(std::max(count, 0)), nullptr);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.GetString(), text.GetLength());
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    // Starts at zero because a failed call leaves it unwritten; the caller then gets an extent of
    // 0 by 0.
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return size;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength());
}
