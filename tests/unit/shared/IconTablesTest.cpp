// The built-in icon-font tables and their direct lookups.
#include "IconTables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Linear search with exact comparison, giving the index of the first match or -1. The tests need
// the index and not just a yes or no, because they compare the order of rows as well as their
// codes.
int FontAwesomeRow(std::u16string_view name)
{
    for (int i = 0; i < kFontAwesomeIconCount; ++i)
        if (name == g_fontAwesomeIcons[i].name)
            return i;
    return -1;
}

// The same search over the Material Icons rows. Callers that go on to index the table must rule
// out -1 first.
int MaterialRow(std::u16string_view name)
{
    for (int i = 0; i < kMaterialIconCount; ++i)
        if (name == g_materialIcons[i].name)
            return i;
    return -1;
}

// Builds the expected glyphicons list by rule, so the real table is compared with something other
// than a copy of itself. The length works out as 7 leading codes, plus 260 numbered ones, less the
// 14 left out, plus 7 extras, which is 260 again.
std::vector<WORD> ExpectedGlyphiconsCodes()
{
    std::vector<WORD> codes = {0x2A, 0x2B, 0x20AC, 0x2212, 0x2601, 0x2709, 0x270F};
    // Numbers in the run from E001 to E260 that must not appear in the result.
    const std::set<WORD> left = {0xE004, 0xE061, 0xE098, 0xE099, 0xE100, 0xE147, 0xE196,
                                 0xE207, 0xE208, 0xE217, 0xE220, 0xE222, 0xE228, 0xE229};
    // Codes that follow directly behind a numbered one. A key here must not also stand in the set
    // above, because the loop skips those codes before it looks for followers.
    const std::map<WORD, std::vector<WORD>> after = {
        {0xE216, {0x26FA}}, {0xE219, {0xF8FF}}, {0xE221, {0x231B}}, {0xE227, {0xA5, 0xA5, 0x20BD, 0x20BD}}};
    // For n = 98 the digits 0, 9 and 8 give 0xE098, which is skipped; for n = 227 they give
    // 0xE227, which is kept and has followers.
    for (int n = 1; n <= 260; ++n) {
        // "E" followed by n in three decimal digits, read as hexadecimal.
        const WORD code = WORD(0xE000 + (n / 100) * 0x100 + (n / 10 % 10) * 0x10 + n % 10);
        if (left.count(code))
            continue;
        // The numbered code goes in before its followers, so 0xE227 yields E227, A5, A5, 20BD,
        // 20BD. Order and repeats both matter, hence a vector and not a set.
        codes.push_back(code);
        if (auto it = after.find(code); it != after.end())
            codes.insert(codes.end(), it->second.begin(), it->second.end());
    }
    return codes;
}

TEST(IconTables, HoldTheRowsTheIconListsShow)
{
    // Font Awesome: 636 unique names over 633 code points of U+F000..U+F2B4.
    ASSERT_EQ(GetFontAwesomeIconCount(), 636);
    std::set<std::u16string> names;
    // Groups the names by code, so that shared codes and gaps can both be read from it further
    // down.
    std::map<WORD, std::set<std::u16string>> byCode;
    for (const FontAwesomeIcon& icon : g_fontAwesomeIcons) {
        // insert reports false in second when the name is already there, which makes a repeated
        // name fail and prints it.
        EXPECT_TRUE(names.insert(icon.name).second) << vmxtest::Utf8(icon.name);
        EXPECT_GE(icon.code, 0xF000);
        EXPECT_LE(icon.code, 0xF2B4);
        byCode[icon.code].insert(icon.name);
    }
    // Three codes carry two names apiece, so 636 names make 633 codes.
    EXPECT_EQ(byCode.size(), 633u);
    // The gaps in the range. U+F000 to U+F2B4 spans 0x2B5 = 693 code points, and 693 - 633 leaves
    // these 60.
    const std::set<WORD> unused = {0xF00F, 0xF01F, 0xF020, 0xF03F, 0xF04F, 0xF05F, 0xF06F, 0xF07F, 0xF08F, 0xF09F,
                                   0xF0AF, 0xF0B3, 0xF0B4, 0xF0B5, 0xF0B6, 0xF0B7, 0xF0B8, 0xF0B9, 0xF0BA, 0xF0BB,
                                   0xF0BC, 0xF0BD, 0xF0BE, 0xF0BF, 0xF0CF, 0xF0DF, 0xF0EF, 0xF0FF, 0xF10F, 0xF116,
                                   0xF117, 0xF11F, 0xF12F, 0xF13F, 0xF14F, 0xF15F, 0xF16F, 0xF17F, 0xF18F, 0xF19F,
                                   0xF1AF, 0xF1BF, 0xF1CF, 0xF1DF, 0xF1EF, 0xF1FF, 0xF20F, 0xF21F, 0xF220, 0xF22D,
                                   0xF22E, 0xF22F, 0xF23F, 0xF24F, 0xF25F, 0xF26F, 0xF27F, 0xF28F, 0xF29F, 0xF2AF};
    ASSERT_EQ(unused.size(), 60u);
    std::set<WORD> missing;
    // Collects the gaps and compares them as a whole set, so a code that vanishes from the table
    // fails the test, and so does one that newly fills a gap.
    for (unsigned code = 0xF000; code <= 0xF2B4; ++code)
        if (!byCode.count(WORD(code)))
            missing.insert(WORD(code));
    EXPECT_EQ(missing, unused);
    // Keeps the codes with more than one name. Comparing the complete map also catches an
    // unexpected fourth pair.
    std::map<WORD, std::set<std::u16string>> doubled;
    for (const auto& [code, onCode] : byCode)
        if (onCode.size() > 1)
            doubled[code] = onCode;
    const std::map<WORD, std::set<std::u16string>> expectedDoubles = {{0xF09A, {u"facebook", u"facebook-f"}},
                                                                      {0xF156, {u"inr", u"rupee"}},
                                                                      {0xF1DB, {u"circle-thin", u"genderless"}}};
    EXPECT_EQ(doubled, expectedDoubles);
    // One name per code point otherwise: the font's other names are not rows.
    for (const char16_t* alias : {u"cog", u"pencil-square-o", u"jpy", u"cny", u"rmb", u"navicon", u"reorder", u"close",
                                  u"remove", u"fa", u"drivers-license"})
        EXPECT_EQ(FontAwesomeRow(alias), -1) << vmxtest::Utf8(alias);
    // Names that are easy to mix up, such as star-half and star-half-o, whose codes lie far apart.
    const std::pair<const char16_t*, WORD> telling[] = {
        {u"glass", 0xF000},     {u"angle-double-left", 0xF100},
        {u"star", 0xF005},      {u"star-o", 0xF006},
        {u"star-half", 0xF089}, {u"star-half-o", 0xF123},
        {u"gear", 0xF013},      {u"edit", 0xF044},
        {u"yen", 0xF157},       {u"bars", 0xF0C9},
        {u"times", 0xF00D},     {u"font-awesome", 0xF2B4},
    };
    for (const auto& [name, code] : telling) {
        const int row = FontAwesomeRow(name);
        // Must be an ASSERT: with -1 the next line would read in front of the table.
        ASSERT_GE(row, 0) << vmxtest::Utf8(name);
        EXPECT_EQ(g_fontAwesomeIcons[row].code, code) << vmxtest::Utf8(name);
    }
    EXPECT_EQ(std::u16string(g_fontAwesomeIcons[0].name), u"500px");
    EXPECT_EQ(g_fontAwesomeIcons[0].code, 0xF26E);
    EXPECT_EQ(std::u16string(g_fontAwesomeIcons[635].name), u"youtube-square");
    EXPECT_EQ(g_fontAwesomeIcons[635].code, 0xF166);
    // The order departs from sorting where the icon lists do.
    const int fonticons = FontAwesomeRow(u"fonticons");
    // Sorted by character, font-awesome would come before fonticons, since the hyphen is below the
    // letters. The rows are required to run fonticons, forumbee, font-awesome instead.
    EXPECT_EQ(FontAwesomeRow(u"forumbee"), fonticons + 1);
    EXPECT_EQ(FontAwesomeRow(u"font-awesome"), fonticons + 2);
    // Sorting would put hourglass-end before hourglass-start, and refresh before registered. Code
    // that searches this table by halving would therefore miss rows.
    EXPECT_EQ(FontAwesomeRow(u"hourglass-end"), FontAwesomeRow(u"hourglass-start") + 2);
    EXPECT_EQ(FontAwesomeRow(u"refresh"), FontAwesomeRow(u"registered") + 1);

    // Material Icons: 932 names with blanks for underscores, in UTF-16 code-unit order.
    ASSERT_EQ(GetMaterialIconCount(), 932);
    for (int i = 0; i < kMaterialIconCount; ++i) {
        const MaterialIcon& icon = g_materialIcons[i];
        EXPECT_EQ(std::u16string_view(icon.name).find(u'_'), std::u16string_view::npos);
        EXPECT_GE(icon.code, 0xE000);
        EXPECT_LE(icon.code, 0xEB4C);
        EXPECT_GE(icon.category, 0);
        EXPECT_LE(icon.category, 15);
        // The first row has no predecessor. Strictly less also rules out two rows with the same
        // name.
        if (i > 0) {
            EXPECT_LT(std::u16string_view(g_materialIcons[i - 1].name), std::u16string_view(icon.name));
        }
    }
    EXPECT_EQ(std::u16string(g_materialIcons[0].name), u"3d rotation");
    EXPECT_EQ(g_materialIcons[0].code, 0xE84D);
    EXPECT_EQ(std::u16string(g_materialIcons[931].name), u"zoom out map");
    EXPECT_EQ(g_materialIcons[931].code, 0xE56B);
    // Codes do not follow the name order: star border sorts before star half but has the higher
    // code.
    const std::pair<const char16_t*, WORD> material[] = {
        {u"error", 0xE000},       {u"home", 0xE88A},      {u"star", 0xE838},
        {u"star border", 0xE83A}, {u"star half", 0xE839}, {u"spa", 0xEB4C},
    };
    for (const auto& [name, code] : material) {
        const int row = MaterialRow(name);
        ASSERT_GE(row, 0) << vmxtest::Utf8(name);
        EXPECT_EQ(g_materialIcons[row].code, code) << vmxtest::Utf8(name);
    }
    // A name that is the beginning of another sorts first, so the singular precedes the plural.
    EXPECT_LT(MaterialRow(u"access alarm"), MaterialRow(u"access alarms"));
    EXPECT_LT(MaterialRow(u"access alarms"), MaterialRow(u"access time"));

    // glyphicons halflings: 260 code points in the font's order.
    const std::vector<WORD> glyphicons(g_glyphiconsCodes, g_glyphiconsCodes + kGlyphiconsCodeCount);
    // Vector equality covers length, order and repeats together; the checks below spell out the
    // ends and the doubled codes.
    EXPECT_EQ(glyphicons, ExpectedGlyphiconsCodes());
    EXPECT_EQ(glyphicons.front(), 0x002A);
    EXPECT_EQ(glyphicons.back(), 0xE260);
    EXPECT_EQ(std::count(glyphicons.begin(), glyphicons.end(), 0x00A5), 2);
    EXPECT_EQ(std::count(glyphicons.begin(), glyphicons.end(), 0x20BD), 2);

    // Library display names to font families.
    ASSERT_EQ(kIconFontFamilyCount, 21);
    EXPECT_EQ(std::u16string(g_iconFontFamilies[0].library), u"Font Awesome");
    EXPECT_EQ(std::u16string(g_iconFontFamilies[0].family), u"FontAwesome");
    EXPECT_EQ(std::u16string(g_iconFontFamilies[9].library), u"Glyphicons Halflings");
    EXPECT_EQ(std::u16string(g_iconFontFamilies[9].family), u"GLYPHICONS Halflings");
    EXPECT_EQ(std::u16string(g_iconFontFamilies[20].library), u"Open Iconic");
    EXPECT_EQ(std::u16string(g_iconFontFamilies[20].family), u"Icons iconic");
    // Library names must be unique, while repeated font families would pass.
    std::set<std::u16string> libraries;
    for (const IconFontFamily& row : g_iconFontFamilies)
        EXPECT_TRUE(libraries.insert(row.library).second);
}

// Code points of the tables that a font file has no glyph for.
template <typename Codes> std::vector<unsigned> MissingFromFont(const std::string& file, const Codes& codes)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<unsigned> missing;
    // The order matters: the face can be opened only with an initialised library, and || stops at
    // the first failure.
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        ADD_FAILURE() << "cannot read " << file;
        // A placeholder entry keeps the result from being empty, so an unreadable font cannot look
        // like one that has every glyph.
        missing.push_back(0);
    } else {
        // FreeType selects a Unicode character map when it opens a face, and glyph index 0 means
        // the map has no entry for the code.
        for (unsigned code : codes)
            if (FT_Get_Char_Index(face, code) == 0)
                missing.push_back(code);
        // The face belongs to the library, so it is released first.
        FT_Done_Face(face);
    }
    // Reached on both paths, because a library that was initialised must be released even when the
    // face did not open.
    FT_Done_FreeType(library);
    return missing;
}

TEST(IconTables, EveryCodeHasAGlyphInItsFont)
{
    // Widened copies of the code columns. Comparing the missing codes with an empty vector makes a
    // failure print which ones they are.
    std::vector<unsigned> fa, material, glyphicons;
    for (const FontAwesomeIcon& icon : g_fontAwesomeIcons)
        fa.push_back(icon.code);
    for (const MaterialIcon& icon : g_materialIcons)
        material.push_back(icon.code);
    for (WORD code : g_glyphiconsCodes)
        glyphicons.push_back(code);
    EXPECT_EQ(MissingFromFont(vmxtest::FontAwesomeFont().string(), fa), std::vector<unsigned>());
    EXPECT_EQ(MissingFromFont(vmxtest::MaterialIconsFont().string(), material), std::vector<unsigned>());
    EXPECT_EQ(MissingFromFont(vmxtest::GlyphiconsFont().string(), glyphicons), std::vector<unsigned>());
}

TEST(IconTables, LookUpNamesExactly)
{
    // Case, blanks and aliases all count: a name that is not exactly a row gives an empty text.
    // Names that share a code give the same glyph.
    const struct {
        const char16_t* name;
        const char16_t* glyph;
    } fontAwesome[] = {
        {u"star", u"\xF005"},
        {u"Star", u""},
        {u"cog", u""},
        {u"gear", u"\xF013"},
        {u"", u""},
        {u"genderless", u"\xF1DB"},
        {u"circle-thin", u"\xF1DB"},
        {u"facebook-f", u"\xF09A"},
        {u" star", u""},
    };
    for (const auto& c : fontAwesome)
        EXPECT_EQ(GetFontAwesomeGlyph(c.name), c.glyph) << vmxtest::Utf8(c.name);
    // U+F22D is one of the gaps listed in the table test, so no row may produce it.
    for (const FontAwesomeIcon& icon : g_fontAwesomeIcons)
        EXPECT_NE(GetFontAwesomeGlyph(icon.name), u"\xF22D");

    // Unlike the Font Awesome lookup, an unknown name here gives 0xE88A, the code of home. An
    // underscore or a second blank is enough to miss the row.
    const struct {
        const char16_t* name;
        WORD code;
    } materialCodes[] = {
        {u"star border", 0xE83A}, {u"star_border", 0xE88A}, {u"", 0xE88A},
        {u"Star", 0xE88A},        {u"star", 0xE838},        {u"star  border", 0xE88A},
    };
    for (const auto& c : materialCodes) {
        EXPECT_EQ(GetMaterialIconCode(c.name), c.code) << vmxtest::Utf8(c.name);
        // The glyph is the code as a one-character text, so unknown names show the home icon here
        // too.
        EXPECT_EQ(GetMaterialIconGlyph(c.name), CString(char16_t(c.code))) << vmxtest::Utf8(c.name);
    }
}

} // namespace
