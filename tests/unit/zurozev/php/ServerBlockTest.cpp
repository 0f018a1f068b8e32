// The server block of the review page: configuration lines, what each setting adds or leaves
// out, the administrator password's digest and the escaping of pasted settings.
#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "PhpText.h"
#include "php/ServerBlock.h"

#include "core/CodePage.h"
#include "support/CrLfLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using zurozev::php::EmitServerBlock;

namespace {

// Runs the emitter for one settings object and hands back everything it wrote. Each call starts
// with an empty PhpText, so a test may change the same object and call again without finding lines
// of the earlier run.
CString Block(const CVellumoExtension& ext)
{
    PhpText out;
    EmitServerBlock(zurozev::php::PageContext(ext), out);
    return out.Text();
}

// The lines of a text whose every line ends with CR LF.
std::vector<std::string> Lines(const CString& text)
{
    // The comparison runs on UTF-8 bytes, so expected lines can be plain narrow literals.
    return vmxtest::StrictCrLfLines(text.ToUtf8());
}

// Compares whole lines, indentation and closing semicolon included: "$items_per_page = 1;" is not
// found in "$items_per_page = 10;".
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    // rfind with position 0 can match at the start of the line and nowhere else, which makes it a
    // "starts with" test that does not search the rest of the line. Leading blanks count, so a
    // prefix for indented code has to bring its own.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::vector<std::string> Head(const std::vector<std::string>& lines, size_t n)
{
    // The min keeps the end iterator inside the vector. Output shorter than n gives a shorter
    // head, and the comparison then fails with both lists printed.
    return std::vector<std::string>(lines.begin(), lines.begin() + std::min(n, lines.size()));
}

// Errors go to the log before anything can raise one; the session cookie is HttpOnly and
// SameSite=Lax, and a cookie no session could have starts a new session without a warning.
std::vector<std::string> Opening(std::vector<std::string> rest)
{
    // The two adjacent literals of the if line join into one element, so this is eight lines. The
    // is_string test comes before preg_match because PHP turns a cookie named with brackets into
    // an array, and the D modifier keeps $ from accepting a trailing line feed. The cookie
    // parameters have to be set before session_start() to take effect.
    std::vector<std::string> lines = {
        "<?php",
        "ini_set('display_errors', '0');",
        "ini_set('log_errors', '1');",
        "if (isset($_COOKIE[session_name()]) && (!is_string($_COOKIE[session_name()]) || "
        "!preg_match('/^[A-Za-z0-9,-]{1,256}$/D', $_COOKIE[session_name()]))) {",
        "   unset($_COOKIE[session_name()]);",
        "}",
        "session_set_cookie_params(array('httponly' => true, 'samesite' => 'Lax'));",
        "session_start();",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(ServerBlock, DefaultsOpenWithTheConfiguration)
{
    CVellumoExtension ext;
    auto lines = Lines(Block(ext));
    // Eight opening lines and eleven of its own, compared in order. BANNED_DB_FILE is built from
    // DB_FILE and so has to follow it; with these defaults it becomes BANNED_reviewsdb.php.
    const std::vector<std::string> expected = Opening({
        "header('Content-Type: text/html; charset=utf-8');",
        "define ('ADMIN_PASS', 'a9fd77c5116a4ba7a68c2e4257235f8b');",
        "define ('DB_FILE', 'reviewsdb.php');",
        "define ('DATEFORMAT', 'm/d/Y H:i:s');",
        "define ('BANNED_DB_FILE', 'BANNED_'.DB_FILE);",
        "define ('SHOW_FORM', 'yes');",
        "define ('PAGE_CHARSET', 'UTF-8');",
        "$items_per_page = 10;",
        "$showform = isset($_GET['showform']) ? 'yes' : 'no';",
        "$display = isset($_GET['display']) && is_string($_GET['display']) ? $_GET['display'] : '';",
        "",
    });
    EXPECT_EQ(Head(lines, expected.size()), expected);
    // back() on an empty vector is undefined, so the test stops here if nothing was written.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "?>");
    EXPECT_TRUE(HasLine(lines, "ensure_store();"));
}

TEST(ServerBlock, MySqlNotificationAndMailLibrary)
{
    CVellumoExtension ext;
    // Type 1 selects MySQL: the MYSQL_ constants take the place of DB_FILE and BANNED_DB_FILE, and
    // the ensure_store() call goes.
    ext.m_nDatabaseType = 1;
    ext.m_bEmailNotify = TRUE;
    // Engine 4 is the one that brings in the PHPMailer lines; notification with the default engine
    // does without them, as the settings table below checks.
    ext.m_nMailEngine = 4;
    ext.m_strMailTo = u"a@example.test,b@example.test";
    ext.m_strMailFrom = u"site@example.test";
    ext.m_strMySqlServer = u"localhost";
    ext.m_strMySqlUser = u"shop";
    ext.m_strMySqlPassword = u"s3cret";
    ext.m_strMySqlDatabase = u"reviews";
    ext.m_strMySqlTable = u"SHOP";
    ext.m_bAlwaysShowForm = FALSE;
    auto lines = Lines(Block(ext));
    // The order matters to PHP as well: the use lines stand at the top level of the script ahead
    // of the code that needs the classes. The list ends at PAGE_CHARSET, and what follows it is
    // not compared here.
    const std::vector<std::string> expected = Opening({
        "header('Content-Type: text/html; charset=utf-8');",
        "mysqli_report(MYSQLI_REPORT_OFF);",
        "use PHPMailer\\PHPMailer\\PHPMailer;",
        "use PHPMailer\\PHPMailer\\Exception;",
        "require __DIR__ . '/Exception.php';",
        "require __DIR__ . '/PHPMailer.php';",
        "require __DIR__ . '/SMTP.php';",
        "",
        "define ('ADMIN_PASS', 'a9fd77c5116a4ba7a68c2e4257235f8b');",
        "define ('NOTIFY_ADMIN_EMAIL', 'a@example.test,b@example.test');",
        "define ('NOTIFY_ADMIN_SUBJECT', 'New review');",
        "define ('NOTIFY_MAIL_BODY', 'Someone has left a review!');",
        "define ('NOTIFY_FROM', 'site@example.test');",
        "define ('MYSQL_HOST', 'localhost');",
        "define ('MYSQL_USER', 'shop');",
        "define ('MYSQL_PASSWORD', 's3cret');",
        "define ('MYSQL_DATABASE', 'reviews');",
        "define ('MYSQL_TABLE', 'SHOP');",
        "define ('DATEFORMAT', 'm/d/Y H:i:s');",
        "define ('SHOW_FORM', 'no');",
        "define ('PAGE_CHARSET', 'UTF-8');",
    });
    EXPECT_EQ(Head(lines, expected.size()), expected);
    // Searched by prefix, so the constant is noticed whatever value it would have.
    EXPECT_FALSE(HasLineStarting(lines, "define ('DB_FILE'"));
    EXPECT_FALSE(HasLineStarting(lines, "define ('BANNED_DB_FILE'"));
    EXPECT_FALSE(HasLine(lines, "ensure_store();"));
}

// Each case changes the defaults and names lines that must then be there or must not.
TEST(ServerBlock, SettingsAddOrLeaveOutTheirLines)
{
    // Both lists hold line beginnings, not whole lines, and set is applied to a new object, so a
    // row states just what differs from the defaults.
    struct Case {
        const char* what;
        std::function<void(CVellumoExtension&)> set;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"defaults",
         [](CVellumoExtension&) {},
         {"function ban_ip($ip)", "function is_banned($ip)", "function allowurls($var)",
          "   if ($_GET['admin'] === 'delete' || $_GET['admin'] === 'bandel') {",
          "   } else if ($_GET['admin'] === 'ban') {"},
         {"mysqli_report(MYSQLI_REPORT_OFF);", "function htmlspecialchars_decode_ex($str)",
          "define ('NOTIFY_ADMIN_EMAIL'"}},
        {"banning off",
         [](CVellumoExtension& e) { e.m_bIpBanning = FALSE; },
         {"   if ($_GET['admin'] === 'delete') {"},
         {"define ('BANNED_DB_FILE', 'BANNED_'.DB_FILE);", "function ban_ip($ip)",
          "   } else if ($_GET['admin'] === 'ban') {"}},
        {"MySQL, banning off",
         [](CVellumoExtension& e) {
             // With banning off the MySQL variants of the ban functions, which take $db as first
             // parameter, must go while deleting a review stays.
             e.m_nDatabaseType = 1;
             e.m_bIpBanning = FALSE;
         },
         {"function db_open()", "      store_delete($db, $admin_msg);"},
         {"function ban_ip($db, $ip)", "function is_banned($db, $ip)"}},
        {"MySQL, banning on",
         [](CVellumoExtension& e) { e.m_nDatabaseType = 1; },
         {"function ban_ip($db, $ip)", "      $banned = ban_ip($db, $admin_ip);",
          "   mysqli_set_charset($db, 'utf8mb4');"},
         {"function lock_file($file, $mode, $operation)"}},
        {"MySQL, charset in lower case",
         [](CVellumoExtension& e) {
             // The charset name is matched without regard to case. The absent entry includes the
             // closing quote, so 'utf8mb4' does not count as 'utf8' and both checks can hold
             // together.
             e.m_nDatabaseType = 1;
             e.m_strCharset = u"utf-8";
         },
         {"   mysqli_set_charset($db, 'utf8mb4');"},
         {"   mysqli_set_charset($db, 'utf8');"}},
        {"MySQL on an ISO-8859-1 page",
         [](CVellumoExtension& e) {
             e.m_nDatabaseType = 1;
             e.m_strCharset = u"ISO-8859-1";
         },
         {"   mysqli_set_charset($db, 'latin1');"},
         {"SET NAMES"}},
        {"URLs not allowed",
         [](CVellumoExtension& e) { e.m_bAllowUrls = FALSE; },
         {"function strip_chars($var, $charset = PAGE_CHARSET)"},
         {"function allowurls($var)"}},
        {"notification with the message",
         [](CVellumoExtension& e) {
             // The decoding helper needs both flags; the last row sets the message flag alone and
             // expects no helper.
             e.m_bEmailNotify = TRUE;
             e.m_bIncludeMessage = TRUE;
         },
         {"function htmlspecialchars_decode_ex($str)"},
         {"use PHPMailer\\PHPMailer\\PHPMailer;"}},
        {"message without notification",
         [](CVellumoExtension& e) { e.m_bIncludeMessage = TRUE; },
         {},
         {"function htmlspecialchars_decode_ex($str)"}},
    };
    for (const auto& c : cases) {
        // A new object for each row keeps the settings of one case out of the next.
        CVellumoExtension ext;
        c.set(ext);
        auto lines = Lines(Block(ext));
        for (const auto& line : c.present)
            EXPECT_TRUE(HasLineStarting(lines, line)) << c.what << ": missing " << line;
        for (const auto& line : c.absent)
            EXPECT_FALSE(HasLineStarting(lines, line)) << c.what << ": unexpected " << line;
    }
}

// The digest is taken over the bytes a browser posts from the page: its own encoding.
TEST(ServerBlock, PasswordDigestInThePagesEncoding)
{
    const struct {
        const char16_t* password;
        const char16_t* charset;
        const char* line;
    } cases[] = {
        {u"lumbrick", u"UTF-8", "define ('ADMIN_PASS', 'a9fd77c5116a4ba7a68c2e4257235f8b');"},
        {u"\u00fc", u"UTF-8", "define ('ADMIN_PASS', 'c03410a5204b21cd8229ff754688d743');"},
        {u"\u00fc", u"ISO-8859-1", "define ('ADMIN_PASS', 'cf0eece3a23b680f6266a21aabba4d32');"},
        {u"\u00fc", u"", "define ('ADMIN_PASS', 'cf0eece3a23b680f6266a21aabba4d32');"},
        // An empty password allows no login at all.
        {u"", u"UTF-8", "define ('ADMIN_PASS', '');"},
    };
    // The code page outlives this test, so it is put back at the end. The loop uses EXPECT and not
    // ASSERT, because an early return would skip that step.
    UINT saved = GetACP();
    VmxSetAnsiCodePage(1252);
    for (const auto& c : cases) {
        CVellumoExtension ext;
        ext.m_strAdminPassword = c.password;
        ext.m_strCharset = c.charset;
        EXPECT_TRUE(HasLine(Lines(Block(ext)), c.line)) << c.line;
    }
    VmxSetAnsiCodePage(saved);
}

TEST(ServerBlock, PastedSettingsCannotEndTheirLiteral)
{
    CVellumoExtension ext;
    // The value is it's\db.php. Quote and backslash each get a backslash in the single-quoted PHP
    // literal, giving 'it\'s\\db.php'; a bare quote would end the literal early.
    ext.m_strDatabaseFile = u"it's\\db.php";
    ext.m_strDateFormat = u"d.m.Y \\a\\t H:i";
    auto lines = Lines(Block(ext));
    EXPECT_TRUE(HasLine(lines, "define ('DB_FILE', 'it\\'s\\\\db.php');"));
    EXPECT_TRUE(HasLine(lines, "define ('DATEFORMAT', 'd.m.Y \\\\a\\\\t H:i');"));

    ext.m_strCharset = u"SHIFT_JIS";
    ext.m_strDateFormat = u"Y\u5e74m\u6708d\u65e5 \u8868";
    EXPECT_TRUE(HasLine(Lines(Block(ext)), "define ('DATEFORMAT', \"Y\\x94\\x4Em\\x8C\\x8Ed\\x93\\xFA \\x95\\x5C\");"));
}

TEST(ServerBlock, ItemsPerPageBelowOneCountAsOne)
{
    // Zero and a negative number are raised to 1, 1 is the lowest value kept as it is, and 25
    // passes through.
    const struct {
        int setting;
        const char* line;
    } cases[] = {{0, "$items_per_page = 1;"},
                 {-3, "$items_per_page = 1;"},
                 {1, "$items_per_page = 1;"},
                 {25, "$items_per_page = 25;"}};
    for (const auto& c : cases) {
        CVellumoExtension ext;
        ext.m_nItemsPerPage = c.setting;
        EXPECT_TRUE(HasLine(Lines(Block(ext)), c.line)) << c.setting;
    }
}

// Every line ends with CR LF (Lines() checks that) and is indented by whole levels.
TEST(ServerBlock, LinesAreIndentedByLevelsOfThreeBlanks)
{
    // Both stores are run with notification and message switched on, so that the optional code is
    // measured as well.
    for (int db = 0; db <= 1; ++db) {
        CVellumoExtension ext;
        ext.m_nDatabaseType = db;
        ext.m_bEmailNotify = TRUE;
        ext.m_bIncludeMessage = TRUE;
        ext.m_nMailEngine = 1;
        const CString text = Block(ext);
        EXPECT_EQ(text.Find(u'\t'), -1);
        for (const auto& line : Lines(text)) {
            // The text was split at CR LF, so a line feed still inside a line would be one without
            // its CR.
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            // npos means an empty or all-blank line, which has no indentation to measure.
            size_t blanks = line.find_first_not_of(' ');
            if (blanks != std::string::npos) {
                EXPECT_EQ(blanks % 3, 0u) << line;
            }
        }
    }
}

} // namespace
