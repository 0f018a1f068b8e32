// The stand-ins for the Windows fonts folder and the fonts registry key.
//
// The fonts key (HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts) is a
// UTF-8 settings file of rows "Face (TrueType)=file". The fonts folder is a flat folder that
// holds every file the rows name, as symbolic links to the real font files. When the file is
// missing, both are built from fontconfig: one row per installed TrueType font (its full name,
// its file's base name in lower case), and one row for each usual Windows face that is not
// installed (Verdana, Tahoma, Arial, ...) under the Windows file name ("verdana.ttf"), linked to
// the font that fontconfig substitutes for it (DejaVu Sans for Verdana, say). So the fonts folder
// + "/" + the file of a row is always the real font that stands for the face.
//
// Locations: $VMX_FONTS_FILE and $VMX_FONTS_DIR when set (tests point them at fixtures), else
// $XDG_CONFIG_HOME/vmx/fonts.txt (~/.config/...) and $XDG_DATA_HOME/vmx/fonts (~/.local/share/...).
#pragma once
#include "core/CString.h"

#include <vector>

struct VmxFontRow {
    CString name; // "Verdana (TrueType)"
    CString file; // "verdana.ttf"
};

CString VmxFontsFile();
CString VmxFontsFolder();
// Builds the file and the folder from fontconfig when the file is missing; FALSE when they
// cannot be written.
BOOL VmxEnsureFontsStore();
// The rows of the fonts file in file order (after VmxEnsureFontsStore).
std::vector<VmxFontRow> VmxReadFontRows();
