#include "Helpers.h"
#include "ReviewHelpers.h"
#include "VellumoExtension.h"

#include "core/Module.h"
#include "core/Shell.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string Fixture(const char* name)
{
    return ReadFile(std::string(VMX_SOURCE_DIR "/tests/unit/zurozev/fixtures/") + name);
}

TEST(CreateDirectoryPathTest, CreatesEveryLevelAndReportsTheLast)
{
    TempDir dir;
    struct Case {
        std::string path;
        BOOL result;
        const char* made;
    } cases[] = {
        {dir / "a/b", TRUE, "a/b"},
        {dir / "a/b", FALSE, "a/b"},
        {dir / "c/d/", FALSE, "c/d"},
        {dir / "a/b/c/d/e", TRUE, "a/b/c/d/e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateDirectoryPath(CString::FromUtf8(c.path)), c.result) << c.path;
        EXPECT_TRUE(std::filesystem::is_directory(dir / c.made)) << c.path;
    }
    EXPECT_FALSE(CreateDirectoryPath(u""));
    WriteFile(dir / "file", "x");
    EXPECT_FALSE(CreateDirectoryPath(CString::FromUtf8(dir / "file/sub"))) << "a file stands in the way";
}

TEST(ExtractResourceToFileTest, WritesTheResourceByteForByte)
{
    TempDir dir;
    struct Case {
        const char16_t* name;
        const char16_t* type;
        const char* fixture;
        std::string folder;
        std::string written;
    } cases[] = {
        {u"script.js", u"JS", "script.js", dir.path(), "script.js"},
        {u"Mailer.php", u"php", "Mailer.php", dir.path() + "/", "Mailer.php"},
        {u"MAILER.PHP", u"PHP", "Mailer.php", dir.path() + "//", "MAILER.PHP"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ExtractResourceToFile(c.name, c.type, CString::FromUtf8(c.folder))) << U8(c.name);
        EXPECT_EQ(ReadFile(dir / c.written), Fixture(c.fixture)) << U8(c.name);
    }
    WriteFile(dir / "script.js", "an older, longer file that is replaced whole");
    EXPECT_TRUE(ExtractResourceToFile(u"script.js", u"JS", dir.Wide()));
    EXPECT_EQ(ReadFile(dir / "script.js"), Fixture("script.js"));
}

TEST(ExtractResourceToFileTest, MissingResourcesAndUnwritableFolders)
{
    TempDir dir;
    EXPECT_TRUE(ExtractResourceToFile(u"missing.js", u"JS", dir.Wide())) << "nothing to write counts as done";
    EXPECT_TRUE(ExtractResourceToFile(u"script.js", u"PHP", dir.Wide())) << "a name under another type is missing";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_FALSE(ExtractResourceToFile(u"script.js", u"JS", dir.Wide("no/such/folder")));
    std::filesystem::create_directory(dir / "script.js");
    EXPECT_FALSE(ExtractResourceToFile(u"script.js", u"JS", dir.Wide())) << "a folder stands in the way";
}

TEST(GetSpecialFolderTest, FontsFolderAndUnknownFolders)
{
    TempDir dir;
    ScopedEnv file("VMX_FONTS_FILE", dir / "fonts.txt");
    ScopedEnv folder("VMX_FONTS_DIR", dir / "fonts");
    std::filesystem::create_directory(dir / "fonts");
    WriteFile(dir / "fonts.txt", "Verdana (TrueType)=verdana.ttf\n");
    CString out = u"unchanged";
    EXPECT_TRUE(GetSpecialFolder(out, CSIDL_FONTS));
    EXPECT_EQ(out, dir.Wide("fonts"));
    out = u"unchanged";
    EXPECT_FALSE(GetSpecialFolder(out, 0x0005));
    EXPECT_EQ(out, CString(u"unchanged"));
}

TEST(OpenHelpFileTest, AsksTheShellToOpenTheManualBesideTheModule)
{
    std::vector<VmxShellRequest> seen;
    VmxShellSink old = VmxSetShellSink([&](const VmxShellRequest& r) {
        seen.push_back(r);
        return FALSE; // no viewer: nothing is reported
    });
    OpenHelpFile();
    VmxSetShellSink(old);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].verb, CString(u"open"));
    // This program is the plug-in's module here; its name has no plug-in extension to replace.
    EXPECT_EQ(seen[0].file, VmxModuleFileName(GetExtensionInstance()));
    EXPECT_TRUE(seen[0].parameters.IsEmpty());
    EXPECT_TRUE(seen[0].directory.IsEmpty());
    EXPECT_EQ(seen[0].show, SW_SHOWNORMAL);
}

class FontFileNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(dir / "fonts");
        WriteFile(dir / "fonts.txt", "Arial (TrueType)=ARIAL.TTF\n"
                                     "DejaVu Sans (TrueType)=DejaVuSans.ttf\n"
                                     "DejaVu Sans Bold (TrueType)=DejaVuSans-Bold.ttf\n"
                                     "Verdana (TrueType)=verdana.ttf\n"
                                     "Very Long Data (TrueType)=" +
                                         std::string(140, 'x') +
                                         ".ttf\n"
                                         "Zeta (TrueType)=zeta.ttf\n");
    }
    TempDir dir;
    ScopedEnv file{"VMX_FONTS_FILE", dir / "fonts.txt"};
    ScopedEnv folder{"VMX_FONTS_DIR", dir / "fonts"};
};

TEST_F(FontFileNameTest, FirstValueThatBeginsWithTheFaceWinsInLowerCase)
{
    struct Case {
        const char16_t* face;
        const char16_t* file;
    } cases[] = {
        {u"Verdana", u"verdana.ttf"},
        {u"arial", u"arial.ttf"},
        {u"DejaVu Sans", u"dejavusans.ttf"},
        {u"DejaVu Sans Bold", u"dejavusans-bold.ttf"},
        {u"", u"arial.ttf"},
        {u"Tahoma", u"verdana.ttf"},
        {u"Arial (TrueType) and more", u"verdana.ttf"},
        // Data that does not fit 260 bytes ends the enumeration before Zeta is reached.
        {u"Zeta", u"verdana.ttf"},
    };
    for (const Case& c : cases) {
        CVellumoExtension o;
        o.m_strCaptchaFont = c.face;
        EXPECT_EQ(o.GetFontFileName(), CString(c.file)) << U8(c.face);
    }
}

TEST_F(FontFileNameTest, AKeyThatCannotBeOpenedLeavesVerdana)
{
    ScopedEnv badFile("VMX_FONTS_FILE", "/proc/vmx-no-such-folder/fonts.txt");
    CVellumoExtension o;
    o.m_strCaptchaFont = u"Arial";
    EXPECT_EQ(o.GetFontFileName(), CString(u"verdana.ttf"));
}

} // namespace
