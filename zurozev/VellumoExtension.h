// CVellumoExtension: the review plug-in's object. The host drives it through the virtual
// destructor and 40 virtual operations in a fixed slot order (the comment before each gives its
// slot); the settings are the plain members of its base CVellumoSettings.
#pragma once
#include "ImageHolder.h"
#include "InitGDIPlus.h"
#include "VellumoSettings.h"
#include "XmlDocument.h"

#include "core/CString.h"
#include "core/Collections.h"
#include "core/Sync.h"
#include "core/WinTypes.h"
#include "gdi/Bitmap.h"
#include "gdi/Font.h"
#include "gdi/ImageList.h"

class CArchive;
class CDC;

class VMX_EXPORT CVellumoExtension : public CVellumoSettings {
public:
    // The GDI+ start-up guard of InitGDIPlus.h; s_initGDIPlus counts the plug-in objects.
    using CInitGDIPlus = ::CInitGDIPlus;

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

    // Preview fonts of the Form Title, Form Controls and Button styles.
    void CreateFonts();

    // The site-structure element of the page being designed.
    CXmlElement* FindCurrentPage(CXmlElement* element);

    // Icon-font lookup.
    void GetIconFontMap(LPCWSTR library, CStringArray& icons);
    CString GetIconFontGlyph(LPCWSTR library, LPCWSTR icon);
    CString GetFamilyName(LPCWSTR library);
    CString GetIconFontFileName(LPCWSTR library);
    CString GetFontAwesomeFileName();
    // The rating icon as an SVG picture.
    CString GetIconSVG(LPCWSTR icon);

    // TrueType file of the CAPTCHA font (lower case), from the fonts registry key.
    CString GetFontFileName();
    // Sub-folder (lower case) of the last publish-folder row for the file's extension, or empty.
    CString GetPublishSubFolder(LPCWSTR file);
    // Creates folder + sub-folder for the file and returns the sub-folder with "/", or empty.
    CString PrepareImagesFolder(LPCWSTR folder, LPCWSTR file);
    // "#RRGGBB" of a COLORREF.
    CString RGB2String(COLORREF color);

protected:
    void SetDefaults();
    void DrawBackground(CDC* dc, const RECT* rect);
    // Not used: both draw nothing.
    void DrawScrollBar(CDC* dc, const RECT& rect, int position);
    void DrawScrollbarBackground(CDC* dc, const RECT& rect, int position);

private:
    static BOOL InitGDIPlus();
    static void ReleaseGDIPlus();
    static CInitGDIPlus s_initGDIPlus;

public:
    // Drawing resources and caches, beside the settings of the base.
    CFont m_fontFormTitle;
    CFont m_fontFormControls;
    CFont m_fontButton;
    CMapStringToString m_mapGlyphs;
    CImageHolder m_imgBackground;
    CXmlDocument m_xmlSiteStructure;
    CImageList m_imageListBadge;
    CBitmap* m_pCaptchaBitmap; // owned
};
