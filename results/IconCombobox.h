// CIconCombobox: the icon-name list of the settings page, an owner-drawn list whose items show
// the icon's glyph in the library's own font left of its name. The page sets the library and the
// font-library folder before it fills the list.
#pragma once
#include "ui/Controls.h"

class CIconCombobox : public CComboBox {
public:
    CIconCombobox();
    ~CIconCombobox() override = default;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // A length given at 96 dots per inch, in screen pixels.
    int Scale(int n) const;

    int m_nLogPixelsX;
    CString m_strIconLibrary;
    CString m_strFontLibraryFolder;
};
