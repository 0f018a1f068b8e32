// Helpers of the property-grid tests: values with a spin cell added to a store's items.
#pragma once
#include "grid/GridCellNumber.h"
#include "grid/PropertyStore.h"

// A value named `name` whose current and reset cells hold `value`, appended to `parent`.
inline CExtPropertyValue* AddSpinValue(CExtPropertyItem& parent, const char16_t* name, int value)
{
    auto* v = new CExtPropertyValue(name);
    static_cast<CExtGridCellUpDown*>(v->ResetCellCreate(RUNTIME_CLASS(CExtGridCellUpDown)))->ValueSet(value);
    v->CurrentFromReset();
    parent.ItemInsert(v);
    return v;
}
