// CVellumoExtension: the rating-summary plug-in's object. The host drives it through the virtual
// destructor and 40 virtual operations in a fixed slot order (the comment before each gives its
// slot); the settings are the plain public members below.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"
#include "core/WinTypes.h"
#include "gdi/Font.h"

class CArchive;

class VMX_EXPORT CVellumoExtension {
public:
    CVellumoExtension();
    /* 0 */ virtual ~CVellumoExtension();
    CVellumoExtension(const CVellumoExtension&) = delete;
    CVellumoExtension& operator=(const CVellumoExtension&) = delete;

    /* 1 */ virtual int GetVersion();
    /* 2 */ virtual void Draw(HDC hDC, const RECT* rect);
    /* 3 */ virtual void Properties(HWND parent);
    /* 4 */ virtual CString GetHtml(LPCWSTR unused);
    /* 5 */ virtual CString GetHeaderHtml();
    /* 6 */ virtual int CopyFiles(LPCWSTR folder, LPCWSTR unused);
    /* 7 */ virtual void Move(const RECT* rect);
    /* 8 */ virtual void Serialize(CArchive& ar);
    /* 9 */ virtual int UseDIV();
    /* 10 */ virtual void GetMinimumSize(int& width, int& height);
    /* 11 */ virtual CString GetBkColor();
    /* 12 */ virtual CString GetBkImage();
    /* 13 */ virtual CString GetUniqueName();
    /* 14 */ virtual void SetUniqueName(LPCWSTR name);
    /* 15 */ virtual void SetSiteStructure(LPCWSTR structure);
    /* 16 */ virtual void SetID(int id);
    /* 17 */ virtual int IncludePngFix();
    /* 18 */ virtual int GetURLCount();
    /* 19 */ virtual CString GetURL(int index);
    /* 20 */ virtual void SetURL(int index, LPCWSTR url);
    /* 21 */ virtual CString GetStartofPageHTML();
    /* 22 */ virtual int GetAssetCount();
    /* 23 */ virtual CString GetAssetFileName(int index);
    /* 24 */ virtual void SetAssetFileName(int index, LPCWSTR fileName);
    /* 25 */ virtual CString GetDocumentReadyScript();
    /* 26 */ virtual void IncludeResource(CStringArray& resources);
    /* 27 */ virtual CString GetTheme();
    /* 28 */ virtual void SetPublishFolders(CStringArray& folders);
    /* 29 */ virtual void SetStyleSheet(LPCWSTR styleSheet);
    /* 30 */ virtual void SetRootFolder(LPCWSTR folder);
    /* 31 */ virtual void SetSharedFolder(LPCWSTR folder);
    /* 32 */ virtual CString GetBeginOfBodyHTML();
    /* 33 */ virtual CString GetEndOfBodyHTML();
    /* 34 */ virtual CString GetCSS();
    /* 35 */ virtual void IncludeFonts(CStringArray& fonts);
    /* 36 */ virtual int GetDisplayMode();
    /* 37 */ virtual void LoadBreakpointData(int breakpoint, int index);
    /* 38 */ virtual CString GetBreakPointCSS(int breakpoint, int width, int height, int index);
    /* 39 */ virtual void SetFontLibraryFolder(LPCWSTR libraries, LPCWSTR fontFolder);
    /* 40 */ virtual CString GetFontLibrary();

    void SetDefaults();
    // Keeps nothing: the summary has no breakpoint-dependent settings.
    void StoreBreakpointData();

    // Icon-font lookup.
    void GetIconFontMap(LPCWSTR library, CStringArray& icons);
    CString GetIconFontGlyph(LPCWSTR library, LPCWSTR icon);
    CString GetFamilyName(LPCWSTR library);
    CString GetIconFontFileName(LPCWSTR library);
    CString GetFontAwesomeFileName();
    // The star icon as an SVG picture.
    CString GetIconSVG(LPCWSTR icon);

    // Sub-folder (lower case) of the last publish-folder row for the file's extension, or empty.
    CString GetPublishSubFolder(LPCWSTR file);
    // Creates folder + sub-folder for the file and returns the sub-folder with "/", or empty.
    CString PrepareImagesFolder(LPCWSTR folder, LPCWSTR file);
    // The publish root the host gave, else the fallback.
    CString GetPublishRoot(LPCWSTR fallback);
    CString GetSharedFolder();

protected:
    // Takes a font description and keeps nothing.
    void SetFont(LOGFONTW font);
    // "#RRGGBB" of a COLORREF (the shared helpers define it as a member of the object).
    CString RGB2String(COLORREF color);

public:
    RECT m_rect;
    int m_nID;
    CString m_strStarsText;
    CString m_strStarText;
    COLORREF m_crIcon;
    COLORREF m_crIconActive;
    int m_nIconMargin;
    COLORREF m_crText;
    CString m_strIcon;
    CString m_strFontName;
    int m_nFontSize;
    BOOL m_bBold;
    BOOL m_bItalic;
    int m_nIconSize;
    int m_nAlign;
    int m_nPadding;
    int m_nHorzSpacing;
    int m_nRowSpacing;
    int m_nBarHeight;
    int m_nDatabaseType;
    CString m_strMySqlDatabase;
    CString m_strMySqlPassword;
    CString m_strMySqlServer;
    CString m_strMySqlUser;
    CString m_strMySqlTable;
    CString m_strDatabaseFile;
    CString m_strResultsScript;
    int m_nDisplayMode;
    CStringArray m_arrPublishFolders;
    CString m_strRootFolder;
    CString m_strSharedFolder;
    int m_nCurrentBreakpoint;
    CMapStringToString m_mapBreakpointData;
    CString m_strIconLibrary;
    CString m_strFontLibraryFolder;
    CString m_strFontAwesomeFolder;
    BOOL m_bNoFontLibrary;
    CMapStringToString m_mapGlyphs;
};
