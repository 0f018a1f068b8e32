// EnumFontsW over the machine's fonts: one call per family, with its type, until told to stop;
// and the desktop's own faces (Tahoma, Arial, Verdana), listed and drawn by the face that stands
// in for each.
#include "gdi/FontEnumeration.h"

#include "support/Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::vector<std::u16string> faces;
    std::vector<DWORD> types;
    std::vector<BYTE> charSets;
    int stopAfter = -1;
};

int Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM data)
{
    auto* seen = reinterpret_cast<Seen*>(data);
    seen->faces.emplace_back(lf->lfFaceName);
    seen->types.push_back(type);
    seen->charSets.push_back(lf->lfCharSet);
    EXPECT_EQ(tm->tmCharSet, lf->lfCharSet);
    return seen->stopAfter >= 0 && int(seen->faces.size()) >= seen->stopAfter ? 0 : 1;
}

TEST(FontEnumerationTest, EachFamilyIsReportedOnceWithItsTypeAndCharacterSet)
{
    Seen seen;
    EXPECT_EQ(EnumFontsW(nullptr, nullptr, Collect, LPARAM(&seen)), 1);
    // DejaVu Sans comes in many styles on this machine (scripts/setup.sh installs it) and is
    // a TrueType font with a Unicode character map.
    int dejavu = 0;
    for (size_t i = 0; i < seen.faces.size(); ++i) {
        if (seen.faces[i] == u"DejaVu Sans") {
            ++dejavu;
            EXPECT_EQ(seen.types[i], DWORD(TRUETYPE_FONTTYPE));
            EXPECT_EQ(seen.charSets[i], ANSI_CHARSET);
        }
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(seen.faces[i], seen.faces[j]);
    }
    EXPECT_EQ(dejavu, 1);
}

TEST(FontEnumerationTest, AZeroAnswerStopsTheEnumerationAndAFaceNameNarrowsIt)
{
    Seen first;
    first.stopAfter = 1;
    EXPECT_EQ(EnumFontsW(nullptr, nullptr, Collect, LPARAM(&first)), 0);
    EXPECT_EQ(first.faces.size(), 1u);

    Seen one;
    EnumFontsW(nullptr, u"dejavu sans", Collect, LPARAM(&one));
    EXPECT_EQ(one.faces, std::vector<std::u16string>{u"DejaVu Sans"});
    Seen none;
    EXPECT_EQ(EnumFontsW(nullptr, u"No Such Face", Collect, LPARAM(&none)), 1);
    EXPECT_TRUE(none.faces.empty());
}

// The file `fc-match` names for a family, as a person would ask.
std::string FcMatchFile(const std::string& family)
{
    const std::string command = "fc-match -f '%{file}' '" + family + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[1024] = {};
    return pipe && fgets(buffer, sizeof buffer, pipe.get()) ? buffer : "";
}

// The width of a text at an em size from the font file itself: whole-pixel hinted advances.
int FileWidth(const std::string& file, const std::u16string& text, int em)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        ADD_FAILURE() << "cannot open " << file;
        if (library)
            FT_Done_FreeType(library);
        return -1;
    }
    FT_Set_Char_Size(face, 0, em * 64, 72, 72);
    int width = 0;
    for (char16_t ch : text)
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            width += int((face->glyph->advance.x + 32) >> 6);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return width;
}

std::string FamilyOfFile(const std::string& file)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string family;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        family = face->family_name ? face->family_name : "";
        FT_Done_Face(face);
    }
    if (library)
        FT_Done_FreeType(library);
    return family;
}

// The faces the plug-ins name as defaults are on the desktop as on Windows: each is listed once,
// as a TrueType text face, and drawn by the face scripts/setup.sh installs for it: Wine's Tahoma
// (fonts-wine), Liberation Sans, which keeps Arial's metrics (fonts-liberation2, fontconfig's
// own alias), and DejaVu Sans, the designated stand-in for Verdana.
TEST(FontEnumerationTest, TheDesktopFacesAreListedAndDrawnByTheirStandIns)
{
    struct Row {
        const char16_t* face;
        std::string file;
        const char* family; // of the file
    } rows[] = {
        {u"Tahoma", "/usr/share/wine/fonts/tahoma.ttf", "Tahoma"},
        {u"Arial", FcMatchFile("Arial"), "Liberation Sans"},
        {u"Verdana", FcMatchFile("Verdana"), "DejaVu Sans"},
    };
    Seen all;
    EnumFontsW(nullptr, nullptr, Collect, LPARAM(&all));
    const std::u16string text = u"Wide Review 0123";
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.face).ToUtf8());
        EXPECT_EQ(FamilyOfFile(row.file), row.family) << row.file;
        EXPECT_EQ(std::count(all.faces.begin(), all.faces.end(), std::u16string(row.face)), 1);
        Seen one;
        EnumFontsW(nullptr, row.face, Collect, LPARAM(&one));
        ASSERT_EQ(one.faces, std::vector<std::u16string>{row.face});
        EXPECT_EQ(one.types[0], DWORD(TRUETYPE_FONTTYPE));
        EXPECT_EQ(one.charSets[0], ANSI_CHARSET);

        Canvas canvas(8, 8);
        HFONT font = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, row.face);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text.c_str(), int(text.size()), &size);
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        EXPECT_EQ(size.cx, FileWidth(row.file, text, 40));
    }
}

} // namespace
