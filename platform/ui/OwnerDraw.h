// Owner-drawn controls: the messages and structures with which a button or a combo box asks its
// parent to measure and draw it. The parent's object hands both back to the control's own
// object (DrawItem, MeasureItem), as the class library reflects them.
#pragma once
#include "core/WinTypes.h"

#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C

#define ODT_BUTTON 4
#define ODT_COMBOBOX 3

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000

#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define WM_SETREDRAW 0x000B

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID; // UINT(-1): no item (an empty list's selection field)
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID; // UINT(-1): the selection field
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
