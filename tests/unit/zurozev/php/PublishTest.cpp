// CopyFiles: which files land where, in which encoding, and what a failure leaves behind.
#include "VellumoExtension.h"
#include "php/PageContext.h"
#include "php/ReviewPage.h"

#include "core/CodePage.h"
#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh publish folder, message boxes recorded, the ANSI code page at 1252.
class Publish : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vmx-publish-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "out");
        m_folder = (m_root / "out").string() + "/";
        m_savedCodePage = GetACP();
        VmxSetAnsiCodePage(1252);
        m_savedSink = VmxSetMessageBoxSink([this](const VmxMessageBox& box) {
            m_messages.push_back(box);
            return IDOK;
        });
    }

    void TearDown() override
    {
        VmxSetMessageBoxSink(m_savedSink);
        VmxSetAnsiCodePage(m_savedCodePage);
        fs::remove_all(m_root);
    }

    int CopyFiles(CVellumoExtension& ext, bool jsFolder = true)
    {
        CStringArray rows;
        if (jsFolder)
            rows.Add(u"js|js");
        ext.SetPublishFolders(rows);
        return ext.CopyFiles(CString::FromUtf8(m_folder), u"");
    }

    std::set<std::string> Files() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), m_folder).string());
        return files;
    }

    std::string Page(const char* name = "zurozev.php") const { return ReadBytes(m_folder + name); }

    fs::path m_root;
    std::string m_folder;
    std::vector<VmxMessageBox> m_messages;
    VmxMessageBoxSink m_savedSink;
    UINT m_savedCodePage = 1252;
};

const std::set<std::string> kScripts = {"js/collapse.js", "js/dropdown.js", "js/jquery-3.6.0.min.js",
                                        "js/transition.js"};

std::set<std::string> With(std::set<std::string> files, std::initializer_list<std::string> more)
{
    files.insert(more);
    return files;
}

TEST_F(Publish, DefaultsWriteThePageAndTheScripts)
{
    CVellumoExtension ext;
    EXPECT_EQ(CopyFiles(ext), 1);
    // The one word on the defaults: the administrator password "lumbrick" is still set.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, CString(u"The administrator password is still the default one: anyone who knows "
                                          u"it can approve and delete reviews. Change it and publish again."));
    EXPECT_EQ(m_messages[0].type & 0xF0, UINT(MB_ICONWARNING));
    EXPECT_EQ(Files(), With(kScripts, {"zurozev.php"}));

    const std::string page = Page();
    EXPECT_EQ(page, zurozev::php::BuildReviewPage(zurozev::php::PageContext(ext), u"js/").ToUtf8());
    EXPECT_EQ(page.rfind("<?php\r\n", 0), 0u) << "no byte-order mark, CR LF";
    EXPECT_EQ(page.find('\0'), std::string::npos);
    for (size_t i = page.find('\n'); i != std::string::npos; i = page.find('\n', i + 1))
        ASSERT_EQ(page[i - 1], '\r') << "bare line feed at byte " << i;

    const fs::path modules = fs::path(VMX_SOURCE_DIR) / "node_modules";
    EXPECT_EQ(ReadBytes(m_folder + "js/jquery-3.6.0.min.js"), ReadBytes(modules / "jquery/dist/jquery.min.js"));
    for (const char* name : {"collapse.js", "dropdown.js", "transition.js"})
        EXPECT_EQ(ReadBytes(m_folder + "js/" + name), ReadBytes(modules / "bootstrap/js" / name));
}

TEST_F(Publish, WithoutAScriptFolderTheScriptsGoBesideThePage)
{
    CVellumoExtension ext;
    EXPECT_EQ(CopyFiles(ext, false), 1);
    EXPECT_EQ(Files(), (std::set<std::string>{"collapse.js", "dropdown.js", "jquery-3.6.0.min.js", "transition.js",
                                              "zurozev.php"}));
}

TEST_F(Publish, MailEnginesOtherThanPhpMailBringTheMailLibrary)
{
    for (int engine = 0; engine <= 4; ++engine) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        CVellumoExtension ext;
        ext.m_nMailEngine = engine;
        ext.m_bEmailNotify = FALSE;
        EXPECT_EQ(CopyFiles(ext), 1);
        if (engine == 0) {
            EXPECT_EQ(Files(), With(kScripts, {"zurozev.php"}));
            continue;
        }
        EXPECT_EQ(Files(), With(kScripts, {"zurozev.php", "PHPMailer.php", "SMTP.php", "Exception.php"})) << engine;
        for (const char* name : {"PHPMailer.php", "SMTP.php", "Exception.php"})
            EXPECT_EQ(ReadBytes(m_folder + name), ReadBytes(fs::path("/usr/share/php/libphp-phpmailer/src") / name));
    }
}

// The page text holds the date format in a PHP literal, so its bytes show the encoding.
TEST_F(Publish, ThePageIsWrittenInItsCharacterSet)
{
    const struct {
        const char16_t* charset;
        UINT ansi;
        const char16_t* format;
        std::string bytes;
    } cases[] = {
        {u"UTF-8", 1252, u"d\u00e9 \u20ac", "d\xc3\xa9 \xe2\x82\xac"},
        {u"ISO-8859-1", 1252, u"d\u00e9 \u20ac", "d\xe9 \x80"}, // page 0: the ANSI code page
        {u"no-such-charset", 1252, u"d\u00e9", "d\xe9"},
        {u"Windows-1251", 1252, u"\u0416", "\xc6"},
        {u"", 1252, u"d\u00e9 \u0416", "d\xe9 ?"},       // a character 1252 lacks becomes "?"
        {u"", 949, u"\uc548\ub155", "\xbe\xc8\xb3\xe7"}, // double-byte: longer than its text
        {u"EUC-KR", 1252, u"\uc548\ub155", "\xbe\xc8\xb3\xe7"},
    };
    for (const auto& c : cases) {
        VmxSetAnsiCodePage(c.ansi);
        CVellumoExtension ext;
        ext.m_strCharset = c.charset;
        ext.m_strDateFormat = c.format;
        EXPECT_EQ(CopyFiles(ext), 1);
        const std::string expected = "define ('DATEFORMAT', '" + c.bytes + "');\r\n";
        EXPECT_NE(Page().find(expected), std::string::npos) << CString(c.charset).ToUtf8();
    }
}

TEST_F(Publish, AnUnwritablePageWithACharsetStopsWithOneMessage)
{
    fs::create_directory(m_folder + "zurozev.php"); // a folder where the page would go
    CVellumoExtension ext;
    ext.m_nMailEngine = 1;
    EXPECT_EQ(CopyFiles(ext), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              CString::FromUtf8("Failed to create file: " + m_folder + "zurozev.php: Is a directory"));
    EXPECT_EQ(m_messages[0].type & 0xF0, UINT(MB_ICONERROR));
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(fs::exists(m_folder + "js"));
}

TEST_F(Publish, AnUnwritablePageWithoutACharsetStillWritesTheRest)
{
    fs::create_directory(m_folder + "zurozev.php");
    CVellumoExtension ext;
    ext.m_strAdminPassword = u"not the default";
    ext.m_strCharset = u"";
    EXPECT_EQ(CopyFiles(ext), 1);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Files(), kScripts);
}

TEST_F(Publish, AdvancedCaptchaWritesItsScriptAndFont)
{
    const fs::path fonts = m_root / "fonts";
    fs::create_directories(fonts);
    WriteBytes(fonts / "dejavusans.ttf", "not really a font");
    WriteBytes(m_root / "fonts.txt", "Verdana (TrueType)=dejavusans.ttf\n");
    ::setenv("VMX_FONTS_FILE", (m_root / "fonts.txt").c_str(), 1);
    ::setenv("VMX_FONTS_DIR", fonts.c_str(), 1);

    CVellumoExtension ext;
    ext.m_strAdminPassword = u"not the default";
    ext.m_nCaptchaType = 2;
    EXPECT_EQ(CopyFiles(ext), 1);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Files(), With(kScripts, {"zurozev.php", "gb_captcha.php", "dejavusans.ttf"}));
    EXPECT_EQ(ReadBytes(m_folder + "dejavusans.ttf"), "not really a font");

    // A font row that names a path is refused before anything is written.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    WriteBytes(m_root / "fonts.txt", "Verdana (TrueType)=../../evil.ttf\n");
    EXPECT_EQ(CopyFiles(ext), 0);
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(Files().empty());

    ::unsetenv("VMX_FONTS_FILE");
    ::unsetenv("VMX_FONTS_DIR");
}

TEST_F(Publish, AnUnwritableCaptchaScriptStopsBeforeTheScripts)
{
    fs::create_directory(m_folder + "gb_captcha.php");
    CVellumoExtension ext;
    ext.m_nCaptchaType = 2;
    EXPECT_EQ(CopyFiles(ext), 0);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Files(), (std::set<std::string>{"zurozev.php"}));
}

TEST_F(Publish, ScriptNamesWithAFolderPartAreRefused)
{
    for (const char16_t* name : {u"../zurozev.php", u"sub/zurozev.php", u"..\\x.php", u"..", u""}) {
        m_messages.clear();
        CVellumoExtension ext;
        ext.m_strScriptName = name;
        EXPECT_EQ(CopyFiles(ext), 0) << CString(name).ToUtf8();
        EXPECT_EQ(m_messages.size(), 1u) << CString(name).ToUtf8();
        EXPECT_TRUE(Files().empty()) << CString(name).ToUtf8();
    }
    EXPECT_FALSE(fs::exists(m_root / "zurozev.php"));

    CVellumoExtension ext;
    ext.m_strScriptName = u"reviews page.php";
    EXPECT_EQ(CopyFiles(ext), 1);
    EXPECT_TRUE(fs::exists(m_folder + "reviews page.php"));
}

// The page writes its text store and ban list beside itself under this name: a folder part
// would put them anywhere the web server may write, and with no name every post would fail.
TEST_F(Publish, TextStoreNamesThatAreNoFileNameAreRefused)
{
    for (const char16_t* name : {u"../x.php", u"/tmp/x.php", u"data/reviews.php", u"..\\x.php", u"..", u".", u""}) {
        m_messages.clear();
        CVellumoExtension ext;
        ext.m_strDatabaseFile = name;
        EXPECT_EQ(CopyFiles(ext), 0) << CString(name).ToUtf8();
        ASSERT_EQ(m_messages.size(), 1u) << CString(name).ToUtf8();
        EXPECT_EQ(m_messages[0].text, CString(u"The review store is not a file name: ") + name);
        EXPECT_EQ(m_messages[0].type & 0xF0, UINT(MB_ICONERROR));
        EXPECT_TRUE(Files().empty()) << CString(name).ToUtf8();
    }

    // A MySQL page keeps no text store: the file name setting is not used, so not refused.
    m_messages.clear();
    CVellumoExtension ext;
    ext.m_nDatabaseType = 1;
    ext.m_strAdminPassword = u"not the default";
    ext.m_strDatabaseFile = u"../x.php";
    EXPECT_EQ(CopyFiles(ext), 1);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(Publish, OneWarningNamesAStoreServedAsTextAndADefaultOrEmptyPassword)
{
    const CString store = u"The review store \"reviews.txt\" does not end in \".php\": the web server may send it to "
                          u"anyone as plain text, visitors' IP addresses included.";
    const CString upperCaseStore = u"The review store \"Reviews.PHP\" does not end in \".php\": the web server may "
                                   u"send it to anyone as plain text, visitors' IP addresses included.";
    const CString password = u"The administrator password is still the default one: anyone who knows it can approve "
                             u"and delete reviews. Change it and publish again.";
    const CString noPassword = u"The administrator password is empty: nobody can log in to approve, delete or ban. "
                               u"Set one and publish again.";
    const struct {
        const char16_t* file;
        int database;
        const char16_t* password;
        CString expected; // empty: no message box at all
    } cases[] = {
        {u"reviewsdb.php", 0, u"s3cret", u""},
        // nginx's and Apache's usual PHP rules match ".php" in lower case only: the other is
        // sent as a plain file.
        {u"Reviews.PHP", 0, u"s3cret", upperCaseStore},
        {u"reviews.txt", 0, u"s3cret", store},
        {u"reviews.txt", 0, u"lumbrick", store + u"\n\n" + password},
        {u"reviews.txt", 1, u"s3cret", u""}, // MySQL: no file is kept
        {u"reviewsdb.php", 1, u"lumbrick", password},
        {u"reviewsdb.php", 0, u"Lumbrick", u""},
        {u"reviewsdb.php", 0, u"", noPassword},
        {u"reviews.txt", 1, u"", noPassword},
        {u"reviews.txt", 0, u"", store + u"\n\n" + noPassword},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        CVellumoExtension ext;
        ext.m_strDatabaseFile = c.file;
        ext.m_nDatabaseType = c.database;
        ext.m_strAdminPassword = c.password;
        const std::string what = CString(c.file).ToUtf8() + " / " + CString(c.password).ToUtf8();
        EXPECT_EQ(CopyFiles(ext), 1) << what;
        EXPECT_EQ(Files(), With(kScripts, {"zurozev.php"})) << what << ": a warning still publishes";
        if (c.expected.IsEmpty()) {
            EXPECT_TRUE(m_messages.empty()) << what;
            continue;
        }
        ASSERT_EQ(m_messages.size(), 1u) << what;
        EXPECT_EQ(m_messages[0].text, c.expected) << what;
        EXPECT_EQ(m_messages[0].type & 0xF0, UINT(MB_ICONWARNING)) << what;
    }
}

TEST_F(Publish, ALocalBackgroundImageIsCopiedBesideThePage)
{
    WriteBytes(m_root / "back.png", "PNG bytes");
    CVellumoExtension ext;
    ext.m_strBackgroundImage = CString::FromUtf8((m_root / "back.png").string());
    EXPECT_EQ(CopyFiles(ext), 1);
    EXPECT_EQ(ReadBytes(m_folder + "back.png"), "PNG bytes");

    for (const char16_t* address : {u"https://example.test/back.png", u"HTTP://example.test/b.png", u""}) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        ext.m_strBackgroundImage = address;
        EXPECT_EQ(CopyFiles(ext), 1);
        EXPECT_EQ(Files(), With(kScripts, {"zurozev.php"}));
    }
}

} // namespace
