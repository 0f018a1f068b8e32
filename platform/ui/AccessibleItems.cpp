// The accessible items, kept with the window's control state.
#include "ui/AccessibleItems.h"

#include "ui/Window.h"

#include <map>

namespace {

std::map<HWND, std::vector<VmxAccessibleItem>>& Items()
{
    static auto* items = new std::map<HWND, std::vector<VmxAccessibleItem>>;
    return *items;
}

} // namespace

void VmxSetAccessibleItems(HWND hwnd, std::vector<VmxAccessibleItem> items)
{
    // Windows that are gone leave their entries; drop them while here.
    for (auto it = Items().begin(); it != Items().end();)
        it = IsWindow(it->first) ? std::next(it) : Items().erase(it);
    if (IsWindow(hwnd))
        Items()[hwnd] = std::move(items);
}

std::vector<VmxAccessibleItem> VmxAccessibleItems(HWND hwnd)
{
    auto it = Items().find(hwnd);
    return it != Items().end() && IsWindow(hwnd) ? it->second : std::vector<VmxAccessibleItem>();
}
