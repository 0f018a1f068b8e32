// Slot 2: the design-time preview of the rating summary: five rows of text, bar and sample count
// under a row of five star glyphs (four active, one inactive), drawn straight onto the host's DC.
#include "Helpers.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "SummaryText.h"
#include "VellumoExtension.h"
#include "gdi/Dc.h"
#include "gdi/DeviceSpace.h"

#include <cstdint>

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
    // Sizes and spacings come from an archive, which limits nothing: the layout adds and
    // multiplies them in 64 bits and hands GDI values clamped to its device space.
    using Wide = std::int64_t;
    VmxWideRect content(Wide(rect->left) + m_nPadding, Wide(rect->top) + m_nPadding, Wide(rect->right) - m_nPadding,
                        Wide(rect->bottom) - m_nPadding);

    LOGFONTW lf{};
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof lf), &lf);
    vmx::gdi::SetFaceName(lf, m_strFontName.GetString());
    lf.lfHeight = ScaleTo96Dpi(VmxFontHeightForPoints(m_nFontSize, dpi), dpi);
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    CFont textFont;
    textFont.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&textFont);
    COLORREF oldColor = dc->SetTextColor(m_crText);
    int oldMode = dc->SetBkMode(TRANSPARENT);

    auto drawText = [dc](const CString& text, const VmxWideRect& r, UINT format) {
        RECT device = r.DeviceText(format);
        dc->DrawText(text, &device, format);
    };
    const VmxWideRect kept = content;
    content.top += Wide(m_nIconSize) + m_nIconMargin;
    const Wide textColumn = m_nHorzSpacing + Wide(dc->GetTextExtent(u"5 " + m_strStarsText).cx);
    const Wide countColumn = m_nHorzSpacing + Wide(dc->GetTextExtent(CString(u"300")).cx);
    for (int r = 0; r < 5; ++r) {
        const VmxWideRect row(content.left, content.top, content.right, content.top + m_nBarHeight);
        CString text = IntToString(5 - r) + u" " + (r < 4 ? m_strStarsText : m_strStarText);
        drawText(text, row, kRowText);
        const Wide W = (row.right - row.left) - countColumn - textColumn;
        const Wide barLeft = row.left + textColumn;
        // A rectangle narrower than the two columns leaves no room for a bar: none is drawn.
        if (W > 0) {
            const RECT bar = VmxToDeviceSpace(barLeft, row.top, barLeft + W, row.top + m_nBarHeight);
            dc->FillSolidRect(&bar, m_crIcon);
            const RECT part = VmxToDeviceSpace(barLeft, row.top, barLeft + kSampleCounts[r] * W / kSampleTotal,
                                               row.top + m_nBarHeight);
            dc->FillSolidRect(&part, m_crIconActive);
        }
        VmxWideRect count = row;
        count.left = row.right - countColumn + m_nHorzSpacing;
        drawText(IntToString(kSampleCounts[r]), count, kRowText);
        content.top += Wide(m_nBarHeight) + m_nRowSpacing;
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
        const int p = VmxToDeviceSpace(-(72 * Wide(m_nIconSize) / dpi));
        glyphLf.lfHeight = VmxFontHeightForPoints(p, dpi);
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

        const Wide size = m_nIconSize;
        const Wide width = content.right - content.left;
        Wide offset = 0;
        if (m_nAlign == 1)
            offset = (width - 5 * size) / 2;
        else if (m_nAlign == 2)
            offset = width - 5 * size;
        for (int k = 0; k < 5; ++k) {
            if (k == 4)
                dc->SetTextColor(m_crIcon);
            const Wide left = content.left + offset + k * size;
            drawText(glyph, VmxWideRect(left, content.top, left + size, content.top + size),
                     DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        dc->SelectObject(oldFont);
        glyphFont.DeleteObject();
    }
    textFont.DeleteObject();
    wrapper.Detach();
}
