// Filling the font-face list from the fonts of the combo box's device context.
#include "FontCombobox.h"

#include "gdi/FontEnumeration.h"

namespace {

int EnumFontProc(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* combo = reinterpret_cast<CFontCombobox*>(data);
    if (type == TRUETYPE_FONTTYPE && lf->lfCharSet != SYMBOL_CHARSET)
        combo->AddString(lf->lfFaceName);
    return 1;
}

} // namespace

void CFontCombobox::PreSubclassWindow()
{
    HDC dc = ::GetDC(m_hWnd);
    EnumFontsW(dc, nullptr, &EnumFontProc, reinterpret_cast<LPARAM>(this));
    ::ReleaseDC(m_hWnd, dc);
    CComboBox::PreSubclassWindow();
}
