// The drop-down list of a grid window's cell: a child of the grid window that shows a column of
// entries, one a row, and tells its grid window which one a person chose.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <vector>

// Sent to the grid window: wParam is the chosen entry, or -1 when the list was dismissed.
#define VMX_WM_DROPLIST_CHOSEN (WM_USER + 0x7F01)

// Registers the list's window class once.
void VmxRegisterGridDropList();
// Fills a list window just created: its entries and the highlighted one, scrolled into view.
void VmxGridDropListFill(HWND list, const std::vector<CString>& entries, int highlight);
