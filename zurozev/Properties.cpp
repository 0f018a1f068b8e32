// Properties: the settings sheet. The pages work on copies of the object's settings; only OK
// copies them back, then rebuilds the preview fonts and drops the cached CAPTCHA sample.
#include "VellumoExtension.h"

#include "sheet/AdvancedPage.h"
#include "sheet/CaptchaPage.h"
#include "sheet/PropertiesDlg.h"
#include "sheet/StyleExPage.h"
#include "sheet/WebFormMailEngineDlg.h"

#include "ui/Controls.h"

namespace {

// Each copies one page's members, from the object into the page or back.
template <typename Page, typename Object> void TextMembers(Page& to, const Object& from)
{
    to.m_strNameLabel = from.m_strNameLabel;
    to.m_strTitleLabel = from.m_strTitleLabel;
    to.m_strRatingLabel = from.m_strRatingLabel;
    to.m_strCommentLabel = from.m_strCommentLabel;
    to.m_strSubmitText = from.m_strSubmitText;
    to.m_strCaptchaLabel = from.m_strCaptchaLabel;
    to.m_strNameHint = from.m_strNameHint;
    to.m_strTitleHint = from.m_strTitleHint;
    to.m_strCommentHint = from.m_strCommentHint;
    to.m_strSuccessMessage = from.m_strSuccessMessage;
    to.m_strApprovalMessage = from.m_strApprovalMessage;
    to.m_strNoPostsMessage = from.m_strNoPostsMessage;
    to.m_strHeading = from.m_strHeading;
    to.m_strBannedMessage = from.m_strBannedMessage;
    to.m_strPostReviewText = from.m_strPostReviewText;
    to.m_strNextText = from.m_strNextText;
    to.m_strPrevText = from.m_strPrevText;
    to.m_strAdminLoginText = from.m_strAdminLoginText;
    to.m_strHomeText = from.m_strHomeText;
    to.m_strBrand = from.m_strBrand;
    to.m_strAgreeText = from.m_strAgreeText;
}

template <typename Page, typename Object> void OptionsMembers(Page& to, const Object& from)
{
    to.m_strAdminPassword = from.m_strAdminPassword;
    to.m_strDatabaseFile = from.m_strDatabaseFile;
    to.m_strScriptName = from.m_strScriptName;
    to.m_strDateFormat = from.m_strDateFormat;
    to.m_nMaxMessageLength = from.m_nMaxMessageLength;
    to.m_bAllowUrls = from.m_bAllowUrls;
    to.m_bIpBanning = from.m_bIpBanning;
    to.m_bShowAdminLogin = from.m_bShowAdminLogin;
    to.m_bHtml5Validation = from.m_bHtml5Validation;
    to.m_bAlwaysShowForm = from.m_bAlwaysShowForm;
    to.m_nItemsPerPage = from.m_nItemsPerPage;
    to.m_nBreakpoint = from.m_nBreakpoint;
    to.m_nApprovalMethod = from.m_nApprovalMethod;
    to.m_nDatabaseType = from.m_nDatabaseType;
    to.m_strMySqlDatabase = from.m_strMySqlDatabase;
    to.m_strMySqlPassword = from.m_strMySqlPassword;
    to.m_strMySqlServer = from.m_strMySqlServer;
    to.m_strMySqlUser = from.m_strMySqlUser;
    to.m_strMySqlTable = from.m_strMySqlTable;
    to.m_strCharset = from.m_strCharset;
}

template <typename Page, typename Object> void EmailMembers(Page& to, const Object& from)
{
    to.m_bEmailNotify = from.m_bEmailNotify;
    to.m_strMailTo = from.m_strMailTo;
    to.m_strMailSubject = from.m_strMailSubject;
    to.m_strMailBody = from.m_strMailBody;
    to.m_strMailFrom = from.m_strMailFrom;
    to.m_bIncludeMessage = from.m_bIncludeMessage;
    to.m_nMailEngine = from.m_nMailEngine;
    to.m_bSmtpAuth = from.m_bSmtpAuth;
    to.m_strSmtpHost = from.m_strSmtpHost;
    to.m_strSmtpPort = from.m_strSmtpPort;
    to.m_strSmtpUser = from.m_strSmtpUser;
    to.m_strSmtpPassword = from.m_strSmtpPassword;
    to.m_nSmtpEncryption = from.m_nSmtpEncryption;
}

template <typename Page, typename Object> void CaptchaMembers(Page& to, const Object& from)
{
    to.m_crCaptchaBackground = from.m_crCaptchaBackground;
    to.m_strCaptchaFont = from.m_strCaptchaFont;
    to.m_nCaptchaFontSize = from.m_nCaptchaFontSize;
    to.m_nCaptchaType = from.m_nCaptchaType;
    to.m_strCaptchaSecretKey = from.m_strCaptchaSecretKey;
    to.m_strCaptchaSiteKey = from.m_strCaptchaSiteKey;
    to.m_nCaptchaWidth = from.m_nCaptchaWidth;
    to.m_nCaptchaHeight = from.m_nCaptchaHeight;
    to.m_bCaptchaRandomBackground = from.m_bCaptchaRandomBackground;
    to.m_bCaptchaShadow = from.m_bCaptchaShadow;
}

// The Style page's members; the two folders go in only (BackgroundImage is copied back by
// Properties itself).
template <typename Page, typename Object> void StyleMembers(Page& to, const Object& from)
{
    to.m_nTitleAlign = from.m_nTitleAlign;
    to.m_bTransparent = from.m_bTransparent;
    to.m_crBackground = from.m_crBackground;
    to.m_crFocus = from.m_crFocus;
    to.m_nBorderRadius = from.m_nBorderRadius;
    to.m_crBorder = from.m_crBorder;
    to.m_nBorderWidth = from.m_nBorderWidth;
    to.m_nSpacing = from.m_nSpacing;
    to.m_styleFormTitle = from.m_styleFormTitle;
    to.m_styleReview = from.m_styleReview;
    to.m_styleReviewHeader = from.m_styleReviewHeader;
    to.m_styleFormControls = from.m_styleFormControls;
    to.m_styleNavigation = from.m_styleNavigation;
    to.m_styleButton = from.m_styleButton;
    to.m_nDisplayMode = from.m_nDisplayMode;
    to.m_bFullHeight = from.m_bFullHeight;
    to.m_strIcon = from.m_strIcon;
    to.m_nIconSize = from.m_nIconSize;
    to.m_crIcon = from.m_crIcon;
    to.m_crIconActive = from.m_crIconActive;
    to.m_strIconLibrary = from.m_strIconLibrary;
}

} // namespace

void CVellumoExtension::Properties(HWND parent)
{
    CPropertySheet sheet(u"Zurozev", CWnd::FromHandle(parent), 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;

    CPropertiesDlg textPage;
    CStyleExPage stylePage;
    CAdvancedPage optionsPage;
    CCaptchaPage captchaPage;
    CWebFormMailEngineDlg emailPage;
    CPropertyPage* pages[] = {&textPage, &stylePage, &optionsPage, &captchaPage, &emailPage};
    for (CPropertyPage* page : pages) {
        page->m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(page);
    }

    TextMembers(textPage, *this);
    StyleMembers(stylePage, *this);
    stylePage.m_strBackgroundImage = m_strBackgroundImage;
    stylePage.m_strFontLibraryFolder = m_strFontLibraryFolder;
    stylePage.m_strFontAwesomeFolder = m_strFontAwesomeFolder;
    OptionsMembers(optionsPage, *this);
    CaptchaMembers(captchaPage, *this);
    EmailMembers(emailPage, *this);

    if (sheet.DoModal() != IDOK)
        return;

    TextMembers(*this, textPage);
    StyleMembers(*this, stylePage);
    // A new path (compared with case) releases the loaded background image first.
    if (stylePage.m_strBackgroundImage != m_strBackgroundImage) {
        m_imgBackground.Free();
        m_strBackgroundImage = stylePage.m_strBackgroundImage;
    }
    OptionsMembers(*this, optionsPage);
    CaptchaMembers(*this, captchaPage);
    EmailMembers(*this, emailPage);
    CreateFonts();
    delete m_pCaptchaBitmap;
    m_pCaptchaBitmap = nullptr;
}
