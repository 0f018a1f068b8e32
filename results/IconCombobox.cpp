// Measuring and drawing the icon names with their glyphs.
#include "IconCombobox.h"

#include "DpiScale.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "VellumoExtension.h"
#include "gdi/Dc.h"
#include "gdi/FocusRect.h"
#include "ui/SystemMetrics.h"

CIconCombobox::CIconCombobox()
{
    HDC screen = ::GetDC(nullptr);
    m_nLogPixelsX = GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
}

int CIconCombobox::Scale(int n) const
{
    return ScaleForDpi(n, m_nLogPixelsX);
}

void CIconCombobox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = UINT(Scale(24));
}

void CIconCombobox::DrawItem(LPDRAWITEMSTRUCT item)
{
    HDC dc = item->hDC;
    SetBkMode(dc, TRANSPARENT);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (item->itemID == UINT(-1)) {
        DrawFocusRect(dc, &item->rcItem);
        return;
    }
    CString text;
    GetLBText(int(item->itemID), text);
    RECT glyphCell = item->rcItem;
    glyphCell.right = glyphCell.left + Scale(18);
    glyphCell.left += Scale(2);
    glyphCell.right += Scale(2);
    if (item->itemID != 0) {
        CVellumoExtension lookup;
        lookup.m_strIconLibrary = m_strIconLibrary;
        lookup.m_strFontLibraryFolder = m_strFontLibraryFolder;
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72);
        lf.lfWeight = FW_NORMAL;
        vmx::gdi::SetFaceName(lf, lookup.GetFamilyName(m_strIconLibrary).str());
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        CString glyph;
        if (IsFontAwesome(m_strIconLibrary))
            glyph = GetFontAwesomeGlyph(text);
        else if (IsMaterialIcons(m_strIconLibrary))
            glyph = GetMaterialIconGlyph(text);
        else
            glyph = lookup.GetIconFontGlyph(m_strIconLibrary, text);
        DrawTextW(dc, glyph.GetString(), glyph.GetLength(), &glyphCell, DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    RECT textRect = item->rcItem;
    textRect.left += Scale(24);
    textRect.right += Scale(24);
    DrawTextW(dc, text.GetString(), text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER);
}
