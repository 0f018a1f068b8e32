// Slot 3: the settings sheet with its one page. The page works on copies; only OK copies them
// back (the font-library folder goes in only).
#include "SettingsPage.h"
#include "VellumoExtension.h"

namespace {

template <typename To, typename From> void Members(To& to, const From& from)
{
    to.m_strStarsText = from.m_strStarsText;
    to.m_strStarText = from.m_strStarText;
    to.m_crIcon = from.m_crIcon;
    to.m_crIconActive = from.m_crIconActive;
    to.m_crText = from.m_crText;
    to.m_bBold = from.m_bBold;
    to.m_bItalic = from.m_bItalic;
    to.m_nFontSize = from.m_nFontSize;
    to.m_nIconSize = from.m_nIconSize;
    to.m_strFontName = from.m_strFontName;
    to.m_nIconMargin = from.m_nIconMargin;
    to.m_nPadding = from.m_nPadding;
    to.m_nHorzSpacing = from.m_nHorzSpacing;
    to.m_nRowSpacing = from.m_nRowSpacing;
    to.m_nBarHeight = from.m_nBarHeight;
    to.m_strIconLibrary = from.m_strIconLibrary;
    to.m_strIcon = from.m_strIcon;
    to.m_strDatabaseFile = from.m_strDatabaseFile;
    to.m_nDatabaseType = from.m_nDatabaseType;
    to.m_strMySqlDatabase = from.m_strMySqlDatabase;
    to.m_strMySqlTable = from.m_strMySqlTable;
    to.m_strMySqlPassword = from.m_strMySqlPassword;
    to.m_strMySqlServer = from.m_strMySqlServer;
    to.m_strMySqlUser = from.m_strMySqlUser;
}

} // namespace

void CVellumoExtension::Properties(HWND parent)
{
    CPropertySheet sheet(u"Verdicta", CWnd::FromHandle(parent), 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CSettingsPage page;
    page.m_psp.dwFlags |= PSP_HASHELP;
    Members(page, *this);
    page.m_strFontLibraryFolder = m_strFontLibraryFolder;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK)
        return;
    Members(*this, page);
    StoreBreakpointData();
}
