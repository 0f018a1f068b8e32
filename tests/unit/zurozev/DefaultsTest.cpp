#include "VellumoExtension.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Show(const CString& s)
{
    return "\"" + s.ToUtf8() + "\"";
}
std::string Show(const char16_t* s)
{
    return Show(CString(s));
}
std::string Show(int v)
{
    return std::to_string(v);
}
std::string Show(unsigned v)
{
    return std::to_string(v);
}

struct Row {
    const char* member;
    std::string actual;
    std::string expected;
};
#define ROW(member, expected)                                                                                          \
    Row                                                                                                                \
    {                                                                                                                  \
#member, Show(o.member), Show(expected)                                                                        \
    }

TEST(DefaultsTest, EverySettingOfANewObject)
{
    auto object = std::make_unique<CVellumoExtension>();
    const CVellumoExtension& o = *object;
    const Row rows[] = {
        ROW(m_strNameLabel, u"Name:"),
        ROW(m_strHeading, u"WRITE YOUR OWN REVIEW"),
        ROW(m_strTitleLabel, u"Title:"),
        ROW(m_strCommentLabel, u"Comment:"),
        ROW(m_strRatingLabel, u"Rating:"),
        ROW(m_strSubmitText, u"Submit"),
        ROW(m_strHomeText, u"Home"),
        ROW(m_strNameHint, u"Name (required)"),
        ROW(m_strTitleHint, u"Title (required)"),
        ROW(m_strCommentHint, u"Comment (required)"),
        ROW(m_strSuccessMessage, u"Your post was succesful, thank you!"),
        ROW(m_strApprovalMessage, u"Your post was succesful, thank you! However, all posts must be approved by the "
                                  u"Administrator before going public. Thank you for your patience!"),
        ROW(m_strVerifyMessage, u"Your post was succesful, thank you! However, we perform email verification, to "
                                u"avoid spam. Please check your mailbox and click on the verification link."),
        ROW(m_strNoPostsMessage, u"No reviews found :("),
        ROW(m_strBannedMessage, u"Sorry, this IP address is banned!"),
        ROW(m_bIpBanning, 1),
        ROW(m_strBrand, u"Zurozev"),
        ROW(m_strAgreeText, u"I acknowledge and consent that my comments will be made public in accordance with "
                            u"the website's terms and privacy policy."),
        ROW(m_crBackground, 0xFFFFFFu),
        ROW(m_strBackgroundImage, u""),
        ROW(m_bTransparent, 0),
        ROW(m_nTitleAlign, 0),
        ROW(m_crFocus, 0xE9AF66u),
        ROW(m_nReserved1, 0),
        ROW(m_crBorder, 0xC0C0C0u),
        ROW(m_nBorderWidth, 1),
        ROW(m_nBorderRadius, 4),
        ROW(m_strAdminPassword, u"lumbrick"),
        ROW(m_strDatabaseFile, u"reviewsdb.php"),
        ROW(m_strScriptName, u"zurozev.php"),
        ROW(m_strDateFormat, u"m/d/Y H:i:s"),
        ROW(m_nItemsPerPage, 10),
        ROW(m_nReserved2, 32),
        ROW(m_nReserved3, 3),
        ROW(m_nMaxMessageLength, 255),
        ROW(m_nReserved4, 60),
        ROW(m_bAllowUrls, 1),
        ROW(m_bShowAdminLogin, 0),
        ROW(m_strCaptchaLabel, u"Confirmation code:"),
        ROW(m_bEmailNotify, 0),
        ROW(m_strMailBody, u"Someone has left a review!"),
        ROW(m_strMailTo, u"webmaster@example.com"),
        ROW(m_strMailFrom, u"reviews@example.com"),
        ROW(m_nApprovalMethod, 1),
        ROW(m_bIncludeMessage, 0),
        ROW(m_strMailSubject, u"New review"),
        ROW(m_nPaddingX, 12),
        ROW(m_nPaddingY, 6),
        ROW(m_nPanelPaddingX, 15),
        ROW(m_nPanelPaddingY, 10),
        ROW(m_rect.left, 0),
        ROW(m_rect.top, 0),
        ROW(m_rect.right, 0),
        ROW(m_rect.bottom, 0),
        ROW(m_bFullHeight, 0),
        ROW(m_strIcon, u"star"),
        ROW(m_nIconSize, 24),
        ROW(m_crIcon, 0x6B6359u),
        ROW(m_crIconActive, 0x37ADFFu),
        ROW(m_strIconLibrary, u"Font Awesome"),
        ROW(m_strFontLibraryFolder, u""),
        ROW(m_strFontAwesomeFolder, u""),
        ROW(m_bNoFontLibrary, 0),
        ROW(m_mapGlyphs.GetCount(), 0),
        ROW(m_bAlwaysShowForm, 1),
        ROW(m_nSpacing, 5),
        ROW(m_nReserved5, 0),
        ROW(m_nBreakpoint, 768),
        ROW(m_strPostReviewText, u"Post a review"),
        ROW(m_strNextText, u"Next &raquo;"),
        ROW(m_strPrevText, u"&laquo; Prev"),
        ROW(m_strAdminLoginText, u"Admin login"),
        ROW(m_bHtml5Validation, 1),
        ROW(m_strCharset, u"UTF-8"),
        ROW(m_nDatabaseType, 0),
        ROW(m_strMySqlDatabase, u""),
        ROW(m_strMySqlPassword, u""),
        ROW(m_strMySqlServer, u""),
        ROW(m_strMySqlUser, u""),
        ROW(m_strMySqlTable, u"ZUROZEV"),
        ROW(m_crCaptchaBackground, 0xF0F0F0u),
        ROW(m_strCaptchaFont, u"Verdana"),
        ROW(m_nCaptchaFontSize, 12),
        ROW(m_nCaptchaType, 0),
        ROW(m_strCaptchaSecretKey, u""),
        ROW(m_strCaptchaSiteKey, u""),
        ROW(m_nReserved6, 0),
        ROW(m_nCaptchaWidth, 100),
        ROW(m_nCaptchaHeight, 38),
        ROW(m_bCaptchaRandomBackground, 0),
        ROW(m_bCaptchaShadow, 0),
        ROW(m_nMailEngine, 0),
        ROW(m_bSmtpAuth, 0),
        ROW(m_strSmtpHost, u""),
        ROW(m_strSmtpPassword, u""),
        ROW(m_strSmtpPort, u"25"),
        ROW(m_nSmtpEncryption, 0),
        ROW(m_strSmtpUser, u""),
        ROW(m_arrPublishFolders.GetSize(), 0),
        ROW(m_nDisplayMode, 1),
    // The style records: text colour, background, border, face, size, bold, italic, underline.
#define STYLE_ROWS(s, text, back, border, size, bold)                                                                  \
    ROW(s.m_crText, text), ROW(s.m_crBack, back), ROW(s.m_crBorder, border), ROW(s.m_strFontName, u"Tahoma"),          \
        ROW(s.m_nFontSize, size), ROW(s.m_bBold, bold), ROW(s.m_bItalic, 0), ROW(s.m_bUnderline, 0)
        STYLE_ROWS(m_styleFormTitle, 0x4D4D4Du, 0xFFFFFFFFu, 0xFFFFFFu, 12, 1),
        STYLE_ROWS(m_styleReview, 0x818181u, 0xFFFFFFu, 0xFFFFFFu, 10, 0),
        STYLE_ROWS(m_styleReviewHeader, 0xB77A33u, 0xB77A33u, 0xCCCCCCu, 10, 1),
        STYLE_ROWS(m_styleFormControls, 0x555555u, 0xFFFFFFu, 0xCCCCCCu, 10, 0),
        STYLE_ROWS(m_styleNavigation, 0x4D4D4Du, 0xFFFFFFu, 0xE7E7E7u, 10, 1),
        STYLE_ROWS(m_styleButton, 0xFFFFFFu, 0x5CB85Cu, 0x4CAE4Cu, 10, 0),
#undef STYLE_ROWS
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.member;
    EXPECT_NE(o.m_strMailTo, o.m_strMailFrom);
    EXPECT_EQ(o.m_pCaptchaBitmap, nullptr);
    EXPECT_NE(o.m_fontFormTitle.GetSafeHandle(), nullptr) << "the preview fonts exist from construction";
}

TEST(ObjectTest, TheConstructorBuildsTheBadgeImageList)
{
    CVellumoExtension o;
    ASSERT_EQ(o.m_imageListBadge.GetImageCount(), 1);
    const vmx::gdi::ImageList* list = vmx::gdi::GetImageList(o.m_imageListBadge);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cx, 302);
    EXPECT_EQ(list->cy, 76);
    EXPECT_EQ(list->flags, UINT(ILC_COLOR16 | ILC_MASK));
    const auto& mask = list->images[0].mask;
    EXPECT_EQ(mask.front(), 1) << "the badge's magenta corner is transparent";
    EXPECT_EQ(mask[size_t(38 * 302 + 151)], 0) << "its middle is not";
}

} // namespace
