// The Style page's items in display order, one row each: its category and name, the line the
// grid shows under it, the cell that shows it and the page member it edits. The page builds its
// store from these rows and applies every grid change through them, so the two cannot disagree.
#pragma once
#include "sheet/StyleExPage.h"

#include <span>

// The cell of an item, and with it the list or range the cell offers.
enum class StyleCell {
    Color,       // colour cell showing red, green and blue
    Check,       // check box, checked when the member is nonzero
    FullWidth,   // check box, checked when the display mode is exactly 1
    Spin,        // up-down cell within the row's limits
    FontFamily,  // font combo of the installed font families
    FontSize,    // pick list of the font sizes; the member is the number at the entry's start
    IconName,    // combo of the icon names of the page's icon library
    IconLibrary, // combo of the icon libraries; a change refills the IconName item's list
};

// One item. Exactly one of the member accessors is set, the one the cell kind reads and writes:
// `color` for Color, `text` for FontFamily, IconName and IconLibrary, `number` for the others.
struct StyleItem {
    const char16_t* category;
    const char16_t* name;
    const char16_t* description;
    StyleCell cell;
    int min = 0, max = 0; // the limits of a Spin cell
    // True for the two items whose change the page answers with 1 ("Full Width", "Full Height").
    bool answered = false;
    COLORREF& (*color)(CStyleExPage&) = nullptr;
    int& (*number)(CStyleExPage&) = nullptr;
    CString& (*text)(CStyleExPage&) = nullptr;
};

// Every item, in the order the grid shows them; the items of a category are adjacent.
std::span<const StyleItem> StyleItems();

// The item of that category with that name (both compared with case), or null.
const StyleItem* FindStyleItem(const CString& category, const CString& name);
// The first item of that category with that kind of cell, or null.
const StyleItem* FindStyleItem(const CString& category, StyleCell cell);
