// CVellumoExtension: the review plug-in's object. The host drives it through the virtual
// destructor and 40 virtual operations in a fixed slot order (the comment before each gives its
// slot); the settings are the plain public members below, in their archive's declaration order.
#pragma once
#include "FontStyle.h"
#include "ImageHolder.h"
#include "InitGDIPlus.h"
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

class VMX_EXPORT CVellumoExtension {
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
    LOGFONTW m_logFont;
    CFont m_fontFormTitle;
    CFont m_fontFormControls;
    CFont m_fontButton;
    CString m_strNameLabel;
    CString m_strHeading;
    CString m_strTitleLabel;
    CString m_strCommentLabel;
    CString m_strRatingLabel;
    CString m_strSubmitText;
    CString m_strHomeText;
    CString m_strNameHint;
    CString m_strTitleHint;
    CString m_strCommentHint;
    CString m_strSuccessMessage;
    CString m_strApprovalMessage;
    CString m_strVerifyMessage;
    CString m_strNoPostsMessage;
    CString m_strBannedMessage;
    BOOL m_bIpBanning;
    CString m_strBrand;
    CString m_strAgreeText;
    COLORREF m_crBackground;
    CString m_strBackgroundImage;
    BOOL m_bTransparent;
    int m_nTitleAlign;
    CFontStyle m_styleFormTitle;
    CFontStyle m_styleReview;
    CFontStyle m_styleReviewHeader;
    CFontStyle m_styleFormControls;
    CFontStyle m_styleNavigation;
    CFontStyle m_styleButton;
    COLORREF m_crFocus;
    int m_nReserved1;
    COLORREF m_crBorder;
    int m_nBorderWidth;
    int m_nBorderRadius;
    CString m_strAdminPassword;
    CString m_strDatabaseFile;
    CString m_strScriptName;
    CString m_strDateFormat;
    int m_nItemsPerPage;
    int m_nReserved2;
    int m_nReserved3;
    int m_nMaxMessageLength;
    int m_nReserved4;
    BOOL m_bAllowUrls;
    BOOL m_bShowAdminLogin;
    CString m_strCaptchaLabel;
    BOOL m_bEmailNotify;
    CString m_strMailBody;
    CString m_strMailTo;
    CString m_strMailFrom;
    int m_nApprovalMethod;
    BOOL m_bIncludeMessage;
    CString m_strMailSubject;
    int m_nPaddingX;
    int m_nPaddingY;
    int m_nPanelPaddingX;
    int m_nPanelPaddingY;
    RECT m_rect;
    BOOL m_bFullHeight;
    CString m_strIcon;
    int m_nIconSize;
    COLORREF m_crIcon;
    COLORREF m_crIconActive;
    CString m_strIconLibrary;
    CString m_strFontLibraryFolder;
    CString m_strFontAwesomeFolder;
    BOOL m_bNoFontLibrary;
    CMapStringToString m_mapGlyphs;
    CImageHolder m_imgBackground;
    int m_nID;
    BOOL m_bAlwaysShowForm;
    int m_nSpacing;
    int m_nReserved5;
    int m_nBreakpoint;
    CString m_strPostReviewText;
    CString m_strNextText;
    CString m_strPrevText;
    CString m_strAdminLoginText;
    BOOL m_bHtml5Validation;
    CString m_strCharset;
    int m_nDatabaseType;
    CString m_strMySqlDatabase;
    CString m_strMySqlPassword;
    CString m_strMySqlServer;
    CString m_strMySqlUser;
    CString m_strMySqlTable;
    CXmlDocument m_xmlSiteStructure;
    COLORREF m_crCaptchaBackground;
    CString m_strCaptchaFont;
    int m_nCaptchaFontSize;
    int m_nCaptchaType;
    CString m_strCaptchaSecretKey;
    CString m_strCaptchaSiteKey;
    int m_nReserved6;
    int m_nCaptchaWidth;
    int m_nCaptchaHeight;
    BOOL m_bCaptchaRandomBackground;
    BOOL m_bCaptchaShadow;
    int m_nMailEngine;
    BOOL m_bSmtpAuth;
    CString m_strSmtpHost;
    CString m_strSmtpPassword;
    CString m_strSmtpPort;
    int m_nSmtpEncryption;
    CString m_strSmtpUser;
    CImageList m_imageListBadge;
    CBitmap* m_pCaptchaBitmap; // owned
    CStringArray m_arrPublishFolders;
    int m_nDisplayMode;
};
