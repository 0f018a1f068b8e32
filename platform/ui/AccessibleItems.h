// The named parts of a window that draws its own items (the cells of a colour grid), as an
// accessibility client sees them: a name and a rectangle in the window's client coordinates.
// Tools that act for a person (the host's scripts) aim at them by name.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <vector>

struct VmxAccessibleItem {
    CString name;
    RECT rect;
};

VMX_EXPORT void VmxSetAccessibleItems(HWND hwnd, std::vector<VmxAccessibleItem> items);
// The items of the window; empty when it has none (or is gone).
VMX_EXPORT std::vector<VmxAccessibleItem> VmxAccessibleItems(HWND hwnd);
