#include "VellumoExtension.h"

#include "ResourceIds.h"

CVellumoExtension::CVellumoExtension()
    : m_logFont{}, m_nReserved1(0), m_rect{}, m_bNoFontLibrary(FALSE), m_mapGlyphs(10), m_nID(0), m_nReserved5(0),
      m_pCaptchaBitmap(nullptr)
{
    s_initGDIPlus.AddOwner();
    SetDefaults();

    // A missing badge leaves the image list empty; the preview then draws no badge.
    CBitmap badge;
    if (badge.LoadBitmap(IDB_CAPTCHA_BADGE)) {
        m_imageListBadge.Create(302, 76, ILC_COLOR16 | ILC_MASK, 0, 1);
        m_imageListBadge.Add(&badge, RGB(255, 0, 255));
        badge.DeleteObject();
    }
    m_pCaptchaBitmap = nullptr;
}

CVellumoExtension::~CVellumoExtension()
{
    delete m_pCaptchaBitmap;
    m_pCaptchaBitmap = nullptr;
    s_initGDIPlus.RemoveOwner();
}

int CVellumoExtension::GetVersion()
{
    return 11;
}

void CVellumoExtension::Move(const RECT* rect)
{
    if (rect)
        m_rect = *rect;
}

int CVellumoExtension::UseDIV()
{
    return 1;
}

void CVellumoExtension::GetMinimumSize(int& width, int& height)
{
    width = 10;
    height = 10;
}

CString CVellumoExtension::GetBkColor()
{
    return CString();
}
CString CVellumoExtension::GetBkImage()
{
    return CString();
}
CString CVellumoExtension::GetUniqueName()
{
    return CString();
}
void CVellumoExtension::SetUniqueName(LPCWSTR) {}

void CVellumoExtension::SetSiteStructure(LPCWSTR structure)
{
    m_xmlSiteStructure.Parse(CString(structure));
}

void CVellumoExtension::SetID(int id)
{
    m_nID = id;
}
int CVellumoExtension::IncludePngFix()
{
    return 0;
}
int CVellumoExtension::GetURLCount()
{
    return 0;
}
CString CVellumoExtension::GetURL(int)
{
    return CString();
}
void CVellumoExtension::SetURL(int, LPCWSTR) {}
CString CVellumoExtension::GetStartofPageHTML()
{
    return CString();
}

// The background image is the object's one asset when there is one.
int CVellumoExtension::GetAssetCount()
{
    return m_strBackgroundImage.IsEmpty() ? 0 : 1;
}

CString CVellumoExtension::GetAssetFileName(int)
{
    return m_strBackgroundImage;
}
void CVellumoExtension::SetAssetFileName(int, LPCWSTR fileName)
{
    m_strBackgroundImage = fileName;
}
CString CVellumoExtension::GetDocumentReadyScript()
{
    return CString();
}
void CVellumoExtension::IncludeResource(CStringArray&) {}
CString CVellumoExtension::GetTheme()
{
    return CString();
}

void CVellumoExtension::SetPublishFolders(CStringArray& folders)
{
    m_arrPublishFolders.RemoveAll();
    for (int i = 0; i < folders.GetSize(); ++i)
        m_arrPublishFolders.Add(folders[i]);
}

void CVellumoExtension::SetStyleSheet(LPCWSTR) {}
void CVellumoExtension::SetRootFolder(LPCWSTR) {}
void CVellumoExtension::SetSharedFolder(LPCWSTR) {}
CString CVellumoExtension::GetBeginOfBodyHTML()
{
    return CString();
}
CString CVellumoExtension::GetEndOfBodyHTML()
{
    return CString();
}
void CVellumoExtension::IncludeFonts(CStringArray&) {}
int CVellumoExtension::GetDisplayMode()
{
    return m_nDisplayMode;
}
void CVellumoExtension::LoadBreakpointData(int, int) {}
CString CVellumoExtension::GetBreakPointCSS(int, int, int, int)
{
    return CString();
}

void CVellumoExtension::SetFontLibraryFolder(LPCWSTR libraries, LPCWSTR fontFolder)
{
    m_strFontLibraryFolder = libraries;
    m_strFontAwesomeFolder = fontFolder;
}

void CVellumoExtension::DrawScrollBar(CDC*, const RECT&, int) {}
void CVellumoExtension::DrawScrollbarBackground(CDC*, const RECT&, int) {}
