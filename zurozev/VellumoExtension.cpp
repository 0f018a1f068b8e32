#include "VellumoExtension.h"

#include "Helpers.h"
#include "ResourceIds.h"

CVellumoExtension::CVellumoExtension()
    : m_mapGlyphs(10), m_pCaptchaBitmap(nullptr)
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

void CVellumoExtension::GetMinimumSize(int& width, int& height)
{
    width = 10;
    height = 10;
}

void CVellumoExtension::SetSiteStructure(LPCWSTR structure)
{
    m_xmlSiteStructure.Parse(CString(structure));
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

void CVellumoExtension::SetRootFolder(LPCWSTR) {}
void CVellumoExtension::SetSharedFolder(LPCWSTR) {}

void CVellumoExtension::IncludeFonts(CStringArray&) {}
int CVellumoExtension::GetDisplayMode()
{
    return m_nDisplayMode;
}
void CVellumoExtension::LoadBreakpointData(int, int) {}

void CVellumoExtension::SetFontLibraryFolder(LPCWSTR libraries, LPCWSTR fontFolder)
{
    m_strFontLibraryFolder = libraries;
    m_strFontAwesomeFolder = fontFolder;
}

void CVellumoExtension::DrawScrollBar(CDC*, const RECT&, int) {}
void CVellumoExtension::DrawScrollbarBackground(CDC*, const RECT&, int) {}

CString CVellumoExtension::RGB2String(COLORREF color)
{
    return ::RGB2String(color);
}
