// CFontCombobox: the font-face list of the settings pages. When a page subclasses it, it fills
// itself with the TrueType faces of the system (symbol fonts left out); the template's CBS_SORT
// keeps the list in alphabetical order.
#pragma once
#include "ui/Controls.h"

class CFontCombobox : public CComboBox {
public:
    CFontCombobox() = default;
    ~CFontCombobox() override = default;
    void PreSubclassWindow() override;
};
