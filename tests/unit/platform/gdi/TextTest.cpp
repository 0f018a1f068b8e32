// Fonts and text on device contexts: cell and em heights, whole-pixel extents, DrawText's
// alignment, ellipsis, clipping and prefixes, colours and background modes, turned text, and
// application fonts. The face is DejaVu Sans, named as such: units per
// em 2048, Windows ascent 1901 and descent 483.
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

HFONT MakeFont(int height, int weight = FW_NORMAL, int escapement = 0, const char16_t* face = u"DejaVu Sans")
{
    return CreateFontW(height, 0, escapement, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

// A canvas with a font selected, black text, transparent mode.
struct TextCanvas : Canvas {
    HFONT font;
    HGDIOBJ oldFont;
    TextCanvas(int w, int h, HFONT f) : Canvas(w, h), font(f)
    {
        oldFont = SelectObject(dc, font);
        SetTextColor(dc, kBlack);
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextCanvas()
    {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SIZE Extent(const std::u16string& s) const
    {
        SIZE size{};
        GetTextExtentPoint32W(dc, s.c_str(), int(s.size()), &size);
        return size;
    }
    int Draw(const std::u16string& s, RECT r, UINT flags) { return DrawTextW(dc, s.c_str(), int(s.size()), &r, flags); }
};

TEST(TextTest, NegativeHeightIsTheEmSizeAndPositiveTheCellHeight)
{
    struct Case {
        int lfHeight, height, ascent, descent, internalLeading;
    } cases[] = {
        // em 20: ascent 1901 x 20 / 2048 = 18.56, descent 4.72.
        {-20, 24, 19, 5, 4},
        // em 13: 12.07 and 3.07.
        {-13, 15, 12, 3, 2},
        // cell 24: ascent 1901 x 24 / 2384 = 19.14, the rest descent; em 24 x 2048 / 2384 = 20.6.
        {24, 24, 19, 5, 3},
        // cell 15: ascent 11.96.
        {15, 15, 12, 3, 2},
    };
    for (const Case& c : cases) {
        TextCanvas canvas(10, 10, MakeFont(c.lfHeight));
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.height) << c.lfHeight;
        EXPECT_EQ(tm.tmAscent, c.ascent) << c.lfHeight;
        EXPECT_EQ(tm.tmDescent, c.descent) << c.lfHeight;
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading) << c.lfHeight;
        EXPECT_EQ(canvas.Extent(u"XyZ").cy, c.height) << c.lfHeight;
    }
}

TEST(TextTest, ExtentsAreSumsOfWholePixelAdvancesWithoutKerning)
{
    TextCanvas canvas(10, 10, MakeFont(-13));
    for (const std::u16string s : {u"XyZ", u"AVAWAY", u"To Ta", u"5 stars"}) {
        int sum = 0;
        for (char16_t ch : s)
            sum += canvas.Extent(std::u16string(1, ch)).cx;
        EXPECT_EQ(canvas.Extent(s).cx, sum) << CString(s.c_str()).ToUtf8();
        EXPECT_GT(sum, 0);
    }
    // Bold comes from DejaVu Sans Bold, whose letters are wider.
    TextCanvas bold(10, 10, MakeFont(-13, FW_BOLD));
    EXPECT_GT(bold.Extent(u"Reviews").cx, canvas.Extent(u"Reviews").cx);
    EXPECT_EQ(canvas.Extent(u"").cx, 0);
}

TEST(TextTest, DrawTextAlignsTheCellInTheRectangle)
{
    const RECT rect{0, 0, 200, 40};
    TextCanvas left(200, 40, MakeFont(-20));
    left.Draw(u"XyZ", rect, DT_SINGLELINE | DT_LEFT | DT_TOP);
    RECT leftInk{};
    ASSERT_GT(left.Ink(kWhite, &leftInk), 0);
    const SIZE e = left.Extent(u"XyZ");
    struct Case {
        UINT flags;
        int dx, dy; // the cell's offset from the top-left placement, from the extent
    } cases[] = {
        {DT_SINGLELINE | DT_CENTER, (200 - e.cx) / 2, 0},
        {DT_SINGLELINE | DT_RIGHT, 200 - e.cx, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, (40 - e.cy) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 200 - e.cx, 40 - e.cy},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, (200 - e.cx) / 2, (40 - e.cy) / 2},
        {DT_VCENTER, 0, 0}, // vertical placement needs a single line
    };
    for (const Case& c : cases) {
        TextCanvas canvas(200, 40, MakeFont(-20));
        const int result = canvas.Draw(u"XyZ", rect, c.flags);
        RECT ink{};
        canvas.Ink(kWhite, &ink);
        EXPECT_EQ(ink.left, leftInk.left + c.dx) << c.flags;
        EXPECT_EQ(ink.top, leftInk.top + c.dy) << c.flags;
        EXPECT_EQ(ink.right, leftInk.right + c.dx) << c.flags;
        EXPECT_EQ(canvas.Pixels(),
                  [&] {
                      TextCanvas moved(200, 40, MakeFont(-20));
                      moved.Draw(u"XyZ", {c.dx, c.dy, 200 + c.dx, 40 + c.dy}, DT_SINGLELINE | DT_NOCLIP);
                      return moved.Pixels();
                  }())
            << "the same glyphs, moved: " << c.flags;
        // The result is the height, or the text's bottom below the top when placed vertically.
        EXPECT_EQ(result, (c.flags & DT_SINGLELINE) && (c.flags & (DT_VCENTER | DT_BOTTOM)) ? c.dy + e.cy : e.cy);
    }
}

TEST(TextTest, EndEllipsisKeepsTheLongestStartThatFitsWithThreeDots)
{
    for (int width : {30, 45, 60, 200}) {
        TextCanvas canvas(220, 30, MakeFont(-13));
        const std::u16string text = u"Your name please";
        canvas.Draw(text, {0, 0, width, 30}, DT_SINGLELINE | DT_END_ELLIPSIS);
        std::u16string expected = text;
        if (canvas.Extent(text).cx > width) {
            const int dots = canvas.Extent(u"...").cx;
            size_t keep = text.size();
            while (keep > 0 && canvas.Extent(text.substr(0, keep)).cx + dots > width)
                --keep;
            expected = text.substr(0, keep) + u"...";
        }
        TextCanvas reference(220, 30, MakeFont(-13));
        reference.Draw(expected, {0, 0, 220, 30}, DT_SINGLELINE);
        EXPECT_EQ(canvas.Pixels(), reference.Pixels()) << "width " << width;
        RECT ink{};
        canvas.Ink(kWhite, &ink);
        EXPECT_LE(ink.right, width) << width;
    }
}

TEST(TextTest, DrawTextClipsToItsRectangleUnlessNoClip)
{
    const RECT r{20, 10, 40, 20};
    TextCanvas clipped(100, 40, MakeFont(-20));
    clipped.Draw(u"Wide text", r, DT_SINGLELINE);
    RECT ink{};
    ASSERT_GT(clipped.Ink(kWhite, &ink), 0);
    EXPECT_GE(ink.left, r.left);
    EXPECT_GE(ink.top, r.top);
    EXPECT_LE(ink.right, r.right);
    EXPECT_LE(ink.bottom, r.bottom);

    TextCanvas free(100, 40, MakeFont(-20));
    free.Draw(u"Wide text", r, DT_SINGLELINE | DT_NOCLIP);
    free.Ink(kWhite, &ink);
    EXPECT_GT(ink.right, r.right);
    EXPECT_GT(ink.bottom, r.bottom);
}

TEST(TextTest, CalcRectMeasuresWithoutDrawing)
{
    TextCanvas canvas(100, 40, MakeFont(-13));
    RECT r{5, 7, 999, 999};
    const SIZE e = canvas.Extent(u"Title");
    EXPECT_EQ(DrawTextW(canvas.dc, u"Title", -1, &r, DT_CALCRECT | DT_SINGLELINE), e.cy);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 5 + e.cx);
    EXPECT_EQ(r.bottom, 7 + e.cy);
    EXPECT_EQ(canvas.Ink(kWhite), 0);
}

TEST(TextTest, PrefixesAreRemovedUnlessNoPrefix)
{
    struct Case {
        std::u16string text, shown;
        bool underline;
    } cases[] = {{u"A&&B", u"A&B", false}, {u"&Name", u"Name", true}, {u"Save &", u"Save ", false}};
    for (const Case& c : cases) {
        TextCanvas canvas(100, 30, MakeFont(-13));
        canvas.Draw(c.text, {0, 0, 100, 30}, DT_SINGLELINE);
        TextCanvas plain(100, 30, MakeFont(-13));
        plain.Draw(c.shown, {0, 0, 100, 30}, DT_SINGLELINE | DT_NOPREFIX);
        if (c.underline)
            EXPECT_GT(canvas.Ink(kWhite), plain.Ink(kWhite)) << "an underline";
        else
            EXPECT_EQ(canvas.Pixels(), plain.Pixels());
    }
}

TEST(TextTest, GlyphsAreGreyScaleInTheTextColourAndOpaqueModeFillsTheCell)
{
    const COLORREF red = RGB(200, 0, 0);
    TextCanvas canvas(80, 30, MakeFont(-20));
    SetTextColor(canvas.dc, red);
    canvas.Draw(u"Mw", {0, 0, 80, 30}, DT_SINGLELINE);
    int full = 0, partial = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const COLORREF p = canvas.At(x, y);
            if (p == kWhite)
                continue;
            // Between white and the text colour: green and blue fall together, red less.
            EXPECT_EQ(GetGValue(p), GetBValue(p));
            EXPECT_GE(GetRValue(p), 200);
            (p == red ? full : partial) += 1;
        }
    EXPECT_GT(full, 20);
    EXPECT_GT(partial, 5) << "antialiased edges";

    TextCanvas opaque(80, 30, MakeFont(-20));
    SetBkMode(opaque.dc, OPAQUE);
    SetBkColor(opaque.dc, RGB(0, 0, 255));
    opaque.Draw(u"Mw", {10, 2, 80, 30}, DT_SINGLELINE);
    const SIZE e = opaque.Extent(u"Mw");
    EXPECT_EQ(opaque.At(10, 2), RGB(0, 0, 255));
    EXPECT_EQ(opaque.At(10 + e.cx - 1, 2 + e.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(opaque.At(10 + e.cx, 2), kWhite);
    EXPECT_EQ(opaque.At(10, 2 + e.cy), kWhite);
    EXPECT_EQ(opaque.At(9, 2), kWhite);
}

TEST(TextTest, EscapementTurnsTheTextAboutItsTopLeftReference)
{
    struct Case {
        int escapement;
        bool upward; // 90 degrees: the line runs up from the reference, the cell to its right
    } cases[] = {{0, false}, {900, true}};
    for (const Case& c : cases) {
        TextCanvas canvas(200, 200, MakeFont(-20, FW_NORMAL, c.escapement));
        const SIZE e = canvas.Extent(u"Turned");
        TextOutW(canvas.dc, 100, 100, u"Turned", 6);
        RECT ink{};
        ASSERT_GT(canvas.Ink(kWhite, &ink), 0);
        if (c.upward) {
            EXPECT_GE(ink.left, 100 - 1);
            EXPECT_LE(ink.right, 100 + e.cy + 1);
            EXPECT_GE(ink.top, 100 - e.cx - 1);
            EXPECT_LE(ink.bottom, 100 + 1);
            EXPECT_GT(ink.bottom - ink.top, e.cx - 6) << "the line's length stands upright";
        } else {
            EXPECT_GE(ink.left, 100 - 1);
            EXPECT_LE(ink.right, 100 + e.cx + 1);
            EXPECT_GE(ink.top, 100);
            EXPECT_LE(ink.bottom, 100 + e.cy);
        }
    }
    // Turned by 35 degrees, the end of the line stands above its start.
    TextCanvas turned(200, 200, MakeFont(-20, FW_NORMAL, 350));
    TextOutW(turned.dc, 20, 120, u"PPPP", 4);
    RECT startInk{}, endInk{};
    turned.Ink(kWhite, &startInk, {0, 0, 40, 200});
    turned.Ink(kWhite, &endInk, {60, 0, 200, 200});
    EXPECT_LT(endInk.bottom, startInk.bottom - 20);
}

TEST(TextTest, ApplicationFontsAreMatchedByFamily)
{
    const std::string folder = std::string(VMX_SOURCE_DIR) + "/node_modules/font-awesome/fonts";
    ASSERT_TRUE(VmxAddApplicationFonts(folder.c_str()));
    EXPECT_FALSE(VmxAddApplicationFonts("/nonexistent/icons.ttf"));
    EXPECT_FALSE(VmxAddApplicationFonts(nullptr));
    // The star (U+F005) in the icon font against the same code in a face that lacks it.
    TextCanvas icon(40, 40, MakeFont(24, FW_NORMAL, 0, u"FontAwesome"));
    icon.Draw(u"\xF005", {0, 0, 40, 40}, DT_SINGLELINE);
    TextCanvas other(40, 40, MakeFont(24, FW_NORMAL, 0, u"DejaVu Sans"));
    other.Draw(u"\xF005", {0, 0, 40, 40}, DT_SINGLELINE);
    EXPECT_GT(icon.Ink(kWhite), 150) << "a filled star";
    EXPECT_NE(icon.Pixels(), other.Pixels());
    // The star's five points: its top point is narrower than its middle row.
    RECT box{};
    icon.Ink(kWhite, &box);
    int topRow = 0, midRow = 0;
    for (int x = box.left; x < box.right; ++x) {
        topRow += icon.At(x, box.top + 1) != kWhite;
        midRow += icon.At(x, (box.top + box.bottom) / 2 - 2) != kWhite;
    }
    EXPECT_LT(topRow * 3, midRow);
}

} // namespace
