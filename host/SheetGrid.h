// The property grid's part of the sheet script: its steps and its dump.
#pragma once
#include "grid/PropertyGridCtrl.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vmxhost {

// The grid control of a window of the grid's class, or null.
CExtPropertyGridCtrl* GridOfWindow(HWND control);
// `rest` is what follows "grid": "Category/Item" and an action (set V, type T, check, uncheck,
// pick "T", spin up|down, key VK_..., reset). False with `failure` set when it cannot be done.
bool RunGridStep(HWND sheet, std::string rest, std::string& failure);
// Every grid window: its categories and items with each cell's kind, text, entries, selection.
nlohmann::json DumpGrid(CExtPropertyGridCtrl& grid);

} // namespace vmxhost
