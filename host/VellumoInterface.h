// The host's view of a plug-in object: the virtual destructor and the 40 operations, in slot
// order. Objects come from a plug-in's CreateExtensionObject and go back through its
// DeleteExtensionObject, never through delete.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"
#include "core/WinTypes.h"

// A forward declaration is enough here, since Serialize only takes a reference. Code that creates
// an archive or calls its members has to include core/Archive.h itself.
class CArchive;

// Host and plug-in meet through the virtual table alone, so the numbers state a contract:
// inserting, removing or reordering an operation shifts the later slots, and a plug-in built
// against the old order would be entered at the wrong function. CString results travel by value
// and string lists by reference, which means that both sides also need the same layout for those
// classes. The protected destructor turns a delete through this type into a compile error in host
// code, which keeps destruction with the plug-in that allocated the object.
class CVellumoExtension {
protected:
    /* 0 */ virtual ~CVellumoExtension() = default;

public:
    /* 1 */ virtual int GetVersion() = 0;
    /* 2 */ virtual void Draw(HDC hDC, const RECT* rect) = 0;
    /* 3 */ virtual void Properties(HWND parent) = 0;
    /* 4 */ virtual CString GetHtml(LPCWSTR unused) = 0;
    /* 5 */ virtual CString GetHeaderHtml() = 0;
    /* 6 */ virtual int CopyFiles(LPCWSTR folder, LPCWSTR unused) = 0;
    /* 7 */ virtual void Move(const RECT* rect) = 0;
    /* 8 */ virtual void Serialize(CArchive& ar) = 0;
    /* 9 */ virtual int UseDIV() = 0;
    /* 10 */ virtual void GetMinimumSize(int& width, int& height) = 0;
    /* 11 */ virtual CString GetBkColor() = 0;
    /* 12 */ virtual CString GetBkImage() = 0;
    /* 13 */ virtual CString GetUniqueName() = 0;
    /* 14 */ virtual void SetUniqueName(LPCWSTR name) = 0;
    /* 15 */ virtual void SetSiteStructure(LPCWSTR structure) = 0;
    /* 16 */ virtual void SetID(int id) = 0;
    /* 17 */ virtual int IncludePngFix() = 0;
    /* 18 */ virtual int GetURLCount() = 0;
    /* 19 */ virtual CString GetURL(int index) = 0;
    /* 20 */ virtual void SetURL(int index, LPCWSTR url) = 0;
    /* 21 */ virtual CString GetStartofPageHTML() = 0;
    /* 22 */ virtual int GetAssetCount() = 0;
    /* 23 */ virtual CString GetAssetFileName(int index) = 0;
    /* 24 */ virtual void SetAssetFileName(int index, LPCWSTR fileName) = 0;
    /* 25 */ virtual CString GetDocumentReadyScript() = 0;
    /* 26 */ virtual void IncludeResource(CStringArray& resources) = 0;
    /* 27 */ virtual CString GetTheme() = 0;
    /* 28 */ virtual void SetPublishFolders(CStringArray& folders) = 0;
    /* 29 */ virtual void SetStyleSheet(LPCWSTR styleSheet) = 0;
    /* 30 */ virtual void SetRootFolder(LPCWSTR folder) = 0;
    /* 31 */ virtual void SetSharedFolder(LPCWSTR folder) = 0;
    /* 32 */ virtual CString GetBeginOfBodyHTML() = 0;
    /* 33 */ virtual CString GetEndOfBodyHTML() = 0;
    /* 34 */ virtual CString GetCSS() = 0;
    /* 35 */ virtual void IncludeFonts(CStringArray& fonts) = 0;
    /* 36 */ virtual int GetDisplayMode() = 0;
    /* 37 */ virtual void LoadBreakpointData(int breakpoint, int index) = 0;
    /* 38 */ virtual CString GetBreakPointCSS(int breakpoint, int width, int height, int index) = 0;
    /* 39 */ virtual void SetFontLibraryFolder(LPCWSTR libraries, LPCWSTR fontFolder) = 0;
    /* 40 */ virtual CString GetFontLibrary() = 0;
};
