#include "VellumoExtension.h"

#include "Helpers.h"
#include "SummaryText.h"

CVellumoExtension::CVellumoExtension()
    : m_rect{}, m_nID(0), m_crIcon(0), m_crIconActive(0), m_nIconMargin(0), m_crText(0), m_nFontSize(0), m_bBold(FALSE),
      m_bItalic(FALSE), m_nIconSize(0), m_nAlign(0), m_nPadding(0), m_nHorzSpacing(0), m_nRowSpacing(0),
      m_nBarHeight(0), m_nDatabaseType(0), m_nDisplayMode(0), m_nCurrentBreakpoint(-1), m_mapBreakpointData(10),
      m_bNoFontLibrary(FALSE), m_mapGlyphs(10)
{
    SetDefaults();
}

CVellumoExtension::~CVellumoExtension() = default;

void CVellumoExtension::SetDefaults()
{
    m_crIcon = 0xECECEC;
    m_crIconActive = 0x33C7FE;
    m_crText = 0xA3731C;
    m_bBold = FALSE;
    m_bItalic = FALSE;
    m_nIconSize = 24;
    m_nIconMargin = 10;
    m_nHorzSpacing = 10;
    m_nRowSpacing = 4;
    m_nAlign = 0;
    m_nPadding = 0;
    m_nBarHeight = 25;
    m_nDisplayMode = 1;
    m_nFontSize = 10;
    m_strFontName = u"Arial";
    m_strResultsScript = u"get-results.php";
    m_strMySqlTable = u"ZUROZEV";
    m_strStarsText = u"stars";
    m_strStarText = u"star";
    m_strIconLibrary = u"Font Awesome";
    m_strIcon = u"star";
    m_nDatabaseType = 0;
    StoreBreakpointData();
}

void CVellumoExtension::StoreBreakpointData() {}

void CVellumoExtension::SetFont(LOGFONTW) {}

int CVellumoExtension::CopyFiles(LPCWSTR, LPCWSTR)
{
    return TRUE;
}

void CVellumoExtension::GetMinimumSize(int& width, int& height)
{
    width = m_nIconSize;
    height = m_nIconSize;
}

void CVellumoExtension::SetSiteStructure(LPCWSTR) {}

int CVellumoExtension::GetAssetCount()
{
    return 0;
}

CString CVellumoExtension::GetAssetFileName(int)
{
    return CString();
}

void CVellumoExtension::SetAssetFileName(int, LPCWSTR) {}

void CVellumoExtension::SetRootFolder(LPCWSTR folder)
{
    m_strRootFolder = folder ? CString(folder) : CString();
}

void CVellumoExtension::SetSharedFolder(LPCWSTR folder)
{
    m_strSharedFolder = folder ? CString(folder) : CString();
}

void CVellumoExtension::IncludeFonts(CStringArray& fonts)
{
    AddFontName(fonts, m_strFontName);
}

int CVellumoExtension::GetDisplayMode()
{
    return m_nDisplayMode == 1 ? 3 : m_nDisplayMode;
}

void CVellumoExtension::LoadBreakpointData(int breakpoint, int)
{
    m_nCurrentBreakpoint = breakpoint;
}

void CVellumoExtension::SetFontLibraryFolder(LPCWSTR libraries, LPCWSTR fontFolder)
{
    m_strFontLibraryFolder = libraries ? CString(libraries) : CString();
    m_strFontAwesomeFolder = fontFolder ? CString(fontFolder) : CString();
}

CString CVellumoExtension::GetPublishRoot(LPCWSTR fallback)
{
    if (!m_strRootFolder.IsEmpty())
        return m_strRootFolder;
    return fallback ? CString(fallback) : CString();
}

CString CVellumoExtension::GetSharedFolder()
{
    return m_strSharedFolder;
}

CString CVellumoExtension::RGB2String(COLORREF color)
{
    return ::RGB2String(color);
}
