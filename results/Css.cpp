// Slot 34: the summary's style rules. The stars are the icon's SVG outline embedded twice as a
// data URI (inactive and active colour); the text and count columns are as wide as their
// widest text measured in the chosen font.
#include "CssRules.h"
#include "PhpLiteral.h"
#include "Helpers.h"
#include "SummaryText.h"
#include "VellumoExtension.h"
#include "gdi/Dc.h"
#include "gdi/DeviceSpace.h"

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
    lf.lfHeight = ScaleTo96Dpi(VmxFontHeightForPoints(points, dpi), dpi);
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

} // namespace

CString CVellumoExtension::GetCSS()
{
    const ColumnWidths columns = MeasureColumns(m_strFontName, m_nFontSize, m_strStarsText, m_strStarText);
    const int textWidth = columns.text;
    const int countWidth = columns.count;

    const CString svg = GetIconSVG(m_strIcon);
    const std::u16string inactive = CssIconPicture(svg, m_crIcon);
    const std::u16string active = CssIconPicture(svg, m_crIconActive);
    const std::u16string_view align = m_nAlign == 1 ? u"center" : m_nAlign == 2 ? u"flex-end" : u"flex-start";
    const std::u16string rowHeight = CssPx(m_nBarHeight);

    PhpText out;
    CssRules css(out);
    css.D(u"box-sizing", u"border-box");
    css.Rule(u"#$ID$ *");
    css.D(u"flex-direction", u"column").D(u"align-items", align).D(u"color", RGB2String(m_crText).str());
    css.D(u"display", u"flex")
        .D(u"font-family", MarkupOutsidePhp(m_strFontName).str())
        .D(u"font-weight", m_bBold ? u"bold" : u"normal");
    css.D(u"font-size", u"0").D(u"font-style", m_bItalic ? u"italic" : u"normal").D(u"height", u"100%");
    css.D(u"padding", CssPx(m_nPadding)).D(u"position", u"relative").D(u"width", u"100%");
    css.Rule(u"#$ID$");
    css.D(u"fill", u"currentColor");
    css.Rule(u"#$ID$ svg");
    css.D(u"display", u"flex").D(u"font-size", PointsToPixels(m_nFontSize).str() + u"px");
    css.D(u"margin", u"0 0 " + CssPx(m_nRowSpacing) + u" 0").D(u"width", u"100%");
    css.Rule(u"#$ID$ .row");
    css.D(u"line-height", rowHeight).D(u"margin", u"0 " + CssPx(m_nHorzSpacing) + u" 0 0");
    css.D(u"min-width", CssPx(textWidth)).D(u"white-space", u"nowrap");
    css.Rule(u"#$ID$ .text");
    css.D(u"line-height", rowHeight).D(u"margin", u"0 0 0 " + CssPx(m_nHorzSpacing));
    css.D(u"min-width", CssPx(countWidth)).D(u"white-space", u"nowrap");
    css.Rule(u"#$ID$ .count");
    css.D(u"background-color", RGB2String(m_crIcon).str()).D(u"height", rowHeight).D(u"width", u"100%");
    css.Rule(u"#$ID$ .bar");
    css.D(u"background-color", RGB2String(m_crIconActive).str()).D(u"height", u"100%").D(u"width", u"0%");
    css.Rule(u"#$ID$ .bar-value");
    css.D(u"margin", u"0 0 " + CssPx(m_nIconMargin) + u" 0").D(u"font-size", u"0").D(u"white-space", u"nowrap");
    css.D(u"display", u"inline-block")
        .D(u"width", CssPx(5 * std::int64_t(m_nIconSize)))
        .D(u"height", CssPx(m_nIconSize));
    css.D(u"overflow", u"hidden").D(u"position", u"relative").D(u"background", inactive);
    css.D(u"background-size", u"contain");
    css.Rule(u"#$ID$ .star-rating");
    css.D(u"opacity", u"0").D(u"position", u"absolute").D(u"left", u"0").D(u"top", u"0").D(u"height", u"100%");
    css.D(u"width", u"20%").D(u"z-index", u"1").D(u"background", active).D(u"background-size", u"contain");
    css.Rule(u"#$ID$ .star-rating i");
    css.D(u"-moz-appearance", u"none").D(u"-webkit-appearance", u"none").D(u"opacity", u"0");
    css.D(u"pointer-events", u"none").D(u"display", u"inline-block").D(u"width", u"20%").D(u"height", u"100%");
    css.D(u"margin", u"0").D(u"padding", u"0").D(u"z-index", u"2").D(u"position", u"relative");
    css.Rule(u"#$ID$ .star-rating input");
    css.D(u"opacity", u"1");
    css.Rule(u"#$ID$ .star-rating input:hover + i,\r\n#$ID$ .star-rating input:checked + i ");
    std::u16string layer = u"#$ID$ .star-rating i";
    for (int width = 40; width <= 100; width += 20) {
        layer += u" ~ i";
        css.D(u"width", IntToString(width).str() + u"%");
        css.Rule(layer);
    }
    return out.Text();
}
