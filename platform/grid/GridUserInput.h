// What a person does to a property grid control, as the messages each action causes: find an
// item's row (turning the wheel over the visible grid window until it shows) and click it,
// then edit its value by typing, clicking the check box or a spin arrow, dropping the list and
// clicking an entry, pressing keys through the message loop, or choosing the Reset command. Each returns an empty
// text when the action was done, else why it could not be.
#pragma once
#include "grid/PropertyGridCtrl.h"

// The value a path "Category/Item" names in the control's store ("Item" alone for a value
// outside any category), or null.
VMX_EXPORT CExtPropertyValue* VmxGridFindValue(CExtPropertyGridCtrl& grid, const CString& path);
// Turns the mouse wheel over the visible grid window's rows by `notches` (positive: away from
// the person, which shows the rows above).
VMX_EXPORT CString VmxGridUserWheel(CExtPropertyGridCtrl& grid, int notches);
// Scrolls the visible grid window until the value's row is on screen and clicks its name.
VMX_EXPORT CString VmxGridUserFocus(CExtPropertyGridCtrl& grid, CExtPropertyValue& value);
// Clicks into the value column, selects the editor's text and types `text` over it, then Enter.
VMX_EXPORT CString VmxGridUserSet(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& text);
// Opens the editor by a click when it is not open, then types `text` at the caret.
VMX_EXPORT CString VmxGridUserType(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& text);
// Clicks the check box when it is not in the wanted state.
VMX_EXPORT CString VmxGridUserCheck(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, bool checked);
// Clicks the drop button and the entry whose text is `entry` (exactly).
VMX_EXPORT CString VmxGridUserPick(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, const CString& entry);
// Clicks the up or the down spin arrow once.
VMX_EXPORT CString VmxGridUserSpin(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, bool up);
// A key on the focused window of the grid (the editor when one is open), through the loop.
VMX_EXPORT CString VmxGridUserKey(CExtPropertyGridCtrl& grid, CExtPropertyValue& value, UINT key);
// The Reset command of the row's context menu.
VMX_EXPORT CString VmxGridUserReset(CExtPropertyGridCtrl& grid, CExtPropertyValue& value);
