// CVellumoSettings: the review plug-in's settings as plain values: what its archive stores and
// what the host hands the object (folders, id, rectangle). The plug-in object derives from it, so
// every setting keeps its member name; the page's emitters read only this.
#pragma once
#include "FontStyle.h"

#include "core/CString.h"
#include "core/Collections.h"
#include "core/WinTypes.h"
#include "gdi/Font.h"

struct CVellumoSettings {
    LOGFONTW m_logFont{};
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
    int m_nReserved1 = 0;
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
    RECT m_rect{};
    BOOL m_bFullHeight;
    CString m_strIcon;
    int m_nIconSize;
    COLORREF m_crIcon;
    COLORREF m_crIconActive;
    CString m_strIconLibrary;
    CString m_strFontLibraryFolder;
    CString m_strFontAwesomeFolder;
    BOOL m_bNoFontLibrary = FALSE;
    int m_nID = 0;
    BOOL m_bAlwaysShowForm;
    int m_nSpacing;
    int m_nReserved5 = 0;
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
    CStringArray m_arrPublishFolders;
    int m_nDisplayMode;
};
