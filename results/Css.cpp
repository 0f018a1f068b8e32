// Slot 34: the summary's style rules. The stars are the icon's SVG outline embedded twice as a
// data URI (inactive and active colour); the text and count columns are as wide as their
// widest text measured in the chosen font.
#include "Helpers.h"
#include "IconSvg.h"
#include "SummaryText.h"
#include "VellumoExtension.h"
#include "gdi/Dc.h"

namespace {

// Widths of the text and count columns, measured on the screen's DC in the default GUI font
// with the chosen face and a height for 96 dpi (weight and slant stay the GUI font's).
struct ColumnWidths {
    int text = 0, count = 0;
};

ColumnWidths MeasureColumns(const CString& face, int points, const CString& starsText, const CString& starText)
{
    LOGFONTW lf{};
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof lf), &lf);
    vmx::gdi::SetFaceName(lf, face.GetString());
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    lf.lfHeight = ScaleTo96Dpi(-MulDiv(points, dpi, 72), dpi);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ previous = ::SelectObject(screen, font);
    auto width = [screen](const CString& text) {
        SIZE size{};
        ::GetTextExtentPoint32W(screen, text.GetString(), text.GetLength(), &size);
        return int(size.cx);
    };
    ColumnWidths w;
    const int stars = width(u"5 " + starsText), star = width(u"5 " + starText);
    w.text = stars > star ? stars : star;
    w.count = width(u"999");
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return w;
}

void Rule(CString& out, const CString& selector, std::initializer_list<CString> declarations)
{
    out += selector + u"\r\n{\r\n";
    for (const CString& declaration : declarations)
        out += u"   " + declaration + u"\r\n";
    out += u"}\r\n";
}

CString Px(int n)
{
    return IntToString(n) + u"px";
}

} // namespace

CString CVellumoExtension::GetCSS()
{
    const ColumnWidths columns = MeasureColumns(m_strFontName, m_nFontSize, m_strStarsText, m_strStarText);
    const int textWidth = columns.text;
    const int countWidth = columns.count;

    auto picture = [this](COLORREF colour) {
        CString fill;
        fill.Format(u"style=\"fill:%s\" viewBox=", RGB2String(colour).GetString());
        CString svg = GetIconSVG(m_strIcon);
        svg.Replace(u"viewBox=", fill.GetString());
        return EncodeURL(svg);
    };
    const CString inactive = picture(m_crIcon);
    const CString active = picture(m_crIconActive);

    const CString align = m_nAlign == 1 ? u"center" : m_nAlign == 2 ? u"flex-end" : u"flex-start";
    CString css;
    Rule(css, u"#$ID$ *", {u"box-sizing: border-box;"});
    Rule(css, u"#$ID$",
         {u"flex-direction: column;", u"align-items: " + align + u";", u"color: " + RGB2String(m_crText) + u";",
          u"display: flex;", u"font-family: " + m_strFontName + u";",
          m_bBold ? u"font-weight: bold;" : u"font-weight: normal;", u"font-size: 0;",
          m_bItalic ? u"font-style: italic;" : u"font-style: normal;", u"height: 100%;",
          u"padding: " + Px(m_nPadding) + u";", u"position: relative;", u"width: 100%;"});
    Rule(css, u"#$ID$ svg", {u"fill: currentColor;"});
    Rule(css, u"#$ID$ .row",
         {u"display: flex;", u"font-size: " + PointsToPixels(m_nFontSize) + u"px;",
          u"margin: 0 0 " + Px(m_nRowSpacing) + u" 0;", u"width: 100%;"});
    Rule(css, u"#$ID$ .text",
         {u"line-height: " + Px(m_nBarHeight) + u";", u"margin: 0 " + Px(m_nHorzSpacing) + u" 0 0;",
          u"min-width: " + Px(textWidth) + u";", u"white-space: nowrap;"});
    Rule(css, u"#$ID$ .count",
         {u"line-height: " + Px(m_nBarHeight) + u";", u"margin: 0 0 0 " + Px(m_nHorzSpacing) + u";",
          u"min-width: " + Px(countWidth) + u";", u"white-space: nowrap;"});
    Rule(css, u"#$ID$ .bar",
         {u"background-color: " + RGB2String(m_crIcon) + u";", u"height: " + Px(m_nBarHeight) + u";", u"width: 100%;"});
    Rule(css, u"#$ID$ .bar-value",
         {u"background-color: " + RGB2String(m_crIconActive) + u";", u"height: 100%;", u"width: 0%;"});
    Rule(css, u"#$ID$ .star-rating",
         {u"margin: 0 0 " + Px(m_nIconMargin) + u" 0;", u"font-size: 0;", u"white-space: nowrap;",
          u"display: inline-block;", u"width: " + Px(5 * m_nIconSize) + u";", u"height: " + Px(m_nIconSize) + u";",
          u"overflow: hidden;", u"position: relative;", u"background: url('data:image/svg+xml," + inactive + u"');",
          u"background-size: contain;"});
    Rule(css, u"#$ID$ .star-rating i",
         {u"opacity: 0;", u"position: absolute;", u"left: 0;", u"top: 0;", u"height: 100%;", u"width: 20%;",
          u"z-index: 1;", u"background: url('data:image/svg+xml," + active + u"');", u"background-size: contain;"});
    Rule(css, u"#$ID$ .star-rating input",
         {u"-moz-appearance: none;", u"-webkit-appearance: none;", u"opacity: 0;", u"pointer-events: none;",
          u"display: inline-block;", u"width: 20%;", u"height: 100%;", u"margin: 0;", u"padding: 0;", u"z-index: 2;",
          u"position: relative;"});
    Rule(css, u"#$ID$ .star-rating input:hover + i,\r\n#$ID$ .star-rating input:checked + i ", {u"opacity: 1;"});
    Rule(css, u"#$ID$ .star-rating i ~ i", {u"width: 40%;"});
    Rule(css, u"#$ID$ .star-rating i ~ i ~ i", {u"width: 60%;"});
    Rule(css, u"#$ID$ .star-rating i ~ i ~ i ~ i", {u"width: 80%;"});
    Rule(css, u"#$ID$ .star-rating i ~ i ~ i ~ i ~ i", {u"width: 100%;"});
    return css;
}
