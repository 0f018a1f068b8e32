#include "VellumoExtension.h"

#include "ArchivedSettings.h"
#include "core/Archive.h"

#include <variant>

namespace {

constexpr int kArchiveVersion = 101;

// Items 2 to 98 of the settings archive in their order; the one list serves storing and both
// passes of loading.
template <typename F> void ForEachArchivedSetting(CVellumoExtension& e, F&& f)
{
    f(e.m_strNameLabel);
    f(e.m_strTitleLabel);
    f(e.m_strRatingLabel);
    f(e.m_strCommentLabel);
    f(e.m_strSubmitText);
    f(e.m_crBackground);
    f(e.m_strBackgroundImage);
    f(e.m_crFocus);
    f(e.m_nReserved1);
    f(e.m_strAdminPassword);
    f(e.m_strDatabaseFile);
    f(e.m_strDateFormat);
    f(e.m_nItemsPerPage);
    f(e.m_nReserved2);
    f(e.m_nReserved3);
    f(e.m_nMaxMessageLength);
    f(e.m_nReserved4);
    f(e.m_bAllowUrls);
    f(e.m_bIpBanning);
    f(e.m_bShowAdminLogin);
    f(e.m_strScriptName);
    f(e.m_strCaptchaLabel);
    f(e.m_bEmailNotify);
    f(e.m_strMailBody);
    f(e.m_strMailTo);
    f(e.m_strMailFrom);
    f(e.m_bTransparent);
    f(e.m_strSuccessMessage);
    f(e.m_strApprovalMessage);
    f(e.m_strVerifyMessage);
    f(e.m_strNoPostsMessage);
    f(e.m_strHeading);
    f(e.m_strBannedMessage);
    f(e.m_nApprovalMethod);
    f(e.m_bIncludeMessage);
    f(e.m_strMailSubject);
    f(e.m_nTitleAlign);
    f(e.m_crBorder);
    f(e.m_nBorderWidth);
    f(e.m_strMySqlTable);
    f(e.m_crCaptchaBackground);
    f(e.m_strCaptchaFont);
    f(e.m_nCaptchaFontSize);
    f(e.m_nCaptchaType);
    f(e.m_strCaptchaSecretKey);
    f(e.m_strCaptchaSiteKey);
    f(e.m_nReserved6);
    f(e.m_nCaptchaWidth);
    f(e.m_nCaptchaHeight);
    f(e.m_bCaptchaRandomBackground);
    f(e.m_bCaptchaShadow);
    f(e.m_bHtml5Validation);
    f(e.m_bAlwaysShowForm);
    f(e.m_nSpacing);
    f(e.m_strPostReviewText);
    f(e.m_strNextText);
    f(e.m_strPrevText);
    f(e.m_strAdminLoginText);
    f(e.m_strHomeText);
    f(e.m_styleNavigation);
    f(e.m_strCharset);
    f(e.m_nDisplayMode);
    f(e.m_strBrand);
    f(e.m_strAgreeText);
    f(e.m_nBorderRadius);
    f(e.m_nPaddingX);
    f(e.m_nPaddingY);
    f(e.m_nPanelPaddingX);
    f(e.m_nPanelPaddingY);
    f(e.m_nMailEngine);
    f(e.m_bSmtpAuth);
    f(e.m_strSmtpHost);
    f(e.m_strSmtpPassword);
    f(e.m_strSmtpPort);
    f(e.m_nSmtpEncryption);
    f(e.m_strSmtpUser);
    f(e.m_strNameHint);
    f(e.m_strTitleHint);
    f(e.m_strCommentHint);
    f(e.m_nDatabaseType);
    f(e.m_strMySqlDatabase);
    f(e.m_strMySqlPassword);
    f(e.m_strMySqlServer);
    f(e.m_strMySqlUser);
    f(e.m_nReserved5);
    f(e.m_nBreakpoint);
    f(e.m_bFullHeight);
    f(e.m_strIconLibrary);
    f(e.m_strIcon);
    f(e.m_nIconSize);
    f(e.m_crIcon);
    f(e.m_crIconActive);
    f(e.m_styleFormTitle);
    f(e.m_styleReview);
    f(e.m_styleReviewHeader);
    f(e.m_styleFormControls);
    f(e.m_styleButton);
}

// BOOL and the int settings share the type int; COLORREF is DWORD.
using Setting = std::variant<int, DWORD, CString, CFontStyle>;
const auto kEachSetting = [](CVellumoExtension& e, auto&& f) { ForEachArchivedSetting(e, f); };

void StoreSetting(CArchive& ar, CFontStyle& style)
{
    style.Serialize(ar);
}
template <typename T> void StoreSetting(CArchive& ar, T& value)
{
    ar << value;
}
void LoadSetting(CArchive& ar, CFontStyle& style)
{
    style.Serialize(ar);
}
template <typename T> void LoadSetting(CArchive& ar, T& value)
{
    ar >> value;
}

} // namespace

void CVellumoExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kArchiveVersion;
        ForEachArchivedSetting(*this, [&ar](auto& member) { StoreSetting(ar, member); });
        return;
    }

    // Every version is read with the same sequence.
    int version = 0;
    ar >> version;
    auto loaded = ReadSettingsAside<Setting>(*this, kEachSetting, [&ar](auto& value) { LoadSetting(ar, value); });
    TakeOverSettings(*this, kEachSetting, loaded);
    if (version < kArchiveVersion)
        m_strMySqlTable = u"ZUROZEV";
    // Builds no font until the device-context layer comes with the preview.
    CreateFonts();
}
