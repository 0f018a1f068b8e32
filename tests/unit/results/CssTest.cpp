#include "Helpers.h"
#include "SummaryText.h"
#include "VellumoExtension.h"

#include "gdi/Dc.h"
#include "support/CrLfLines.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::string Rule(const std::string& selector, std::initializer_list<std::string> declarations)
{
    std::string out = selector + "\r\n{\r\n";
    for (const std::string& d : declarations)
        out += "   " + d + "\r\n";
    return out + "}\r\n";
}

// The expected rules with the two star pictures as "INACTIVE" and "ACTIVE".
std::string Expected(const char* align, const char* colour, const char* face, const char* weight, const char* style,
                     int padding, int px, int rowSpacing, int barHeight, int spacing, int textWidth, int countWidth,
                     const char* bar, const char* value, int margin, int icon)
{
    auto n = [](int v) { return std::to_string(v); };
    std::string css;
    css += Rule("#$ID$ *", {"box-sizing: border-box;"});
    css += Rule("#$ID$", {"flex-direction: column;", std::string("align-items: ") + align + ";",
                          std::string("color: ") + colour + ";", "display: flex;",
                          std::string("font-family: ") + face + ";", std::string("font-weight: ") + weight + ";",
                          "font-size: 0;", std::string("font-style: ") + style + ";", "height: 100%;",
                          "padding: " + n(padding) + "px;", "position: relative;", "width: 100%;"});
    css += Rule("#$ID$ svg", {"fill: currentColor;"});
    css += Rule("#$ID$ .row", {"display: flex;", "font-size: " + n(px) + "px;",
                               "margin: 0 0 " + n(rowSpacing) + "px 0;", "width: 100%;"});
    css += Rule("#$ID$ .text", {"line-height: " + n(barHeight) + "px;", "margin: 0 " + n(spacing) + "px 0 0;",
                                "min-width: " + n(textWidth) + "px;", "white-space: nowrap;"});
    css += Rule("#$ID$ .count", {"line-height: " + n(barHeight) + "px;", "margin: 0 0 0 " + n(spacing) + "px;",
                                 "min-width: " + n(countWidth) + "px;", "white-space: nowrap;"});
    css += Rule("#$ID$ .bar",
                {std::string("background-color: ") + bar + ";", "height: " + n(barHeight) + "px;", "width: 100%;"});
    css += Rule("#$ID$ .bar-value", {std::string("background-color: ") + value + ";", "height: 100%;", "width: 0%;"});
    css += Rule("#$ID$ .star-rating",
                {"margin: 0 0 " + n(margin) + "px 0;", "font-size: 0;", "white-space: nowrap;",
                 "display: inline-block;", "width: " + n(5 * icon) + "px;", "height: " + n(icon) + "px;",
                 "overflow: hidden;", "position: relative;", "INACTIVE", "background-size: contain;"});
    css += Rule("#$ID$ .star-rating i", {"opacity: 0;", "position: absolute;", "left: 0;", "top: 0;", "height: 100%;",
                                         "width: 20%;", "z-index: 1;", "ACTIVE", "background-size: contain;"});
    css += Rule("#$ID$ .star-rating input",
                {"-moz-appearance: none;", "-webkit-appearance: none;", "opacity: 0;", "pointer-events: none;",
                 "display: inline-block;", "width: 20%;", "height: 100%;", "margin: 0;", "padding: 0;", "z-index: 2;",
                 "position: relative;"});
    css += Rule("#$ID$ .star-rating input:hover + i,\r\n#$ID$ .star-rating input:checked + i ", {"opacity: 1;"});
    css += Rule("#$ID$ .star-rating i ~ i", {"width: 40%;"});
    css += Rule("#$ID$ .star-rating i ~ i ~ i", {"width: 60%;"});
    css += Rule("#$ID$ .star-rating i ~ i ~ i ~ i", {"width: 80%;"});
    css += Rule("#$ID$ .star-rating i ~ i ~ i ~ i ~ i", {"width: 100%;"});
    return css;
}

// Replaces the two background lines by markers after checking that each embeds the icon's SVG
// in its colour.
std::string WithPictureMarkers(const std::string& css, const std::string& inactive, const std::string& active)
{
    std::string out;
    int pictures = 0;
    for (const std::string& line : vmxtest::StrictCrLfLines(css)) {
        const std::string prefix = "   background: url('data:image/svg+xml,%3csvg%20style%3d%22fill:%23";
        if (line.rfind(prefix, 0) == 0) {
            EXPECT_EQ(line.substr(prefix.size(), 6), pictures == 0 ? inactive : active) << line.substr(0, 120);
            EXPECT_EQ(line.substr(prefix.size() + 6, 19), "%22%20viewBox%3d%22");
            EXPECT_EQ(line.substr(line.size() - 3), "');");
            out += pictures++ == 0 ? "   INACTIVE\r\n" : "   ACTIVE\r\n";
        } else {
            out += line + "\r\n";
        }
    }
    EXPECT_EQ(pictures, 2);
    return out;
}

// The width of the text in the face at `points` on a 96-dpi screen: the em is points x 96 / 72
// pixels, rounded (10 points: 13 px), and the width the sum of the characters' own extents.
int Width(const CString& face, int points, const CString& text, int emPixels = 0)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(emPixels ? -emPixels : -(points * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                             0, face.GetString());
    HGDIOBJ old = SelectObject(dc, font);
    int width = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        SIZE one{};
        const char16_t ch = text[i];
        GetTextExtentPoint32W(dc, &ch, 1, &one);
        width += one.cx;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return width;
}

TEST(VerdictaCss, DefaultRules)
{
    CVellumoExtension e;
    const int textWidth = std::max(Width(u"Arial", 10, u"5 stars"), Width(u"Arial", 10, u"5 star"));
    EXPECT_GT(textWidth, 0) << "a substitute face is found for Arial";
    const std::string expected = Expected("flex-start", "#1C73A3", "Arial", "normal", "normal", 0, 13, 4, 25, 10,
                                          textWidth, Width(u"Arial", 10, u"999"), "#ECECEC", "#FEC733", 10, 24);
    EXPECT_EQ(WithPictureMarkers(U8(e.GetCSS()), "ECECEC", "FEC733"), expected);
}

TEST(VerdictaCss, RulesFollowTheSettings)
{
    struct Case {
        int align;
        const char* alignText;
        BOOL bold, italic;
    } cases[] = {{1, "center", TRUE, FALSE}, {2, "flex-end", FALSE, TRUE}, {7, "flex-start", TRUE, TRUE}};
    for (const Case& c : cases) {
        CVellumoExtension e;
        e.m_nAlign = c.align;
        e.m_bBold = c.bold;
        e.m_bItalic = c.italic;
        e.m_strFontName = u"Times New Roman";
        e.m_nFontSize = 12;
        e.m_crText = RGB(1, 2, 255);
        e.m_crIcon = RGB(0xAB, 0xCD, 0xEF);
        e.m_crIconActive = RGB(0, 0, 0);
        e.m_nPadding = -2;
        e.m_nRowSpacing = 6;
        e.m_nBarHeight = 30;
        e.m_nHorzSpacing = 3;
        e.m_nIconMargin = 0;
        e.m_nIconSize = 16;
        e.m_strStarsText = u"x";
        e.m_strStarText = u"a much longer word";
        // Bold plays no part in measuring; the longer 1-star word sets the text column.
        const int textWidth = Width(u"Times New Roman", 12, u"5 a much longer word");
        EXPECT_GT(textWidth, Width(u"Times New Roman", 12, u"5 x"));
        const std::string expected =
            Expected(c.alignText, "#0102FF", "Times New Roman", c.bold ? "bold" : "normal",
                     c.italic ? "italic" : "normal", -2, std::stoi(U8(PointsToPixels(12))), 6, 30, 3, textWidth,
                     Width(u"Times New Roman", 12, u"999"), "#ABCDEF", "#000000", 0, 16);
        EXPECT_EQ(WithPictureMarkers(U8(e.GetCSS()), "ABCDEF", "000000"), expected) << c.align;
    }
}

} // namespace

namespace {

// The column widths that a rule names ("min-width: Npx;" of .text and .count).
std::vector<int> MinWidths(const std::string& css)
{
    std::vector<int> widths;
    for (size_t at = css.find("min-width: "); at != std::string::npos; at = css.find("min-width: ", at + 1))
        widths.push_back(std::stoi(css.substr(at + 11)));
    return widths;
}

TEST(VerdictaCss, ColumnsAreMeasuredForNinetySixDpiOnTheScreen)
{
    // 10 points: -MulDiv(10, dpi, 72) is -13 at 96 dpi and -17 at 120, which expressed at 96 dpi
    // is -17 x 96 / 120 = -13.6, so -14; 144 dpi gives -20, then exactly -13.
    struct Case {
        int dpi, em;
    } cases[] = {{96, 13}, {120, 14}, {144, 13}};
    for (const Case& c : cases) {
        VmxSetScreenDpi(c.dpi, c.dpi);
        CVellumoExtension e;
        const std::vector<int> widths = MinWidths(U8(e.GetCSS()));
        ASSERT_EQ(widths.size(), 2u);
        EXPECT_EQ(widths[0], Width(u"Arial", 0, u"5 stars", c.em)) << c.dpi;
        EXPECT_EQ(widths[1], Width(u"Arial", 0, u"999", c.em)) << c.dpi;
    }
    VmxSetScreenDpi(96, 96);
    EXPECT_NE(Width(u"Arial", 0, u"5 stars", 13), Width(u"Arial", 0, u"5 stars", 7)) << "the size shows in the width";
}

// Sizes from an archive are not limited: the star row's width is five icons worked out beyond
// int, and the smallest font size at 72 dpi is no overflow.
TEST(VerdictaCss, ExtremeArchiveSizesWriteTheirTrueWidth)
{
    VmxSetScreenDpi(72, 72);
    CVellumoExtension e;
    e.m_nIconSize = 2147483647;
    e.m_nFontSize = -2147483647 - 1;
    e.m_nPadding = 2147483647;
    const std::string css = U8(e.GetCSS());
    VmxSetScreenDpi(96, 96);
    EXPECT_NE(css.find("   width: 10737418235px;\r\n   height: 2147483647px;\r\n"), std::string::npos);
    EXPECT_NE(css.find("   padding: 2147483647px;\r\n"), std::string::npos);
}

} // namespace
