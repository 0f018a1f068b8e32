#include "VellumoExtension.h"

#include "DefaultPassword.h"

namespace {

void SetStyle(CFontStyle& style, COLORREF text, int size)
{
    style.m_crText = text;
    style.m_nFontSize = size;
}

} // namespace

// Members that the host, the constructor or the user's own accounts set (the background image,
// the MySQL connection, the CAPTCHA keys, the SMTP host and login, the reserved 1 and 5, the
// rectangle, the id, the folders, the rows, documents and caches) keep their values.
void CVellumoExtension::SetDefaults()
{
    m_strNameLabel = u"Name:";
    m_strHeading = u"WRITE YOUR OWN REVIEW";
    m_strTitleLabel = u"Title:";
    m_strCommentLabel = u"Comment:";
    m_strRatingLabel = u"Rating:";
    m_strSubmitText = u"Submit";
    m_strHomeText = u"Home";
    m_strNameHint = u"Name (required)";
    m_strTitleHint = u"Title (required)";
    m_strCommentHint = u"Comment (required)";
    m_strSuccessMessage = u"Your post was succesful, thank you!";
    m_strApprovalMessage = u"Your post was succesful, thank you! However, all posts must be approved "
                           u"by the Administrator before going public. Thank you for your patience!";
    m_strVerifyMessage = u"Your post was succesful, thank you! However, we perform email verification, "
                         u"to avoid spam. Please check your mailbox and click on the verification link.";
    m_strNoPostsMessage = u"No reviews found :(";
    m_strBannedMessage = u"Sorry, this IP address is banned!";
    m_bIpBanning = TRUE;
    m_strBrand = u"Zurozev";
    m_strAgreeText = u"I acknowledge and consent that my comments will be made public in accordance "
                     u"with the website's terms and privacy policy.";
    m_crBackground = 0xFFFFFF;
    m_bTransparent = FALSE;
    m_nTitleAlign = 0;

    SetStyle(m_styleFormTitle, 0x4D4D4D, 12);
    m_styleFormTitle.m_bBold = TRUE;
    SetStyle(m_styleReview, 0x818181, 10);
    m_styleReview.m_crBack = 0xFFFFFF;
    SetStyle(m_styleReviewHeader, 0xB77A33, 10);
    m_styleReviewHeader.m_crBack = 0xB77A33;
    m_styleReviewHeader.m_crBorder = 0xCCCCCC;
    m_styleReviewHeader.m_bBold = TRUE;
    SetStyle(m_styleFormControls, 0x555555, 10);
    m_styleFormControls.m_crBack = 0xFFFFFF;
    m_styleFormControls.m_crBorder = 0xCCCCCC;
    SetStyle(m_styleNavigation, 0x4D4D4D, 10);
    m_styleNavigation.m_crBack = 0xFFFFFF;
    m_styleNavigation.m_crBorder = 0xE7E7E7;
    m_styleNavigation.m_bBold = TRUE;
    SetStyle(m_styleButton, 0xFFFFFF, 10);
    m_styleButton.m_crBack = 0x5CB85C;
    m_styleButton.m_crBorder = 0x4CAE4C;
    m_styleButton.m_bBold = FALSE;

    m_crFocus = 0xE9AF66;
    m_crBorder = 0xC0C0C0;
    m_nBorderWidth = 1;
    m_nBorderRadius = 4;
    m_strAdminPassword = kDefaultAdminPassword;
    m_strDatabaseFile = u"reviewsdb.php";
    m_strScriptName = u"zurozev.php";
    m_strDateFormat = u"m/d/Y H:i:s";
    m_nItemsPerPage = 10;
    m_nReserved2 = 32;
    m_nReserved3 = 3;
    m_nMaxMessageLength = 255;
    m_nReserved4 = 60;
    m_bAllowUrls = TRUE;
    m_bShowAdminLogin = FALSE;
    m_strCaptchaLabel = u"Confirmation code:";
    m_bEmailNotify = FALSE;
    m_strMailBody = u"Someone has left a review!";
    m_strMailTo = u"webmaster@example.com";
    m_strMailFrom = u"reviews@example.com";
    m_nApprovalMethod = 1;
    m_bIncludeMessage = FALSE;
    m_strMailSubject = u"New review";
    m_nPaddingX = 12;
    m_nPaddingY = 6;
    m_nPanelPaddingX = 15;
    m_nPanelPaddingY = 10;
    m_bFullHeight = FALSE;
    m_strIcon = u"star";
    m_nIconSize = 24;
    m_crIcon = 0x6B6359;
    m_crIconActive = 0x37ADFF;
    m_strIconLibrary = u"Font Awesome";
    m_bAlwaysShowForm = TRUE;
    m_nSpacing = 5;
    m_nBreakpoint = 768;
    m_strPostReviewText = u"Post a review";
    m_strNextText = u"Next &raquo;";
    m_strPrevText = u"&laquo; Prev";
    m_strAdminLoginText = u"Admin login";
    m_bHtml5Validation = TRUE;
    m_strCharset = u"UTF-8";
    m_nDatabaseType = 0;
    m_strMySqlTable = u"ZUROZEV";
    m_crCaptchaBackground = 0xF0F0F0;
    m_strCaptchaFont = u"Verdana";
    m_nCaptchaFontSize = 12;
    m_nCaptchaType = 0;
    m_nReserved6 = 0;
    m_nCaptchaWidth = 100;
    m_nCaptchaHeight = 38;
    m_bCaptchaRandomBackground = FALSE;
    m_bCaptchaShadow = FALSE;
    m_nMailEngine = 0;
    m_bSmtpAuth = FALSE;
    m_strSmtpPort = u"25";
    m_nSmtpEncryption = 0;
    m_nDisplayMode = 1;

    // Builds no font until the device-context layer comes with the preview.
    CreateFonts();
}
