// Icon pictures as SVG: rounding, escaping, path data, placement, and the pictures as Chromium
// draws them compared with FreeType's own raster of the glyphs.
#include "IconSvg.h"
#include "IconTables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;
using vmxtest::ScratchFolder;
using vmxtest::Utf8;
using vmxtest::Wide;

namespace {

const char* kFrameStart = "<svg viewBox=\"0 0 1024 1024\" version=\"1.1\" "
                          "xmlns=\"http://www.w3.org/2000/svg\">\r\n<path d=\"";
const char* kFrameEnd = "\"/>\r\n</svg>\r\n";

// The path data of a picture; fails the test when the frame around it is not the fixed one.
std::string PathDataOf(const CString& svg)
{
    const std::string text = Utf8(svg);
    const std::string start = kFrameStart, end = kFrameEnd;
    if (text.size() < start.size() + end.size() || text.compare(0, start.size(), start) != 0 ||
        text.compare(text.size() - end.size(), end.size(), end) != 0) {
        ADD_FAILURE() << "not an icon picture: " << text;
        return {};
    }
    return text.substr(start.size(), text.size() - start.size() - end.size());
}

struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

// Box of every coordinate pair in path data (numbers come in x, y pairs).
Box BoxOf(const std::string& d)
{
    Box box;
    std::vector<int> numbers;
    for (size_t i = 0; i < d.size();) {
        if (d[i] == '-' || (d[i] >= '0' && d[i] <= '9')) {
            size_t used = 0;
            numbers.push_back(std::stoi(d.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        box.minX = std::min(box.minX, numbers[i]);
        box.maxX = std::max(box.maxX, numbers[i]);
        box.minY = std::min(box.minY, numbers[i + 1]);
        box.maxY = std::max(box.maxY, numbers[i + 1]);
    }
    return box;
}

TEST(IconSvg, RoundsHalvesAwayFromZero)
{
    const std::pair<double, int> cases[] = {
        {2.5, 3},         {-2.5, -3},        {0.49, 0},   {-0.5, -1}, {0.0, 0},
        {-0.0, 0},        {1023.5, 1024},    {-1.49, -1}, {7.0, 7},   {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, INT_MAX}, {-1e300, INT_MIN},
    };
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(Round(x), rounded) << x;
}

TEST(IconSvg, EscapesForDataUris)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"<svg viewBox=\"", u"%3csvg%20viewBox%3d%22"},
        {u"C:\\dir\\x", u"C:/dir/x"},
        {u"a.b/c:d_e", u"a.b/c:d_e"},
        {u"\u2605", u"&#9733;"},
        {u"\u0100", u"&#256;"},
        {u"'\"\n\r#%&,-", u"%27%22%0a%0d%23%25%26%2c%2d"},
        {u"\u00E9\u00C0\u00FF\u00AA", u"\u00E9\u00C0\u00FF\u00AA"},
        {u"\u00D7\u00F7\u00A0\u0080", u"%d7%f7%a0%80"},
        {u"Az09", u"Az09"},
        {u"", u""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(EncodeURL(in), out) << Utf8(in);
}

TEST(IconSvg, WritesPathDataFigureByFigure)
{
    const struct {
        const char* what;
        std::vector<GpPoint> points;
        std::vector<BYTE> types;
        const char* d;
    } cases[] = {
        {"a closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 1, 0x81}, "M0 0 L10 0 L10 10 L0 10Z "},
        {"two closed figures", {{0, 0}, {1, 0}, {5, 5}, {6, 5}}, {0, 0x81, 0, 0x81}, "M0 0 L1 0Z  M5 5 L6 5Z "},
        {"a figure ending with a curve is closed by the next start",
         {{0, 0}, {1, 2}, {3, 4}, {5, 6}, {9, 9}, {8, 8}},
         {0, 3, 3, 0x83, 0, 0x81},
         "M0 0 C1 2, 3 4, 5 6 Z M9 9 L8 8Z "},
        {"the last figure ending with a curve stays open",
         {{-1, -2}, {1, 2}, {3, 4}, {5, 6}},
         {0, 3, 3, 0x83},
         "M-1 -2 C1 2, 3 4, 5 6"},
        {"markers are ignored, unknown types write nothing",
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         {0x20, 0x11, 0x02, 0x81},
         "M0 0 L1 1  L3 3Z "},
        {"a curve cut short writes no curve", {{0, 0}, {1, 1}, {2, 2}}, {0, 1, 3}, "M0 0 L1 1 "},
        {"no points", {}, {}, ""},
    };
    for (const auto& c : cases) {
        const CString d = SvgPathData(c.points.data(), c.types.data(), int(c.points.size()));
        EXPECT_EQ(Utf8(d), c.d) << c.what;
    }
}

// Library folders for the pictures: Material Icons and two installed libraries with maps.
class IconPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_libraries.Copy(vmxtest::MaterialIconsFont(), "Material Icons");
        m_libraries.Copy(vmxtest::GlyphiconsFont(), "Halflings");
        m_libraries.Write("Halflings/halflings.json", "{\"icons\": {\"e006\": {\"name\": \"star\"}}}");
        m_libraries.Copy(vmxtest::FontAwesomeFont(), "Awesome Copy");
        m_libraries.Write("Awesome Copy/map.ijmap", "{\"icons\": {\"f005\": {\"name\": \"star\"}}}");
        m_fontAwesomeFolder = Wide(vmxtest::FontAwesomeFont().parent_path().string() + "/");
    }

    CString Svg(const char16_t* library, const char16_t* icon) const
    {
        return BuildIconSVG(library, m_libraries.Folder(), m_fontAwesomeFolder, icon);
    }

    ScratchFolder m_libraries;
    CString m_fontAwesomeFolder;
};

TEST_F(IconPictures, TraceTheGlyphOfTheLibrarysFont)
{
    const std::string star = PathDataOf(Svg(u"Font Awesome", u"star"));
    EXPECT_EQ(star.substr(0, 1), "M");
    EXPECT_EQ(PathDataOf(Svg(u"FontAwesome", u"star")), star);
    EXPECT_EQ(PathDataOf(Svg(u"Awesome Copy", u"star")), star); // an installed copy, by its map
    EXPECT_EQ(PathDataOf(Svg(u"Font Awesome", u"Star")), "");   // names match exactly
    EXPECT_EQ(Utf8(Svg(u"Font Awesome", u"Star")), std::string(kFrameStart) + kFrameEnd);
    EXPECT_EQ(PathDataOf(Svg(u"Awesome Copy", u"Star")), PathDataOf(Svg(u"Font Awesome", u"angle-double-left")))
        << "an icon missing from the map draws U+F100";
    EXPECT_NE(PathDataOf(Svg(u"Font Awesome", u"star-o")), star);

    const std::string home = PathDataOf(Svg(u"Material Icons", u"home"));
    EXPECT_FALSE(home.empty());
    EXPECT_EQ(PathDataOf(Svg(u"Material Icons", u"no such icon")), home);
    EXPECT_NE(PathDataOf(Svg(u"Material Icons", u"star")), home);
    EXPECT_FALSE(PathDataOf(Svg(u"Halflings", u"star")).empty());
    EXPECT_EQ(PathDataOf(Svg(u"Halflings", u"STAR")), ""); // U+F100: not in that font

    // Nothing to trace: no font file, no library folder, a blank.
    EXPECT_EQ(PathDataOf(BuildIconSVG(u"Font Awesome", m_libraries.Folder(), u"/nowhere/", u"star")), "");
    EXPECT_EQ(PathDataOf(Svg(u"Missing Lib", u"a")), "");
    m_libraries.Copy(vmxtest::GlyphiconsFont(), "Ascii");
    EXPECT_FALSE(PathDataOf(Svg(u"Ascii", u"+")).empty()); // the ASCII rows: "+" stands for itself
    EXPECT_EQ(PathDataOf(Svg(u"Ascii", u"~")), "");        // no glyph for it in that font
}

TEST_F(IconPictures, CentreGlyphsNarrowerThanTheBox)
{
    // Every Font Awesome icon: narrower than 1024 it is centred both ways; at least 1024 wide it
    // stays at the origin whatever its height.
    int wide = 0, narrow = 0;
    for (int i = 0; i < 636; i += 5) {
        const std::string name = Utf8(g_fontAwesomeIcons[i].name);
        const Box box = BoxOf(PathDataOf(Svg(u"Font Awesome", g_fontAwesomeIcons[i].name)));
        const int w = box.maxX - box.minX, h = box.maxY - box.minY;
        if (w >= 1024) {
            wide += h < 1024;
            EXPECT_EQ(box.minX, 0) << name;
            EXPECT_EQ(box.minY, 0) << name;
        } else {
            ++narrow;
            EXPECT_NEAR(box.minX, (1024 - w) / 2.0, 1.0) << name;
            EXPECT_NEAR(box.minY, (1024 - h) / 2.0, 1.0) << name;
        }
    }
    EXPECT_GT(wide, 0) << "no glyph at least 1024 wide and less high was seen";
    EXPECT_GT(narrow, 0);
}

// FreeType's own anti-aliased raster of a glyph at `size` pixels per em, placed as the pictures
// place it: its control box moved to the origin, then centred when narrower than the box.
std::vector<unsigned char> FreeTypeRaster(const fs::path& fontFile, unsigned code, int size)
{
    std::vector<unsigned char> pixels(size_t(size) * size_t(size));
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0 ||
        FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        ADD_FAILURE() << "FreeType cannot load U+" << std::hex << code << " of " << fontFile;
        FT_Done_FreeType(library);
        return pixels;
    }
    FT_Outline& outline = face->glyph->outline;
    FT_BBox cbox;
    FT_Outline_Get_CBox(&outline, &cbox);
    const double s = 1024.0 / face->units_per_EM; // font units to the 1024 box
    const double k = double(size) / 1024;         // the box to the raster
    const double w = (cbox.xMax - cbox.xMin) * s, h = (cbox.yMax - cbox.yMin) * s;
    const double dx = w < 1024 ? (1024 - w) / 2 : 0, dy = w < 1024 ? (1024 - h) / 2 : 0;
    // The raster's y grows upward: row 0 of the bitmap is its top edge at y = size.
    const double scale = s * k * 64;
    FT_Matrix matrix = {FT_Fixed(std::lround(scale * 65536)), 0, 0, FT_Fixed(std::lround(scale * 65536))};
    FT_Outline_Transform(&outline, &matrix);
    FT_Outline_Translate(&outline, FT_Pos(std::lround((dx - cbox.xMin * s) * k * 64)),
                         FT_Pos(std::lround((size - (cbox.yMax * s + dy) * k) * 64)));
    FT_Bitmap bitmap = {};
    bitmap.rows = unsigned(size);
    bitmap.width = unsigned(size);
    bitmap.pitch = size;
    bitmap.buffer = pixels.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library, &outline, &bitmap);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return pixels;
}

// Overlap of two coverage images: the shared coverage over the combined coverage.
double Overlap(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    double shared = 0, combined = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        shared += std::min(a[i], b[i]);
        combined += std::max(a[i], b[i]);
    }
    return combined > 0 ? shared / combined : 0;
}

std::vector<unsigned char> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(IconPictures, ChromiumDrawsWhatFreeTypeRasterises)
{
    constexpr int kSize = 128;
    const struct {
        const char* name;
        const char16_t* library;
        const char16_t* icon;
        fs::path font;
        unsigned code;
    } cases[] = {
        {"font-awesome-star", u"Font Awesome", u"star", vmxtest::FontAwesomeFont(), 0xF005},
        {"font-awesome-wide", u"Font Awesome", u"desktop", vmxtest::FontAwesomeFont(), 0xF108},
        {"font-awesome-ring", u"Font Awesome", u"circle-o", vmxtest::FontAwesomeFont(), 0xF10C},
        {"material-star", u"Material Icons", u"star", vmxtest::MaterialIconsFont(), 0xE838},
        {"installed-star", u"Halflings", u"star", vmxtest::GlyphiconsFont(), 0xE006},
    };
    ScratchFolder pictures;
    for (const auto& c : cases)
        pictures.Write(std::string(c.name) + ".url", Utf8(EncodeURL(Svg(c.library, c.icon))));

    const std::string command = "node \"" + std::string(VMX_SOURCE_DIR) + "/tests/unit/shared/render-svg.mjs\" \"" +
                                pictures.path().string() + "\" " + std::to_string(kSize);
    ASSERT_EQ(std::system(command.c_str()), 0)
        << command << " failed: Node, npm playwright-core and Chromium come from scripts/setup.sh";
    for (const auto& c : cases) {
        const auto chromium = ReadBytes(pictures.path() / (std::string(c.name) + ".alpha"));
        ASSERT_EQ(chromium.size(), size_t(kSize * kSize)) << c.name;
        const auto freetype = FreeTypeRaster(c.font, c.code, kSize);
        const double overlap = Overlap(chromium, freetype);
        EXPECT_GE(overlap, 0.97) << c.name;
        RecordProperty(c.name, std::to_string(overlap));
    }
}

} // namespace
