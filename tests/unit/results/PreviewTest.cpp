// The rating summary's design-time preview: its rows, bars, counts and stars from the call
// record against positions worked out from the summary's rules (with the column texts'
// widths measured in the same record), and its pixels.
#include "VellumoExtension.h"
#include "gdi/BitmapFile.h"
#include "gdi/Dc.h"
#include "Archive.h"
#include "support/ArchiveBytes.h"
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using vmx::gdi::RecordedCall;

const int kCounts[5] = {350, 150, 75, 25, 10};

void UseIconFonts()
{
    static bool done = [] {
        VmxAddApplicationFonts((std::string(VMX_SOURCE_DIR) + "/node_modules/font-awesome/fonts").c_str());
        return true;
    }();
    (void)done;
}

std::vector<long long> Box(long long l, long long t, long long r, long long b)
{
    return {l, t, r, b};
}

struct Drawn {
    std::vector<RecordedCall> calls;
    Canvas* canvas;
    std::vector<const RecordedCall*> Named(const std::string& name) const
    {
        std::vector<const RecordedCall*> out;
        for (const RecordedCall& c : calls)
            if (c.name == name)
                out.push_back(&c);
        return out;
    }
    int Extent(const std::u16string& text) const
    {
        for (const RecordedCall& c : calls)
            if (c.name == "GetTextExtentPoint32W" && c.text == text)
                return int(c.out[0]);
        return -1;
    }
};

struct Setting {
    const char* name;
    std::function<void(CVellumoExtension&)> apply;
    RECT rect;
    int dpi;
};

const Setting kSettings[] = {
    {"defaults", [](CVellumoExtension&) {}, {0, 0, 300, 200}, 96},
    {"padding 10, offset rectangle", [](CVellumoExtension& e) { e.m_nPadding = 10; }, {5, 7, 305, 217}, 96},
    {"centred stars", [](CVellumoExtension& e) { e.m_nAlign = 1; }, {0, 0, 301, 200}, 96},
    {"stars on the right", [](CVellumoExtension& e) { e.m_nAlign = 2; }, {0, 0, 300, 200}, 96},
    {"no icon", [](CVellumoExtension& e) { e.m_strIcon = u""; }, {0, 0, 300, 200}, 96},
    {"bold, other spacing",
     [](CVellumoExtension& e) {
         e.m_bBold = TRUE;
         e.m_nHorzSpacing = 4;
         e.m_nRowSpacing = 9;
         e.m_nBarHeight = 14;
         e.m_nIconMargin = 0;
     },
     {0, 0, 360, 200},
     96},
    {"120 dpi", [](CVellumoExtension&) {}, {0, 0, 300, 200}, 120},
    {"narrower than the columns", [](CVellumoExtension&) {}, {0, 0, 60, 200}, 96},
};

TEST(VerdictaPreview, RowsBarsAndStarsFollowTheSettings)
{
    UseIconFonts();
    for (const Setting& s : kSettings) {
        VmxSetScreenDpi(s.dpi, s.dpi);
        CVellumoExtension e;
        s.apply(e);
        Canvas canvas(400, 260);
        VmxStartCallRecord(canvas.dc);
        e.Draw(canvas.dc, &s.rect);
        Drawn d{VmxGetCallRecord(canvas.dc)->calls, &canvas};
        VmxSetScreenDpi(96, 96);

        const long long cl = s.rect.left + e.m_nPadding, ct = s.rect.top + e.m_nPadding;
        const long long cr = s.rect.right - e.m_nPadding;
        const int stars = d.Extent(u"5 " + std::u16string(e.m_strStarsText.GetString()));
        const int three = d.Extent(u"300");
        ASSERT_GT(stars, 0) << s.name;
        ASSERT_GT(three, 0) << s.name;
        const int textColumn = e.m_nHorzSpacing + stars, countColumn = e.m_nHorzSpacing + three;
        const long long W = (cr - cl) - countColumn - textColumn;

        // Rows: text, bar (inactive then active), count, one under the other.
        std::vector<std::vector<long long>> texts, fills;
        for (auto* c : d.Named("DrawTextW"))
            if (c->text.empty() || c->text[0] < 0xE000)
                texts.push_back({c->args[0], c->args[1], c->args[2], c->args[3]});
        for (auto* c : d.Named("ExtTextOutW"))
            fills.push_back({c->args[3], c->args[4], c->args[5], c->args[6], (long long)c->bkColor});
        std::vector<std::vector<long long>> expectedTexts, expectedFills;
        for (int r = 0; r < 5; ++r) {
            const long long top = ct + e.m_nIconSize + e.m_nIconMargin + r * (e.m_nBarHeight + e.m_nRowSpacing);
            const long long bottom = top + e.m_nBarHeight;
            expectedTexts.push_back(Box(cl, top, cr, bottom));
            expectedTexts.push_back(Box(cr - countColumn + e.m_nHorzSpacing, top, cr, bottom));
            if (W > 0) {
                const long long left = cl + textColumn;
                expectedFills.push_back({left, top, left + W, bottom, (long long)e.m_crIcon});
                expectedFills.push_back({left, top, left + kCounts[r] * W / 610, bottom, (long long)e.m_crIconActive});
            }
        }
        EXPECT_EQ(texts, expectedTexts) << s.name;
        EXPECT_EQ(fills, expectedFills) << s.name;

        // Stars: five cells of the icon size on the content's top, placed by the alignment.
        std::vector<std::vector<long long>> cells;
        std::vector<COLORREF> colours;
        for (auto* c : d.Named("DrawTextW"))
            if (!c->text.empty() && c->text[0] >= 0xE000) {
                cells.push_back({c->args[0], c->args[1], c->args[2], c->args[3]});
                colours.push_back(c->textColor);
            }
        std::vector<std::vector<long long>> expectedCells;
        std::vector<COLORREF> expectedColours;
        if (!e.m_strIcon.IsEmpty()) {
            const long long width = cr - cl, s5 = 5 * e.m_nIconSize;
            const long long offset = e.m_nAlign == 1 ? (width - s5) / 2 : e.m_nAlign == 2 ? width - s5 : 0;
            for (int k = 0; k < 5; ++k) {
                const long long left = cl + offset + k * e.m_nIconSize;
                expectedCells.push_back(Box(left, ct, left + e.m_nIconSize, ct + e.m_nIconSize));
                expectedColours.push_back(k < 4 ? e.m_crIconActive : e.m_crIcon);
            }
        }
        EXPECT_EQ(cells, expectedCells) << s.name;
        EXPECT_EQ(colours, expectedColours) << s.name;
    }
}

TEST(VerdictaPreview, FontsFollowTheSettingsAndTheResolution)
{
    // The text font: ScaleTo96Dpi(-MulDiv(10, dpi, 72)): -13 at 96, -17 x 96 / 120 = -13.6 so
    // -14 at 120. The glyph font: -MulDiv(-trunc(72 x 24 / dpi), dpi, 72): 24 at 96, 23 at 120.
    struct Case {
        int dpi, text, glyph;
    } cases[] = {{96, 13, 24}, {120, 14, 23}};
    UseIconFonts();
    for (const Case& c : cases) {
        VmxSetScreenDpi(c.dpi, c.dpi);
        CVellumoExtension e;
        e.m_bBold = TRUE;
        Canvas canvas(320, 220);
        HFONT probeText = CreateFontW(-c.text, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        HFONT probeGlyph = CreateFontW(c.glyph, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"FontAwesome");
        HGDIOBJ old = SelectObject(canvas.dc, probeText);
        SIZE text{}, glyph{};
        GetTextExtentPoint32W(canvas.dc, u"5 stars", 7, &text);
        SelectObject(canvas.dc, probeGlyph);
        GetTextExtentPoint32W(canvas.dc, u"\xF005", 1, &glyph);
        SelectObject(canvas.dc, old);
        DeleteObject(probeText);
        DeleteObject(probeGlyph);
        VmxStartCallRecord(canvas.dc);
        RECT r{0, 0, 300, 200};
        e.Draw(canvas.dc, &r);
        VmxSetScreenDpi(96, 96);
        const auto& calls = VmxGetCallRecord(canvas.dc)->calls;
        for (const RecordedCall& call : calls)
            if (call.name == "GetTextExtentPoint32W" && call.text == u"5 stars") {
                EXPECT_EQ(call.out[0], text.cx) << "bold text at em " << c.text;
                EXPECT_EQ(call.out[1], text.cy);
            }
        int glyphCells = 0;
        for (const RecordedCall& call : calls)
            if (call.name == "DrawTextW" && call.text == u"\xF005")
                ++glyphCells;
        EXPECT_EQ(glyphCells, 5);
        EXPECT_GT(glyph.cy, 0);
    }
}

TEST(VerdictaPreview, PixelsOfBarsAndStars)
{
    UseIconFonts();
    CVellumoExtension e;
    e.m_crText = RGB(20, 40, 160);
    Canvas canvas(320, 220);
    RECT r{0, 0, 300, 200};
    VmxStartCallRecord(canvas.dc);
    e.Draw(canvas.dc, &r);
    const auto& calls = VmxGetCallRecord(canvas.dc)->calls;
    int stars = 0, three = 0;
    for (const RecordedCall& c : calls)
        if (c.name == "GetTextExtentPoint32W")
            (c.text == u"300" ? three : stars) = int(c.out[0]);
    const int textColumn = 10 + stars, countColumn = 10 + three, W = 300 - textColumn - countColumn;
    ASSERT_GT(W, 100);
    // Along the middle of each bar: the active run count x W / 610, then the inactive run.
    for (int row = 0; row < 5; ++row) {
        const int y = 34 + row * 29 + 12;
        int active = 0, inactive = 0;
        for (int x = textColumn; x < textColumn + W; ++x) {
            active += canvas.At(x, y) == e.m_crIconActive;
            inactive += canvas.At(x, y) == e.m_crIcon;
        }
        EXPECT_EQ(active, kCounts[row] * W / 610) << row;
        EXPECT_EQ(active + inactive, W) << row;
        EXPECT_EQ(canvas.At(textColumn - 1, y), RGB(255, 255, 255)) << row;
        EXPECT_EQ(canvas.At(textColumn + W, y), RGB(255, 255, 255)) << row;
        // The row's text in the text colour, left of the bar.
        EXPECT_GT(canvas.Count(e.m_crText, 0, 34 + row * 29, textColumn, 34 + row * 29 + 25), 3) << row;
    }
    // Four stars in the active colour, the fifth in the inactive one, each a star's shape.
    for (int k = 0; k < 5; ++k) {
        const int left = k * 24;
        const COLORREF on = k < 4 ? e.m_crIconActive : e.m_crIcon;
        const COLORREF off = k < 4 ? e.m_crIcon : e.m_crIconActive;
        EXPECT_GT(canvas.Count(on, left, 0, left + 24, 24), 100) << k;
        EXPECT_EQ(canvas.Count(off, left, 0, left + 24, 24), 0) << k;
        RECT box{};
        canvas.Ink(RGB(255, 255, 255), &box, {left, 0, left + 24, 24});
        int topRow = 0, midRow = 0;
        for (int x = box.left; x < box.right; ++x) {
            topRow += canvas.At(x, box.top + 1) != RGB(255, 255, 255);
            midRow += canvas.At(x, (box.top + box.bottom) / 2 - 2) != RGB(255, 255, 255);
        }
        EXPECT_LT(topRow * 3, midRow) << "a point on top, arms in the middle: " << k;
    }
    EXPECT_EQ(canvas.Ink(RGB(255, 255, 255), nullptr, {0, 200, 320, 220}), 0) << "nothing below the rows";
}

TEST(VerdictaPreview, TheDcKeepsItsStateAndNoObjectStays)
{
    UseIconFonts();
    CVellumoExtension e;
    Canvas canvas(320, 220);
    HFONT font = CreateFontW(-9, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    SelectObject(canvas.dc, font);
    SetTextColor(canvas.dc, RGB(7, 8, 9));
    SetBkMode(canvas.dc, OPAQUE);
    const int objects = VmxLiveGdiObjectCount(), dcs = VmxLiveDcCount();
    RECT r{0, 0, 300, 200};
    e.Draw(canvas.dc, &r);
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(7, 8, 9));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_EQ(VmxLiveGdiObjectCount(), objects);
    EXPECT_EQ(VmxLiveDcCount(), dcs);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(VerdictaPreview, Artefacts)
{
    UseIconFonts();
    const std::string dir = std::string(VMX_BIN_DIR) + "/../artifacts";
    std::filesystem::create_directories(dir);
    for (bool changed : {false, true}) {
        CVellumoExtension e;
        if (changed) {
            e.m_nAlign = 1;
            e.m_bBold = TRUE;
            e.m_crIconActive = RGB(220, 40, 60);
            e.m_crIcon = RGB(200, 200, 230);
            e.m_crText = RGB(30, 120, 30);
            e.m_nPadding = 10;
        }
        Canvas canvas(320, 220);
        RECT r{0, 0, 320, 220};
        e.Draw(canvas.dc, &r);
        const auto px = canvas.Pixels();
        vmx::gdi::WritePng(dir + (changed ? "/verdicta-nondefault.png" : "/verdicta-default.png"), 320, 220, px.data());
    }
}

// Sizes and spacings that the page's spin boxes never give, read from an archive: the preview
// draws each without an overflow (the sanitizer build stops at the first) at three resolutions
// and every alignment, draws its five rows, and hands the DC back as it was.
TEST(VerdictaPreview, ExtremeArchiveValuesDrawWithoutOverflow)
{
    using Member = std::int32_t VerdictaSizes::*;
    const struct {
        const char* name;
        Member member;
    } members[] = {{"font size", &VerdictaSizes::fontSize},
                   {"icon size", &VerdictaSizes::iconSize},
                   {"padding", &VerdictaSizes::padding},
                   {"icon margin", &VerdictaSizes::iconMargin},
                   {"horizontal spacing", &VerdictaSizes::horzSpacing},
                   {"row spacing", &VerdictaSizes::rowSpacing},
                   {"bar height", &VerdictaSizes::barHeight}};
    const std::int32_t values[] = {0, -1, INT32_MIN, INT32_MAX, 1 << 30, -(1 << 30)};
    UseIconFonts();
    for (int dpi : {72, 96, 120})
        for (const auto& m : members)
            for (std::int32_t v : values)
                for (int align : {0, 1, 2}) {
                    VerdictaSizes sizes;
                    sizes.*m.member = v;
                    ArchiveBytes a = DefaultItems(101, sizes);
                    a.Word(0).Text(u"ZUROZEV");
                    CVellumoExtension e;
                    LoadFromBytes(a.bytes, [&](CArchive& ar) { e.Serialize(ar); });
                    const std::string name = std::string(m.name) + " " + std::to_string(v) + ", alignment " +
                                             std::to_string(align) + ", " + std::to_string(dpi) + " dpi";
                    ASSERT_EQ(e.m_nBarHeight, sizes.barHeight) << name;
                    e.m_nAlign = align;
                    VmxSetScreenDpi(dpi, dpi);
                    Canvas canvas(320, 220);
                    HFONT font = CreateFontW(-9, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
                    SelectObject(canvas.dc, font);
                    SetTextColor(canvas.dc, RGB(7, 8, 9));
                    const int objects = VmxLiveGdiObjectCount();
                    VmxStartCallRecord(canvas.dc);
                    RECT r{0, 0, 300, 200};
                    e.Draw(canvas.dc, &r);
                    VmxSetScreenDpi(96, 96);
                    int texts = 0;
                    for (const RecordedCall& c : VmxGetCallRecord(canvas.dc)->calls)
                        texts += c.name == "DrawTextW" && !c.text.empty() && c.text[0] < 0xE000;
                    EXPECT_EQ(texts, 10) << "five rows of text and count: " << name;
                    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), font) << name;
                    EXPECT_EQ(GetTextColor(canvas.dc), RGB(7, 8, 9)) << name;
                    EXPECT_EQ(VmxLiveGdiObjectCount(), objects) << name;
                    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
                    DeleteObject(font);
                }
}

} // namespace
