/*
 * Fixes the values a new CVellumoExtension starts with and which of them SetDefaults puts back.
 * The rest checks the small members through which a host hands over folders, breakpoints and a
 * position or asks for sizes and fonts, and the rounding of the dpi helpers.
 * SlotsFollowTheSettings works on one object from top to bottom, so its steps build on each other
 * and their order matters.
 */
#include "SummaryText.h"
#include "VellumoExtension.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(VerdictaObject, NewObjectHoldsTheDefaults)
{
    CVellumoExtension e;
    // The values are widened to long long so that numbers, colours, flags and counts fit one
    // table. Colours are COLORREFs with red in the lowest byte: 0xA3731C is red 1C, green 73, blue
    // A3, which the style sheet writes as #1C73A3.
    struct IntCase {
        const char* name;
        long long value, expected;
    } ints[] = {
        {"m_nID", e.m_nID, 0},
        {"m_crIcon", e.m_crIcon, 0xECECEC},
        {"m_crIconActive", e.m_crIconActive, 0x33C7FE},
        {"m_nIconMargin", e.m_nIconMargin, 10},
        {"m_crText", e.m_crText, 0xA3731C},
        {"m_nFontSize", e.m_nFontSize, 10},
        {"m_bBold", e.m_bBold, FALSE},
        {"m_bItalic", e.m_bItalic, FALSE},
        {"m_nIconSize", e.m_nIconSize, 24},
        {"m_nAlign", e.m_nAlign, 0},
        {"m_nPadding", e.m_nPadding, 0},
        {"m_nHorzSpacing", e.m_nHorzSpacing, 10},
        {"m_nRowSpacing", e.m_nRowSpacing, 4},
        {"m_nBarHeight", e.m_nBarHeight, 25},
        {"m_nDatabaseType", e.m_nDatabaseType, 0},
        {"m_nDisplayMode", e.m_nDisplayMode, 1},
        {"m_nCurrentBreakpoint", e.m_nCurrentBreakpoint, -1},
        {"m_bNoFontLibrary", e.m_bNoFontLibrary, FALSE},
        {"m_rect.right", e.m_rect.right, 0},
        {"publish rows", e.m_arrPublishFolders.GetSize(), 0},
        {"breakpoint pairs", e.m_mapBreakpointData.GetCount(), 0},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(c.value, c.expected) << c.name;
    struct TextCase {
        const char* name;
        CString value;
        const char16_t* expected;
    } texts[] = {
        {"m_strStarsText", e.m_strStarsText, u"stars"},
        {"m_strStarText", e.m_strStarText, u"star"},
        {"m_strIcon", e.m_strIcon, u"star"},
        {"m_strFontName", e.m_strFontName, u"Arial"},
        {"m_strMySqlTable", e.m_strMySqlTable, u"ZUROZEV"},
        {"m_strDatabaseFile", e.m_strDatabaseFile, u""},
        {"m_strMySqlServer", e.m_strMySqlServer, u""},
        {"m_strResultsScript", e.m_strResultsScript, u"get-results.php"},
        {"m_strIconLibrary", e.m_strIconLibrary, u"Font Awesome"},
        {"m_strRootFolder", e.m_strRootFolder, u""},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(VerdictaObject, SetDefaultsLeavesConnectionAndHostValuesAlone)
{
    // Each member first gets a value other than its default, so both outcomes can be told apart.
    // The first five have to survive SetDefaults. The icon size and the table name have to go
    // back, although the name is used together with the MySQL values that stay.
    CVellumoExtension e;
    e.m_strDatabaseFile = u"reviews.php";
    e.m_strMySqlPassword = u"secret";
    e.m_nID = 3;
    e.m_strRootFolder = u"/root/";
    e.m_nCurrentBreakpoint = 2;
    e.m_nIconSize = 99;
    e.m_strMySqlTable = u"T";
    e.SetDefaults();
    EXPECT_EQ(e.m_strDatabaseFile, u"reviews.php");
    EXPECT_EQ(e.m_strMySqlPassword, u"secret");
    EXPECT_EQ(e.m_nID, 3);
    EXPECT_EQ(e.m_strRootFolder, u"/root/");
    EXPECT_EQ(e.m_nCurrentBreakpoint, 2);
    EXPECT_EQ(e.m_nIconSize, 24);
    EXPECT_EQ(e.m_strMySqlTable, u"ZUROZEV");
}

TEST(VerdictaObject, SlotsFollowTheSettings)
{
    CVellumoExtension e;
    // Of these modes only 1 is translated, to 3; the others come back as they were set.
    for (auto [mode, expected] : {std::pair{1, 3}, {0, 0}, {2, 2}, {3, 3}}) {
        e.m_nDisplayMode = mode;
        EXPECT_EQ(e.GetDisplayMode(), expected) << mode;
    }
    for (int size : {24, 40, 0}) {
        e.m_nIconSize = size;
        // Starting at -1 makes an output that was never written show up, even for the icon size 0.
        int w = -1, h = -1;
        e.GetMinimumSize(w, h);
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }

    // The root folder of a new object is empty, so the argument is returned. This has to run
    // before SetRootFolder, after which the argument no longer counts.
    EXPECT_EQ(e.GetPublishRoot(u"/fallback/"), u"/fallback/");
    e.SetRootFolder(u"/root/");
    EXPECT_EQ(e.GetPublishRoot(u"/fallback/"), u"/root/");
    e.SetSharedFolder(u"/shared/");
    EXPECT_EQ(e.GetSharedFolder(), u"/shared/");

    // The first argument becomes the current breakpoint even though the object holds no breakpoint
    // data yet.
    e.LoadBreakpointData(2, 7);
    EXPECT_EQ(e.m_nCurrentBreakpoint, 2);

    CStringArray rows;
    rows.Add(u"png|Images");
    // The old row is put there to show that SetPublishFolders replaces the list and does not
    // append to it.
    e.m_arrPublishFolders.Add(u"old|x");
    e.SetPublishFolders(rows);
    ASSERT_EQ(e.m_arrPublishFolders.GetSize(), 1);
    // The file's extension is matched without regard to case, PNG against png, and the folder name
    // is returned in lower case.
    EXPECT_EQ(e.GetPublishSubFolder(u"a.PNG"), u"images");

    RECT r{1, 2, 3, 4};
    e.Move(&r);
    EXPECT_EQ(e.m_rect.bottom, 4);
    e.SetFontLibraryFolder(u"/libs/", u"/fa/");
    EXPECT_EQ(e.m_strFontLibraryFolder, u"/libs/");
    EXPECT_EQ(e.m_strFontAwesomeFolder, u"/fa/");
    EXPECT_EQ(e.GetFontLibrary(), u"Font Awesome");
    // The flag overrules the library name, which itself stays set.
    e.m_bNoFontLibrary = TRUE;
    EXPECT_EQ(e.GetFontLibrary(), u"");

    TempDir folder;
    // The flag from above is still TRUE here. The call has to report success and leave the new
    // folder empty.
    EXPECT_EQ(e.CopyFiles(folder.Wide().GetString(), u""), TRUE);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(VerdictaObject, IncludeFontsAddsTheFaceOnceCaseSensitively)
{
    // A new face goes to the end and the existing order stays. The last case shows that "arial"
    // does not count as "Arial", so both end up in the list.
    struct Case {
        std::vector<const char16_t*> before;
        std::vector<const char16_t*> after;
    } cases[] = {
        {{}, {u"Arial"}},
        {{u"Verdana", u"Arial"}, {u"Verdana", u"Arial"}},
        {{u"arial"}, {u"arial", u"Arial"}},
    };
    for (const Case& c : cases) {
        CVellumoExtension e;
        CStringArray fonts;
        for (auto f : c.before)
            fonts.Add(f);
        e.IncludeFonts(fonts);
        // A wrong count has to end the test here, because the loop below indexes both lists.
        ASSERT_EQ(fonts.GetSize(), int(c.after.size()));
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(fonts[int(i)], c.after[i]);
    }
    CStringArray fonts;
    AddFontName(fonts, u"");
    EXPECT_EQ(fonts.GetSize(), 1) << "an empty face is added like any other";
}

TEST(VerdictaObject, ScaleTo96DpiRoundsLikeMulDiv)
{
    // The heights are negative em sizes, and the result is height x 96 / dpi. For -25 at 192 that
    // is exactly -12.5, which rounds away from zero to -13. A dpi of 0 gives -1, the value MulDiv
    // returns for a divisor of 0.
    struct Case {
        int height, dpi, expected;
    } cases[] = {{-13, 96, -13}, {-17, 120, -14}, {-20, 144, -13}, {-25, 192, -13}, {-13, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaleTo96Dpi(c.height, c.dpi), c.expected) << c.height << " at " << c.dpi;
    EXPECT_EQ(MulDiv(10, 96, 72), 13);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2) << "halves go away from zero";
}

} // namespace
