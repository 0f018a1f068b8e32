// Dialog templates in the text form the build embeds as DIALOG resources, one statement a line:
//
//   DIALOG 32686                       CAPTION "Text"         SIZE 350 305
//   STYLE DS_SETFONT|WS_CHILD          FONT 8 "MS Shell Dlg"
//   CONTROL "Name:" -1 "Static" SS_LEFT|WS_CHILD|WS_VISIBLE 14 20 40 8
//   ITEMS 5031 "Admin" "Automatic"     (a list's initial data, in order)
//
// Texts are in double quotes ("" is one quote); styles are names or numbers joined by "|";
// positions and sizes are in dialog units. Lines starting with "#" are comments.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"

#include <map>
#include <vector>

struct VmxDialogControl {
    CString text;
    int id = -1;
    CString className;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct VmxDialogTemplate {
    int id = 0;
    CString caption;
    DWORD style = 0;
    int cx = 0, cy = 0;
    int fontSize = 8;
    CString fontFace;
    std::vector<VmxDialogControl> controls;
    std::map<int, std::vector<CString>> items;
};

// Parses the text form; false with `error` ("line N: ...") when a line is not understood.
bool VmxParseDialogTemplate(std::string_view text, VmxDialogTemplate& dialog, std::string& error);
// Loads template `name` (RT_DIALOG) from the first module of the resource chain that holds it.
bool VmxLoadDialogTemplate(LPCWSTR name, VmxDialogTemplate& dialog, std::string& error);

// Dialog units to pixels with the dialog font's base units: 6 x 13 pixels at 96 dots per inch,
// grown as the dialog font grows at another screen resolution. Any numbers: the rectangle is
// clamped to GDI's device space.
RECT VmxDialogUnitsToPixels(int x, int y, int cx, int cy);

// Creates the template's controls as children of `dialog`, fills the lists with their initial
// data; false when a control's class is unknown.
bool VmxCreateDialogControls(HWND dialog, const VmxDialogTemplate& dialogTemplate, std::string& error);
