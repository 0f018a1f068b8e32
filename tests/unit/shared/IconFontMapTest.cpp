// Icon rows, glyphs, families and font files over built-in tables and fixture library folders.
#include "IconFontMap.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using vmxtest::ScratchFolder;
using vmxtest::Utf8;
using vmxtest::Wide;

namespace {

std::vector<std::string> Rows(const CString& folder, const char16_t* library)
{
    CStringArray rows;
    BuildIconFontMap(folder, library, rows);
    std::vector<std::string> out;
    for (const CString& row : rows)
        out.push_back(Utf8(row));
    return out;
}

const char* kHomeMap = "{\"icons\": {\"e900\": {\"name\": \"home\"}}}";

// Library folders of the host's font-library folder, one per case of the lookup.
class IconLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_libraries.Write("Json Lib/home.json", kHomeMap);
        m_libraries.Write("Ijmap Lib/home.ijmap", kHomeMap);
        m_libraries.Write("Broken Lib/a.json", "{\"icons\": {\"e900\": {\"name\": \"home\"}");
        m_libraries.Write("Broken Lib/b.ijmap", kHomeMap);
        m_libraries.Write("Dir Lib/maps.json/inner.json", kHomeMap); // a folder that matches *.json
        m_libraries.Write("Dir Lib/home.ijmap", kHomeMap);
        m_libraries.Write("Two Maps/a.json", "{\"icons\": {\"e901\": {\"name\": \"first\"}}}");
        m_libraries.Write("Two Maps/b.json", "{\"icons\": {\"e902\": {\"name\": \"second\"}}}");
        m_libraries.Write("Upper Ext/HOME.JSON", kHomeMap);
        m_libraries.Write("No Icons/map.json", "{\"glyphs\": {\"e900\": {\"name\": \"home\"}}}");
        m_libraries.Write("Rich Lib/map.json",
                          "{\"ICONS\": {\"1f600\": {\"name\": \"smile\", \"tags\": [\"happy\", \"joy\"]},"
                          " \"0xe905\": {\"name\": \"R&amp;D\"}, \"A\": {\"name\": \"alpha\"}},"
                          " \"other\": {\"e906\": {\"name\": \"skipped\"}},"
                          " \"icons\": {\"e907\": {\"name\": \"again\"}}}");
        std::filesystem::create_directories(m_libraries.path() / "Empty Lib");
        m_libraries.Copy(vmxtest::MaterialIconsFont(), "Empty Lib");
    }

    CString Folder() const { return m_libraries.Folder(); }

    ScratchFolder m_libraries;
};

TEST_F(IconLibraries, BuiltInLibrariesListTheirTables)
{
    const auto fa = Rows(Folder(), u"Font Awesome");
    ASSERT_EQ(fa.size(), 636u);
    EXPECT_EQ(fa.front(), "500px|f26e");
    EXPECT_EQ(fa[1], "adjust|f042");
    EXPECT_EQ(fa.back(), "youtube-square|f166");

    const auto material = Rows(Folder(), u"Material Icons");
    ASSERT_EQ(material.size(), 932u);
    EXPECT_EQ(material.front(), "3d rotation|e84d");
    EXPECT_EQ(material.back(), "zoom out map|e56b");

    for (const char16_t* spelling : {u"glyphicons halflings", u"GLYPHICONS HALFLINGS", u"Glyphicons Halflings"}) {
        const auto glyphicons = Rows(Folder(), spelling);
        ASSERT_EQ(glyphicons.size(), 260u) << Utf8(spelling);
        EXPECT_EQ(glyphicons.front(), "002a|002a");
        EXPECT_EQ(glyphicons[2], "20ac|20ac");
        EXPECT_EQ(glyphicons.back(), "e260|e260");
    }
}

TEST_F(IconLibraries, InstalledLibrariesReadTheirFirstMap)
{
    const std::vector<std::string> home = {"home|e900"};
    const struct {
        const char16_t* library;
        std::vector<std::string> rows; // empty: the 94 ASCII rows
    } cases[] = {
        {u"Json Lib", home},
        {u"Ijmap Lib", home},
        {u"Upper Ext", home},
        {u"Two Maps", {"first|e901"}},
        {u"Rich Lib", {"smile|1f600", "happy|1f600", "joy|1f600", "R&D|0xe905", "alpha|A", "again|e907"}},
        {u"Broken Lib", {}}, // a broken *.json keeps the good *.ijmap from being tried
        {u"Dir Lib", {}},    // so does a folder that matches *.json
        {u"No Icons", {}},
        {u"Empty Lib", {}},
        {u"Missing Lib", {}},
        {u"font awesome", {}}, // built-in names match exactly: these are folder names
        {u"FontAwesome", {}},
        {u"material icons", {}},
    };
    for (const auto& c : cases) {
        const auto rows = Rows(Folder(), c.library);
        if (!c.rows.empty()) {
            EXPECT_EQ(rows, c.rows) << Utf8(c.library);
            continue;
        }
        ASSERT_EQ(rows.size(), 94u) << Utf8(c.library);
        EXPECT_EQ(rows.front(), "a|a");
        EXPECT_EQ(rows[26], "A|A");
        EXPECT_EQ(rows[52], "1|1");
        EXPECT_EQ(rows[61], "0|0");
        EXPECT_EQ(rows[62], "`|`");
        EXPECT_EQ(rows[67], "\\|\\");
        EXPECT_EQ(rows[88], "|||");
        EXPECT_EQ(rows.back(), "?|?");
    }
    // Without a font-library folder only the built-in libraries answer.
    EXPECT_EQ(Rows(CString(), u"Json Lib").size(), 94u);
    EXPECT_EQ(Rows(CString(), u"Font Awesome").size(), 636u);
}

TEST_F(IconLibraries, GlyphsComeFromTheRowsAndStayCached)
{
    CMapStringToString cache;
    const struct {
        const char16_t* library;
        const char16_t* icon;
        const char16_t* glyph;
    } cases[] = {
        {u"Json Lib", u"HOME", u"\xE900"},  // icon names match without regard to case
        {u"Rich Lib", u"smile", u"\xF600"}, // 1f600 keeps its low 16 bits
        {u"Rich Lib", u"joy", u"\xF600"},
        {u"Rich Lib", u"r&d", u"\xE905"}, // "0x" accepted before the digits
        {u"Rich Lib", u"alpha", u"A"},    // a one-character code is the glyph itself
        {u"Rich Lib", u"nothing", u""},
        {u"Empty Lib", u"a", u"a"},
        {u"Empty Lib", u"|", u""},
        {u"Font Awesome", u"STAR", u"\xF005"},
        {u"Material Icons", u"Star Border", u"\xE83A"},
        {u"glyphicons halflings", u"E006", u"\xE006"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupIconFontGlyph(Folder(), cache, c.library, c.icon), c.glyph)
            << Utf8(c.library) << " / " << Utf8(c.icon);
    CString cached;
    EXPECT_TRUE(cache.Lookup(u"Json Lib|HOME", cached));
    EXPECT_EQ(cached, u"\xE900");
    EXPECT_FALSE(cache.Lookup(u"Rich Lib|nothing", cached)); // misses are not cached
    EXPECT_FALSE(cache.Lookup(u"Empty Lib||", cached));

    // Another letter case is another entry; a cached glyph no longer needs the map.
    EXPECT_EQ(LookupIconFontGlyph(Folder(), cache, u"Json Lib", u"home"), u"\xE900");
    EXPECT_TRUE(cache.Lookup(u"Json Lib|home", cached));
    std::filesystem::remove(m_libraries.path() / "Json Lib/home.json");
    EXPECT_EQ(LookupIconFontGlyph(Folder(), cache, u"Json Lib", u"HOME"), u"\xE900");
    EXPECT_EQ(LookupIconFontGlyph(Folder(), cache, u"Json Lib", u"Home"), u"");
}

TEST_F(IconLibraries, FontFilesAndFamilies)
{
    m_libraries.Write("Dir Font/folder.ttf/x", "");
    EXPECT_EQ(FindIconFontFile(Folder(), u"Empty Lib"), Folder() + u"Empty Lib/MaterialIcons-Regular.ttf");
    EXPECT_EQ(FindIconFontFile(Folder(), u"Json Lib"), u"");
    EXPECT_EQ(FindIconFontFile(Folder(), u"Dir Font"), u"");
    EXPECT_EQ(FindIconFontFile(CString(), u"Empty Lib"), u"");

    m_libraries.Copy(vmxtest::GlyphiconsFont(), "open iconic");
    m_libraries.Write("Not A Font/fake.ttf", "not a font");
    const struct {
        const char16_t* library;
        const char* family;
    } cases[] = {
        {u"Font Awesome", "FontAwesome"},
        {u"Open Iconic", "Icons iconic"},
        {u"Glyphicons Halflings", "GLYPHICONS Halflings"},
        {u"open iconic", "GLYPHICONS Halflings Regular"}, // the font file's own description
        {u"Empty Lib", "Material Icons"},
        {u"Json Lib", "Json Lib"},     // no TrueType file
        {u"Not A Font", "Not A Font"}, // the query fails
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(IconFontFamilyName(Folder(), c.library)), c.family) << Utf8(c.library);

    EXPECT_EQ(FontAwesomeFilePath(u"/fonts/"), u"/fonts/fontawesome-webfont.ttf");
    EXPECT_EQ(FontAwesomeFilePath(u""), u"fontawesome-webfont.ttf");
    EXPECT_TRUE(IsFontAwesome(u"Font Awesome"));
    EXPECT_TRUE(IsFontAwesome(u"FontAwesome"));
    EXPECT_FALSE(IsFontAwesome(u"font awesome"));
    EXPECT_TRUE(IsMaterialIcons(u"Material Icons"));
    EXPECT_FALSE(IsMaterialIcons(u"MaterialIcons"));
}

} // namespace
