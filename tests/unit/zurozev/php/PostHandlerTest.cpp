// The post handler's emitted PHP: which lines each setting brings, and that settings pasted into
// it stay inside their literals. What the PHP does is shown by the site tests.
#include "EmittedText.h"

#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "PhpText.h"
#include "php/PostHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using post_test::Contains;
using post_test::HasLine;
using post_test::SplitLines;

namespace {

CString Handler(const CVellumoExtension& ext)
{
    PhpText out;
    zurozev::php::EmitPostHandler(zurozev::php::PageContext(ext), out);
    return out.Text();
}

std::unique_ptr<CVellumoExtension> Object(const std::function<void(CVellumoExtension&)>& set = {})
{
    auto ext = std::make_unique<CVellumoExtension>();
    if (set)
        set(*ext);
    return ext;
}

TEST(PostHandler, EveryLineEndsWithCrLfForEveryKindOfPage)
{
    for (int captcha = 0; captcha <= 4; ++captcha)
        for (int engine = 0; engine <= 4; ++engine)
            for (int database = 0; database <= 1; ++database) {
                auto ext = Object([&](CVellumoExtension& e) {
                    e.m_nCaptchaType = captcha;
                    e.m_nMailEngine = engine;
                    e.m_nDatabaseType = database;
                    e.m_bEmailNotify = 1;
                    e.m_bIncludeMessage = 1;
                    e.m_bSmtpAuth = 1;
                });
                const std::string text = Handler(*ext).ToUtf8();
                SCOPED_TRACE(testing::Message()
                             << "captcha " << captcha << ", engine " << engine << ", database " << database);
                ASSERT_GE(text.size(), 2u);
                EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
                for (size_t i = 0; i < text.size(); ++i) {
                    if (text[i] == '\n') {
                        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
                    }
                }
                EXPECT_EQ(text.find("?>"), std::string::npos) << "the handler must not close the PHP block";
            }
}

TEST(PostHandler, TriggerAndFieldsOfTheDefaultPage)
{
    auto ext = Object();
    const CString text = Handler(*ext);
    const std::vector<std::string> expected = {
        "if ($_SERVER['REQUEST_METHOD'] == 'POST' && posted_text('form') === 'demo') {",
        "$ip = $_SERVER['REMOTE_ADDR'];",
        "$name = trim(strip_tags(preg_replace('/[\\x00-\\x1F\\x7F]/', ' ', posted_text('name'))));",
        "$name = strip_chars(cut_text($name, 50));",
        "$title = trim(strip_tags(preg_replace('/[\\x00-\\x1F\\x7F]/', ' ', posted_text('title'))));",
        "$title = strip_chars(cut_text($title, 50));",
        "$comment = trim(str_replace(\"\\r\", '', strip_tags(posted_text('comment'))));",
        "$comment = cut_text($comment, 255);",
        "$comment = str_replace(\"\\n\", '<br>', strip_chars($comment));",
        "$rating = intval(posted_text('rating'));",
        "$comment = allowurls($comment);",
        "$timestamp = time();",
        "$status = 'Approved';",
        "$banned = is_banned($ip);",
        "$timestamp = store_append(array($timestamp, $name, $title, $comment, $rating, $ip, "
        "$status));",
        "header('Location: ' . basename(__FILE__) . '?info=' . rawurlencode('Your post was "
        "succesful, thank you!'));",
        "header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('Sorry, this IP "
        "address is banned!'));",
    };
    for (const auto& line : expected)
        EXPECT_TRUE(HasLine(text, line)) << line;
    // No CAPTCHA and no mail by default.
    EXPECT_FALSE(Contains(text, "random_txt"));
    EXPECT_FALSE(Contains(text, "captcha_verify"));
    EXPECT_FALSE(Contains(text, "$mailto"));
    // The handler sits at the top level of the server block.
    EXPECT_EQ(SplitLines(text).front(), "function posted_text($name)");
}

TEST(PostHandler, CaptchaCheckByKind)
{
    struct Case {
        int kind;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string typed = "$captcha_valid = $captcha_code !== '' && isset($_SESSION['random_txt']) && "
                              "is_string($_SESSION['random_txt']) && hash_equals($_SESSION['random_txt'], "
                              "md5($captcha_code));";
    const std::string once = "unset($_SESSION['random_txt'], $_POST['captcha_code']);";
    const std::string recaptchaUrl = "$answer = captcha_verify(captcha_verify_url('zurozev.recaptcha_verify_url', "
                                     "'https://www.google.com/recaptcha/api/siteverify'), $recaptcha_secret, "
                                     "$recaptcha_response);";
    const std::string hcaptchaUrl = "$answer = captcha_verify(captcha_verify_url('zurozev.hcaptcha_verify_url', "
                                    "'https://api.hcaptcha.com/siteverify'), $hcaptcha_secret, $hcaptcha_response);";
    const std::vector<Case> cases = {
        {0, {}, {typed, "function captcha_verify($url, $secret, $response)"}},
        {1,
         {typed, once,
          "header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('The CAPTCHA "
          "wasn\\'t entered correctly. Please try again.'));"},
         {"function captcha_verify($url, $secret, $response)"}},
        {2, {typed, once}, {recaptchaUrl}},
        {3,
         {"function captcha_verify($url, $secret, $response)", "$recaptcha_valid = false;",
          "if (posted_text('g-recaptcha-response') !== '') {", recaptchaUrl,
          "$recaptcha_valid = is_array($answer) && isset($answer['success']) && $answer['success'] "
          "=== true && "
          "isset($answer['action']) && $answer['action'] === 'review-vmx' && "
          "isset($answer['score']) && "
          "is_numeric($answer['score']) && $answer['score'] >= 0.5;",
          "header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('The reCAPTCHA "
          "wasn\\'t entered correctly. Please try again.'));"},
         {typed, hcaptchaUrl}},
        {4,
         {"function captcha_verify($url, $secret, $response)", "if (posted_text('h-captcha-response') !== '') {",
          hcaptchaUrl,
          "$hcaptcha_valid = is_array($answer) && isset($answer['success']) && $answer['success'] "
          "=== true;",
          "header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('The hCAPTCHA "
          "wasn\\'t entered correctly. Please try again.'));"},
         {typed, recaptchaUrl, "review-vmx"}},
    };
    for (const Case& c : cases) {
        auto ext = Object([&](CVellumoExtension& e) { e.m_nCaptchaType = c.kind; });
        const CString text = Handler(*ext);
        for (const auto& line : c.present)
            EXPECT_TRUE(HasLine(text, line)) << "kind " << c.kind << ": " << line;
        for (const auto& line : c.absent)
            EXPECT_FALSE(Contains(text, line)) << "kind " << c.kind << ": " << line;
    }
}

TEST(PostHandler, SecretKeyStaysInsideItsLiteral)
{
    for (int kind : {3, 4}) {
        auto ext = Object([&](CVellumoExtension& e) {
            e.m_nCaptchaType = kind;
            e.m_strCaptchaSecretKey = u"6Le'x\\y";
        });
        const std::string prefix = kind == 3 ? "$recaptcha_secret" : "$hcaptcha_secret";
        EXPECT_TRUE(HasLine(Handler(*ext), prefix + " = '6Le\\'x\\\\y';")) << kind;
    }
}

TEST(PostHandler, ApprovalMethodChoosesStatusAndMessage)
{
    auto automatic = Object([](CVellumoExtension& e) { e.m_strSuccessMessage = u"Thanks, it's live"; });
    CString text = Handler(*automatic);
    EXPECT_TRUE(HasLine(text, "$status = 'Approved';"));
    EXPECT_TRUE(HasLine(text, "header('Location: ' . basename(__FILE__) . '?info=' . "
                              "rawurlencode('Thanks, it\\'s live'));"));

    auto admin = Object([](CVellumoExtension& e) {
        e.m_nApprovalMethod = 0;
        e.m_strApprovalMessage = u"Waiting \\ for approval";
    });
    text = Handler(*admin);
    EXPECT_TRUE(HasLine(text, "$status = 'Pending';"));
    EXPECT_TRUE(HasLine(text, "header('Location: ' . basename(__FILE__) . '?info=' . "
                              "rawurlencode('Waiting \\\\ for approval'));"));
    EXPECT_FALSE(Contains(text, "succesful"));
}

TEST(PostHandler, RatingWithAndWithoutTheRatingField)
{
    auto rated = Object();
    CString text = Handler(*rated);
    EXPECT_TRUE(HasLine(text, "$rating = 1;"));
    EXPECT_TRUE(HasLine(text, "$rating = 5;"));
    EXPECT_TRUE(HasLine(text, "} else if ($rating > 5) {"));

    auto unrated = Object([](CVellumoExtension& e) { e.m_strRatingLabel = u""; });
    text = Handler(*unrated);
    EXPECT_TRUE(HasLine(text, "$rating = 5;"));
    EXPECT_FALSE(Contains(text, "posted_text('rating')"));
}

// Every cut keeps whole characters of the page's encoding, and a numeric character reference
// (what a browser sends for a character the charset lacks) is one character. A single-byte page
// cuts by bytes while the text holds no reference.
TEST(PostHandler, CommentCutKeepsWholeCharactersOfThePageEncoding)
{
    const std::string reference = "/&#(?:[0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});|";
    struct Case {
        const char16_t* charset;
        int maxLength;
        std::string cut;
        std::string characters; // the code page's alternatives; empty: a byte is a character
    };
    const std::vector<Case> cases = {
        {u"UTF-8", 255, "$comment = cut_text($comment, 255);",
         "[\\xC0-\\xDF][\\x80-\\xBF]|[\\xE0-\\xEF][\\x80-\\xBF]{2}|[\\xF0-\\xF7][\\x80-\\xBF]{3}|"},
        {u"ISO-8859-1", 40, "$comment = cut_text($comment, 40);", ""},
        {u"Windows-1251", 10, "$comment = cut_text($comment, 10);", ""},
        {u"", 255, "$comment = cut_text($comment, 255);", ""}, // the ANSI code page, 1252
        {u"SHIFT_JIS", 255, "$comment = cut_text($comment, 255);", "[\\x81-\\x9F\\xE0-\\xFC][\\x40-\\x7E\\x80-\\xFC]|"},
        {u"GB18030", 255, "$comment = cut_text($comment, 255);",
         "[\\x81-\\xFE][\\x30-\\x39][\\x81-\\xFE][\\x30-\\x39]|[\\x81-\\xFE][\\x40-\\x7E\\x80-\\xFE]|"},
        {u"EUC-KR", 255, "$comment = cut_text($comment, 255);", "[\\x81-\\xFE][\\x40-\\x7E\\x80-\\xFE]|"},
        {u"EUC-JP", 255, "$comment = cut_text($comment, 255);",
         "\\x8F[\\xA1-\\xFE][\\xA1-\\xFE]|[\\x8E\\xA1-\\xFE][\\xA1-\\xFE]|"},
        {u"UTF-8", -3, "$comment = cut_text($comment, 0);", "[\\xC0-\\xDF][\\x80-\\xBF]|"},
        // A stateful page's text is cut after its conversion to UTF-8.
        {u"ISO-2022-JP", 30, "$comment = cut_text($comment, 30);",
         "[\\xC0-\\xDF][\\x80-\\xBF]|[\\xE0-\\xEF][\\x80-\\xBF]{2}|[\\xF0-\\xF7][\\x80-\\xBF]{3}|"},
    };
    for (const Case& c : cases) {
        auto ext = Object([&](CVellumoExtension& e) {
            e.m_strCharset = c.charset;
            e.m_nMaxMessageLength = c.maxLength;
        });
        const CString text = Handler(*ext);
        const std::string name = CString(c.charset).ToUtf8();
        EXPECT_TRUE(HasLine(text, c.cut)) << name;
        EXPECT_TRUE(Contains(text, "preg_match_all('" + reference + c.characters)) << name;
        // Only the bound on what is split cuts by bytes; the result is whole characters.
        EXPECT_TRUE(HasLine(text, "$text = substr($text, 0, 10 * $length);")) << name;
        EXPECT_EQ(HasLine(text, "if (strpos($text, '&#') === false) {"), c.characters.empty()) << name;
        EXPECT_EQ(HasLine(text, "return substr($text, 0, $length);"), c.characters.empty()) << name;
    }
}

// On an ISO-2022-JP page the posted text is read as UTF-8, sanitised and cut there, and turned
// back into the page's encoding after the last change and before it is stored; the mail, which
// says it is UTF-8, keeps the UTF-8 text. Other pages convert nothing.
TEST(PostHandler, StatefulPageTextIsHandledInUtf8)
{
    auto ext = Object([](CVellumoExtension& e) {
        e.m_strCharset = u"ISO-2022-JP";
        e.m_bEmailNotify = TRUE;
    });
    const CString text = Handler(*ext);
    const std::vector<std::string> order = {
        "$text = @iconv('ISO-2022-JP', 'UTF-8', $_POST[$name]);",
        "$text = @iconv('UTF-8', 'ISO-2022-JP', $text);",
        "$name = strip_chars(cut_text($name, 50), 'UTF-8');",
        "$title = strip_chars(cut_text($title, 50), 'UTF-8');",
        "$comment = str_replace(\"\\n\", '<br>', strip_chars($comment, 'UTF-8'));",
        "$email_comment = str_replace('<br>', \"\\n\", $comment);",
        "$comment = allowurls($comment);",
        "$name = page_text($name);",
        "$title = page_text($title);",
        "$comment = page_text($comment);",
        "$timestamp = store_append(array($timestamp, $name, $title, $comment, $rating, $ip, $status));",
    };
    const auto lines = SplitLines(text);
    size_t at = 0;
    for (const std::string& line : order) {
        auto found = std::find_if(lines.begin() + at, lines.end(), [&](const std::string& l) {
            return l.find_first_not_of(' ') != std::string::npos && l.substr(l.find_first_not_of(' ')) == line;
        });
        ASSERT_NE(found, lines.end()) << "missing or out of order: " << line;
        at = size_t(found - lines.begin()) + 1;
    }

    for (const char16_t* charset : {u"UTF-8", u"SHIFT_JIS", u"ISO-8859-1"}) {
        auto other = Object([&](CVellumoExtension& e) { e.m_strCharset = charset; });
        const CString plain = Handler(*other);
        EXPECT_FALSE(Contains(plain, "iconv")) << CString(charset).ToUtf8();
        EXPECT_FALSE(Contains(plain, "page_text")) << CString(charset).ToUtf8();
        EXPECT_TRUE(HasLine(plain, "$name = strip_chars(cut_text($name, 50));")) << CString(charset).ToUtf8();
    }
}

TEST(PostHandler, StoreFormsAndBanning)
{
    struct Case {
        int database;
        BOOL banning;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {0,
         1,
         {"$banned = is_banned($ip);", "if (!$banned) {",
          "$timestamp = store_append(array($timestamp, $name, $title, $comment, $rating, $ip, "
          "$status));",
          "header('Location: ' . basename(__FILE__) . '?error=' . rawurlencode('Sorry, your review "
          "could not be saved. Please try again later.'));"},
         {"db_open", "mysqli_close"}},
        {0,
         0,
         {"$timestamp = store_append(array($timestamp, $name, $title, $comment, $rating, '', "
          "$status));"},
         {"$ip", "is_banned", "$banned", "IP address is banned"}},
        {1,
         1,
         {"$db = db_open();", "$banned = is_banned($db, $ip);",
          "store_append($db, array($timestamp, $name, $title, $comment, $rating, $ip, $status));",
          "mysqli_close($db);"},
         {"$timestamp = store_append", "could not be saved"}},
        {1,
         0,
         {"$db = db_open();", "store_append($db, array($timestamp, $name, $title, $comment, $rating, '', $status));",
          "mysqli_close($db);"},
         {"$ip", "is_banned", "IP address is banned"}},
    };
    for (const Case& c : cases) {
        auto ext = Object([&](CVellumoExtension& e) {
            e.m_nDatabaseType = c.database;
            e.m_bIpBanning = c.banning;
        });
        const CString text = Handler(*ext);
        for (const auto& line : c.present)
            EXPECT_TRUE(HasLine(text, line)) << c.database << "/" << c.banning << ": " << line;
        for (const auto& part : c.absent)
            EXPECT_FALSE(Contains(text, part)) << c.database << "/" << c.banning << ": " << part;
        EXPECT_TRUE(HasLine(text, "if ($name !== '' && $comment !== '') {"));
    }
}

TEST(PostHandler, BannedMessageIsEscapedForItsLiteral)
{
    auto ext = Object([](CVellumoExtension& e) { e.m_strBannedMessage = u"You're out\\"; });
    EXPECT_TRUE(HasLine(Handler(*ext), "header('Location: ' . basename(__FILE__) . '?error=' . "
                                       "rawurlencode('You\\'re out\\\\'));"));
}

TEST(PostHandler, UrlsAndMailCommentFollowTheirSettings)
{
    auto ext = Object([](CVellumoExtension& e) {
        e.m_bAllowUrls = 0;
        e.m_bEmailNotify = 1;
    });
    const CString text = Handler(*ext);
    EXPECT_FALSE(Contains(text, "allowurls"));
    EXPECT_TRUE(HasLine(text, "$email_comment = str_replace('<br>', \"\\n\", $comment);"));
    // The mail text is taken before the links are turned into anchors.
    auto both = Object([](CVellumoExtension& e) { e.m_bEmailNotify = 1; });
    const std::string s = Handler(*both).ToUtf8();
    EXPECT_LT(s.find("$email_comment ="), s.find("$comment = allowurls($comment);"));
}

} // namespace
