/*
 * Registers a combo box grid cell for serialization and clones it into a new object the caller
 * owns.
 */
#include "sheet/GridCellFontComboBox.h"

IMPLEMENT_SERIAL(CExtGridCellFontComboBox, CExtGridCellComboBox, VERSIONABLE_SCHEMA | 1)

CExtGridCellFontComboBox::~CExtGridCellFontComboBox() = default;

CExtGridCell* CExtGridCellFontComboBox::Clone() const
{
    auto* copy = new CExtGridCellFontComboBox;
    copy->Assign(*this);
    return copy;
}
