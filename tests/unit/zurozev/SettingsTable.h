// The settings archive of a Zurozev object as a table of its 98 items: kind, default value, and
// how to read and set the member it holds. The tests encode and decode archives from this table
// on their own, so a fault in the plug-in's order or encoding cannot hide behind itself.
#pragma once
#include "VellumoExtension.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The field order matters because GetStyle, VMX_STYLE and the tests fill this struct by position.
// Two swapped uint32 fields would still compile and quietly exchange, say, bold and italic. In the
// m_styleNavigation item the values 0x4D4D4D, 0xFFFFFF, 0xE7E7E7, Tahoma, 10, 1, 0, 0 read as
// text, back and border colour, face, size 10, bold on, italic off, underline off.
struct StyleValues {
    std::uint32_t text, back, border;
    std::u16string face;
    std::uint32_t size, bold, italic, underline;
    // Comparing two Values with == compiles only if each alternative of the variant has its own
    // ==, so the tests' check of a loaded style against its expected value rests on this line.
    bool operator==(const StyleValues&) const = default;
};

// The enumerators stand in the same order as the alternatives of Value below: Int for uint32_t,
// Text for u16string, Style for StyleValues. A further kind would need an alternative there, a
// macro in this header and a case wherever the tests switch on the kind.
enum class Kind { Int, Text, Style };
using Value = std::variant<std::uint32_t, std::u16string, StyleValues>;

// Ties one archive position to one member of the extension. The position is not stored here: it
// follows from the item's place in the vector that ArchiveItems returns.
struct Item {
    // Must agree with the alternative held by defaultValue and handled by get and set. The macros
    // below set all four together, which keeps them in step.
    Kind kind;
    // The member's own spelling, made by the macros with #member, so failure messages and the
    // checks on fixed indices follow a rename by themselves.
    const char* name;
    Value defaultValue;
    // Reads the live member and widens it to the table's form, so the result can be compared
    // directly with defaultValue or a decoded value.
    std::function<Value(const CVellumoExtension&)> get;
    // Expects a Value of this item's kind. std::get throws std::bad_variant_access for another
    // alternative, so a mix-up shows at once instead of writing a wrong member.
    std::function<void(CVellumoExtension&, const Value&)> set;
};

// Numbers are compared as 32-bit patterns, whatever the signedness of the member: a signed -1
// comes out as 0xFFFFFFFF. That is also how the table spells the back colour of m_styleFormTitle.
inline StyleValues GetStyle(const CFontStyle& s)
{
    return {std::uint32_t(s.m_crText),  std::uint32_t(s.m_crBack),    std::uint32_t(s.m_crBorder),
            s.m_strFontName.str(),      std::uint32_t(s.m_nFontSize), std::uint32_t(s.m_bBold),
            std::uint32_t(s.m_bItalic), std::uint32_t(s.m_bUnderline)};
}

// The inverse of GetStyle. A field added to StyleValues has to be handled in both functions, or a
// style would no longer survive being set and read back.
inline void SetStyle(CFontStyle& s, const StyleValues& v)
{
    // The casts take the target type from the member itself, so this code keeps compiling if a
    // member of CFontStyle changes between signed and unsigned or to another integer type.
    s.m_crText = decltype(s.m_crText)(v.text);
    s.m_crBack = decltype(s.m_crBack)(v.back);
    s.m_crBorder = decltype(s.m_crBorder)(v.border);
    s.m_strFontName = CString(v.face);
    s.m_nFontSize = decltype(s.m_nFontSize)(v.size);
    s.m_bBold = decltype(s.m_bBold)(v.bold);
    s.m_bItalic = decltype(s.m_bItalic)(v.italic);
    s.m_bUnderline = decltype(s.m_bUnderline)(v.underline);
}

// clang-format off
#define VMX_INT(member, def)                                                                       \
    Item{Kind::Int, #member, Value(std::uint32_t(def)),                                            \
         [](const CVellumoExtension& e) { return Value(std::uint32_t(e.member)); },                \
         [](CVellumoExtension& e, const Value& v) { e.member = decltype(e.member)(std::get<std::uint32_t>(v)); }}
// The default must be a char16_t literal, since it initialises a std::u16string. An empty text is
// an ordinary value here and still occupies its place in the table.
#define VMX_TEXT(member, def)                                                                      \
    Item{Kind::Text, #member, Value(std::u16string(def)),                                          \
         [](const CVellumoExtension& e) { return Value(e.member.str()); },                         \
         [](CVellumoExtension& e, const Value& v) { e.member = CString(std::get<std::u16string>(v)); }}
// Variadic because the eight style values reach the preprocessor as separate arguments. They go
// into a braced initialiser, which rejects narrowing: a background of 0xFFFFFFFF is accepted as an
// unsigned constant, while -1 would not compile. VMX_INT casts its default and has no such check.
#define VMX_STYLE(member, ...)                                                                     \
    Item{Kind::Style, #member, Value(StyleValues{__VA_ARGS__}),                                    \
         [](const CVellumoExtension& e) { return Value(GetStyle(e.member)); },                     \
         [](CVellumoExtension& e, const Value& v) { SetStyle(e.member, std::get<StyleValues>(v)); }}
// clang-format on

// Items 2 to 98; item 1, the version, is not a member.
inline const std::vector<Item>& ArchiveItems()
{
    // The order is the archive order, so an entry inserted in the middle shifts all later ones.
    // Index i is item i + 2: m_strNameLabel at index 0 is item 2, m_strMySqlTable at 39 is item
    // 41, and m_styleButton at 96 is item 98. The tests name indices 39 and 59 outright and count
    // the kinds, so they must change along with the list. Colours are in COLORREF order, blue in
    // the high byte: 0xE9AF66 has red 66, green AF and blue E9.
    static const std::vector<Item> items = {
        VMX_TEXT(m_strNameLabel, u"Name:"),
        VMX_TEXT(m_strTitleLabel, u"Title:"),
        VMX_TEXT(m_strRatingLabel, u"Rating:"),
        VMX_TEXT(m_strCommentLabel, u"Comment:"),
        VMX_TEXT(m_strSubmitText, u"Submit"),
        VMX_INT(m_crBackground, 0xFFFFFF),
        VMX_TEXT(m_strBackgroundImage, u""),
        VMX_INT(m_crFocus, 0xE9AF66),
        VMX_INT(m_nReserved1, 0),
        VMX_TEXT(m_strAdminPassword, u"lumbrick"),
        VMX_TEXT(m_strDatabaseFile, u"reviewsdb.php"),
        VMX_TEXT(m_strDateFormat, u"m/d/Y H:i:s"),
        VMX_INT(m_nItemsPerPage, 10),
        VMX_INT(m_nReserved2, 32),
        VMX_INT(m_nReserved3, 3),
        VMX_INT(m_nMaxMessageLength, 255),
        VMX_INT(m_nReserved4, 60),
        VMX_INT(m_bAllowUrls, 1),
        VMX_INT(m_bIpBanning, 1),
        VMX_INT(m_bShowAdminLogin, 0),
        VMX_TEXT(m_strScriptName, u"zurozev.php"),
        VMX_TEXT(m_strCaptchaLabel, u"Confirmation code:"),
        VMX_INT(m_bEmailNotify, 0),
        VMX_TEXT(m_strMailBody, u"Someone has left a review!"),
        VMX_TEXT(m_strMailTo, u"webmaster@example.com"),
        VMX_TEXT(m_strMailFrom, u"reviews@example.com"),
        VMX_INT(m_bTransparent, 0),
        VMX_TEXT(m_strSuccessMessage, u"Your post was succesful, thank you!"),
        VMX_TEXT(m_strApprovalMessage,
                 u"Your post was succesful, thank you! However, all posts must be approved by the "
                 u"Administrator before going public. Thank you for your patience!"),
        VMX_TEXT(m_strVerifyMessage, u"Your post was succesful, thank you! However, we perform email verification, to "
                                     u"avoid spam. Please check your mailbox and click on the verification link."),
        VMX_TEXT(m_strNoPostsMessage, u"No reviews found :("),
        VMX_TEXT(m_strHeading, u"WRITE YOUR OWN REVIEW"),
        VMX_TEXT(m_strBannedMessage, u"Sorry, this IP address is banned!"),
        VMX_INT(m_nApprovalMethod, 1),
        VMX_INT(m_bIncludeMessage, 0),
        VMX_TEXT(m_strMailSubject, u"New review"),
        VMX_INT(m_nTitleAlign, 0),
        VMX_INT(m_crBorder, 0xC0C0C0),
        VMX_INT(m_nBorderWidth, 1),
        VMX_TEXT(m_strMySqlTable, u"ZUROZEV"),
        VMX_INT(m_crCaptchaBackground, 0xF0F0F0),
        VMX_TEXT(m_strCaptchaFont, u"Verdana"),
        VMX_INT(m_nCaptchaFontSize, 12),
        VMX_INT(m_nCaptchaType, 0),
        VMX_TEXT(m_strCaptchaSecretKey, u""),
        VMX_TEXT(m_strCaptchaSiteKey, u""),
        VMX_INT(m_nReserved6, 0),
        VMX_INT(m_nCaptchaWidth, 100),
        VMX_INT(m_nCaptchaHeight, 38),
        VMX_INT(m_bCaptchaRandomBackground, 0),
        VMX_INT(m_bCaptchaShadow, 0),
        VMX_INT(m_bHtml5Validation, 1),
        VMX_INT(m_bAlwaysShowForm, 1),
        VMX_INT(m_nSpacing, 5),
        VMX_TEXT(m_strPostReviewText, u"Post a review"),
        VMX_TEXT(m_strNextText, u"Next &raquo;"),
        VMX_TEXT(m_strPrevText, u"&laquo; Prev"),
        VMX_TEXT(m_strAdminLoginText, u"Admin login"),
        VMX_TEXT(m_strHomeText, u"Home"),
        VMX_STYLE(m_styleNavigation, 0x4D4D4D, 0xFFFFFF, 0xE7E7E7, u"Tahoma", 10, 1, 0, 0),
        VMX_TEXT(m_strCharset, u"UTF-8"),
        VMX_INT(m_nDisplayMode, 1),
        VMX_TEXT(m_strBrand, u"Zurozev"),
        VMX_TEXT(m_strAgreeText, u"I acknowledge and consent that my comments will be made public "
                                 u"in accordance with the website's terms and privacy policy."),
        VMX_INT(m_nBorderRadius, 4),
        VMX_INT(m_nPaddingX, 12),
        VMX_INT(m_nPaddingY, 6),
        VMX_INT(m_nPanelPaddingX, 15),
        VMX_INT(m_nPanelPaddingY, 10),
        VMX_INT(m_nMailEngine, 0),
        VMX_INT(m_bSmtpAuth, 0),
        VMX_TEXT(m_strSmtpHost, u""),
        VMX_TEXT(m_strSmtpPassword, u""),
        VMX_TEXT(m_strSmtpPort, u"25"),
        VMX_INT(m_nSmtpEncryption, 0),
        VMX_TEXT(m_strSmtpUser, u""),
        VMX_TEXT(m_strNameHint, u"Name (required)"),
        VMX_TEXT(m_strTitleHint, u"Title (required)"),
        VMX_TEXT(m_strCommentHint, u"Comment (required)"),
        VMX_INT(m_nDatabaseType, 0),
        VMX_TEXT(m_strMySqlDatabase, u""),
        VMX_TEXT(m_strMySqlPassword, u""),
        VMX_TEXT(m_strMySqlServer, u""),
        VMX_TEXT(m_strMySqlUser, u""),
        VMX_INT(m_nReserved5, 0),
        VMX_INT(m_nBreakpoint, 768),
        VMX_INT(m_bFullHeight, 0),
        VMX_TEXT(m_strIconLibrary, u"Font Awesome"),
        VMX_TEXT(m_strIcon, u"star"),
        VMX_INT(m_nIconSize, 24),
        VMX_INT(m_crIcon, 0x6B6359),
        VMX_INT(m_crIconActive, 0x37ADFF),
        VMX_STYLE(m_styleFormTitle, 0x4D4D4D, 0xFFFFFFFF, 0xFFFFFF, u"Tahoma", 12, 1, 0, 0),
        VMX_STYLE(m_styleReview, 0x818181, 0xFFFFFF, 0xFFFFFF, u"Tahoma", 10, 0, 0, 0),
        VMX_STYLE(m_styleReviewHeader, 0xB77A33, 0xB77A33, 0xCCCCCC, u"Tahoma", 10, 1, 0, 0),
        VMX_STYLE(m_styleFormControls, 0x555555, 0xFFFFFF, 0xCCCCCC, u"Tahoma", 10, 0, 0, 0),
        VMX_STYLE(m_styleButton, 0xFFFFFF, 0x5CB85C, 0x4CAE4C, u"Tahoma", 10, 0, 0, 0),
    };
    // The vector is built on the first call and lives until the program ends, so callers may keep
    // references to it and its items. They are const because all tests in the process share them.
    return items;
}

#undef VMX_INT
#undef VMX_TEXT
#undef VMX_STYLE
