// Slot 2: the design-time preview of the rating summary: five rows of text, bar and sample count
// under a row of five star glyphs (four active, one inactive), drawn straight onto the host's DC.
#include "Helpers.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "SummaryText.h"
#include "VellumoExtension.h"
#include "gdi/Dc.h"

namespace {

// Sample counts of the rows from five stars down to one; their sum the bars are scaled to.
const int kSampleCounts[5] = {350, 150, 75, 25, 10};
const int kSampleTotal = 610;

const UINT kRowText = DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS;

} // namespace

void CVellumoExtension::Draw(HDC hDC, const RECT* rect)
{
    if (!rect)
        return;
    CDC wrapper;
    if (!wrapper.Attach(hDC))
        return;
    CDC* dc = &wrapper;
    const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
    RECT content{rect->left + m_nPadding, rect->top + m_nPadding, rect->right - m_nPadding, rect->bottom - m_nPadding};

    LOGFONTW lf{};
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof lf), &lf);
    vmx::gdi::SetFaceName(lf, m_strFontName.GetString());
    lf.lfHeight = ScaleTo96Dpi(-MulDiv(m_nFontSize, dpi, 72), dpi);
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    CFont textFont;
    textFont.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&textFont);
    COLORREF oldColor = dc->SetTextColor(m_crText);
    int oldMode = dc->SetBkMode(TRANSPARENT);

    const RECT kept = content;
    content.top += m_nIconSize + m_nIconMargin;
    const int textColumn = m_nHorzSpacing + dc->GetTextExtent(u"5 " + m_strStarsText).cx;
    const int countColumn = m_nHorzSpacing + dc->GetTextExtent(CString(u"300")).cx;
    for (int r = 0; r < 5; ++r) {
        RECT row{content.left, content.top, content.right, content.top + m_nBarHeight};
        CString text = IntToString(5 - r) + u" " + (r < 4 ? m_strStarsText : m_strStarText);
        dc->DrawText(text, &row, kRowText);
        const int W = (row.right - row.left) - countColumn - textColumn;
        const int barLeft = row.left + textColumn;
        // A rectangle narrower than the two columns leaves no room for a bar: none is drawn.
        if (W > 0) {
            dc->FillSolidRect(barLeft, row.top, W, m_nBarHeight, m_crIcon);
            dc->FillSolidRect(barLeft, row.top, kSampleCounts[r] * W / kSampleTotal, m_nBarHeight, m_crIconActive);
        }
        RECT count = row;
        count.left = row.right - countColumn + m_nHorzSpacing;
        dc->DrawText(IntToString(kSampleCounts[r]), &count, kRowText);
        content.top += m_nBarHeight + m_nRowSpacing;
    }
    content = kept;
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);

    if (!m_strIcon.IsEmpty()) {
        oldColor = dc->SetTextColor(m_crIconActive);
        oldMode = dc->SetBkMode(TRANSPARENT);
        LOGFONTW glyphLf{};
        vmx::gdi::SetFaceName(glyphLf, GetFamilyName(m_strIconLibrary).GetString());
        glyphLf.lfWeight = FW_NORMAL;
        const int p = -(72 * m_nIconSize / dpi);
        glyphLf.lfHeight = -MulDiv(p, dpi, 72);
        CFont glyphFont;
        glyphFont.CreateFontIndirect(&glyphLf);
        oldFont = dc->SelectObject(&glyphFont);

        CString glyph;
        if (IsFontAwesome(m_strIconLibrary))
            glyph = GetFontAwesomeGlyph(m_strIcon);
        else if (IsMaterialIcons(m_strIconLibrary))
            glyph = GetMaterialIconGlyph(m_strIcon);
        else
            glyph = GetIconFontGlyph(m_strIconLibrary, m_strIcon);

        const int width = content.right - content.left;
        int offset = 0;
        if (m_nAlign == 1)
            offset = (width - 5 * m_nIconSize) / 2;
        else if (m_nAlign == 2)
            offset = width - 5 * m_nIconSize;
        for (int k = 0; k < 5; ++k) {
            if (k == 4)
                dc->SetTextColor(m_crIcon);
            const int left = content.left + offset + k * m_nIconSize;
            RECT cell{left, content.top, left + m_nIconSize, content.top + m_nIconSize};
            dc->DrawText(glyph, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        dc->SelectObject(oldFont);
        glyphFont.DeleteObject();
    }
    textFont.DeleteObject();
    wrapper.Detach();
}
