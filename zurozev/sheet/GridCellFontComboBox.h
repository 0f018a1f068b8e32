// CExtGridCellFontComboBox: the font list cell of the Style page's "Font Family"; it behaves as
// the kit's combo cell.
#pragma once
#include "grid/GridCellComboBox.h"

class CExtGridCellFontComboBox : public CExtGridCellComboBox {
    DECLARE_SERIAL(CExtGridCellFontComboBox)
public:
    CExtGridCellFontComboBox() = default;
    ~CExtGridCellFontComboBox() override;

    CExtGridCell* Clone() const override;
};
