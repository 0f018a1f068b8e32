// The GDI+ stand-in's fonts and paths, and GDI's font-resource query, over real font files.
#include "gdi/GdiPlus.h"
#include "TestSupport.h"
#include "core/Module.h"
#include "gdi/FontResource.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <vector>

using vmxtest::Utf8;
using vmxtest::Wide;

namespace {

// The two vectors run in parallel: types[i] tells how points[i] is reached.
struct Figure {
    std::vector<GpPoint> points;
    std::vector<BYTE> types;
};

// A private collection over one font file and a font of its first family at em 1024.
class FontFixture {
public:
    // Failures are recorded with EXPECT because the ASSERT macros return from the function, which
    // a constructor does not allow.
    explicit FontFixture(const std::string& file)
    {
        EXPECT_EQ(GdipNewPrivateFontCollection(&collection), Ok);
        EXPECT_EQ(GdipPrivateAddFontFile(collection, Wide(file)), Ok) << file;
        INT found = 0;
        EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, 1, &family, &found), Ok);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(GdipCreateStringFormat(0, LANG_NEUTRAL, &format), Ok);
    }
    // The family is not deleted here, since a family listed from a collection belongs to that
    // collection.
    ~FontFixture()
    {
        GdipDeleteStringFormat(format);
        GdipDeletePrivateFontCollection(&collection);
    }

    // Points and types of one text laid out in a rectangle.
    Figure Trace(const std::u16string& text, StringAlignment align, GpRectF rect = {0, 0, 1000, 1000})
    {
        // One value serves both directions, so Near means top left and Center the middle of the
        // rectangle. The format is shared between calls, so both alignments are set again each
        // time.
        GdipSetStringFormatAlign(format, align);
        GdipSetStringFormatLineAlign(format, align);
        GpPath* path = nullptr;
        EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
        EXPECT_EQ(
            GdipAddPathString(path, text.c_str(), INT(text.size()), family, FontStyleRegular, 1024, &rect, format), Ok);
        INT count = 0;
        GdipGetPointCount(path, &count);
        Figure figure;
        figure.points.resize(size_t(count));
        figure.types.resize(size_t(count));
        // Text without an outline gives a path of no points; the figure then stays empty and the
        // two queries are skipped.
        if (count > 0) {
            EXPECT_EQ(GdipGetPathPointsI(path, figure.points.data(), count), Ok);
            EXPECT_EQ(GdipGetPathTypes(path, figure.types.data(), count), Ok);
        }
        GdipDeletePath(path);
        return figure;
    }

    GpFontCollection* collection = nullptr;
    GpFontFamily* family = nullptr;
    GpStringFormat* format = nullptr;
};

// Asks FreeType directly for the number of contours, as a reference independent of the GDI+ calls.
// Any failing step leaves -1, which no count of figures can equal. FT_LOAD_NO_SCALE reads the
// outline in font units, so no size has to be set first.
int ContourCount(const std::string& file, unsigned code)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int contours = -1;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
        FT_Load_Char(face, code, FT_LOAD_NO_SCALE) == 0)
        contours = face->glyph->outline.n_contours;
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return contours;
}

TEST(GdiPlus, PrivateCollectionsListTheirFamilies)
{
    GpFontCollection* collection = nullptr;
    ASSERT_EQ(GdipNewPrivateFontCollection(&collection), Ok);
    // Starts at -1 so that the 0 expected below must have been written by the call.
    INT count = -1;
    EXPECT_EQ(GdipGetFontCollectionFamilyCount(collection, &count), Ok);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GdipPrivateAddFontFile(collection, u"/no/such/font.ttf"), FileNotFound);
    EXPECT_EQ(GdipPrivateAddFontFile(collection, Wide(vmxtest::FontAwesomeFont().string())), Ok);
    EXPECT_EQ(GdipPrivateAddFontFile(collection, Wide(vmxtest::GlyphiconsFont().string())), Ok);
    EXPECT_EQ(GdipPrivateAddFontFile(collection, Wide(vmxtest::FontAwesomeFont().string())), Ok);
    EXPECT_EQ(GdipGetFontCollectionFamilyCount(collection, &count), Ok);
    EXPECT_EQ(count, 2); // the same family twice stays one family

    // There is room for four, but found reports the two that exist, in the order in which their
    // files were added.
    GpFontFamily* families[4] = {};
    INT found = 0;
    EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, 4, families, &found), Ok);
    ASSERT_EQ(found, 2);
    WCHAR name[LF_FACESIZE];
    EXPECT_EQ(GdipGetFamilyName(families[0], name, LANG_NEUTRAL), Ok);
    EXPECT_EQ(CString(name), u"FontAwesome");
    EXPECT_EQ(GdipGetFamilyName(families[1], name, LANG_NEUTRAL), Ok);
    EXPECT_EQ(CString(name), u"GLYPHICONS Halflings");

    GpFontFamily* byName = nullptr;
    // The name is matched without regard to case, and the family still reports the spelling stored
    // in the font.
    EXPECT_EQ(GdipCreateFontFamilyFromName(u"fontawesome", collection, &byName), Ok);
    EXPECT_EQ(GdipGetFamilyName(byName, name, LANG_NEUTRAL), Ok);
    EXPECT_EQ(CString(name), u"FontAwesome");
    GpFont* font = nullptr;
    EXPECT_EQ(GdipCreateFont(byName, 1024, FontStyleRegular, UnitPixel, &font), Ok);
    REAL size = 0;
    INT style = -1;
    EXPECT_EQ(GdipGetFontSize(font, &size), Ok);
    EXPECT_EQ(GdipGetFontStyle(font, &style), Ok);
    EXPECT_EQ(size, 1024);
    EXPECT_EQ(style, FontStyleRegular);
    EXPECT_EQ(GdipDeleteFontFamily(byName), Ok); // the font keeps what it needs
    EXPECT_EQ(GdipDeleteFont(font), Ok);
    GpFontFamily* missing = reinterpret_cast<GpFontFamily*>(1);
    EXPECT_EQ(GdipCreateFontFamilyFromName(u"No Such Family", collection, &missing), FontFamilyNotFound);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(GdipDeleteFontFamily(families[0]), Ok); // listed families belong to the collection
    // Takes the address of the pointer and clears it, which the next check relies on.
    EXPECT_EQ(GdipDeletePrivateFontCollection(&collection), Ok);
    EXPECT_EQ(collection, nullptr);

    GpFontFamily* sans = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&sans), Ok) << "fontconfig finds no sans-serif font";
    EXPECT_EQ(GdipGetFamilyName(sans, name, LANG_NEUTRAL), Ok);
    // Which font this is depends on the system, so the name is only required not to be empty.
    EXPECT_FALSE(CString(name).IsEmpty());
    EXPECT_EQ(GdipDeleteFontFamily(sans), Ok);
}

TEST(GdiPlus, TextOutlinesAreClosedFiguresOfLinesAndCubicBeziers)
{
    const std::pair<std::string, unsigned> glyphs[] = {
        {vmxtest::FontAwesomeFont().string(), 0xF005}, // quadratic outlines
        {vmxtest::FontAwesomeFont().string(), 0xF10C}, // a ring: two contours
        {vmxtest::MaterialIconsFont().string(), 0xE88A},
        {vmxtest::GlyphiconsFont().string(), 0xE006},
    };
    for (const auto& [file, code] : glyphs) {
        FontFixture font(file);
        // One character per text, so the figures in the path can be compared with the contours of
        // a single glyph.
        const Figure path = font.Trace(std::u16string(1, char16_t(code)), StringAlignmentCenter);
        ASSERT_FALSE(path.points.empty()) << file << " U+" << std::hex << code;
        int figures = 0;
        size_t start = 0;
        for (size_t i = 0; i < path.types.size(); ++i) {
            // The low bits hold the kind of point and the high ones flags such as the close mark,
            // so the kind has to be masked out before comparing.
            const BYTE type = path.types[i] & PathPointTypePathTypeMask;
            if (type == PathPointTypeStart) {
                ++figures;
                start = i;
                EXPECT_EQ(path.types[i], PathPointTypeStart);
                continue;
            }
            ASSERT_TRUE(type == PathPointTypeLine || type == PathPointTypeBezier) << int(path.types[i]);
            // A point ends its figure when the path stops after it or the next point starts a new
            // figure. For the first control point of a cubic this is false, so that point must not
            // carry the close mark.
            const bool last =
                i + 1 == path.types.size() || (path.types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
            EXPECT_EQ((path.types[i] & PathPointTypeCloseSubpath) != 0, last) << i;
            if (type == PathPointTypeBezier) {
                // A cubic made from a quadratic: both control points point at one quadratic
                // control point Q, as Q = (3 C1 - P0) / 2 = (3 C2 - P3) / 2.
                ASSERT_LT(i + 2, path.types.size());
                ASSERT_EQ(path.types[i + 1] & PathPointTypePathTypeMask, PathPointTypeBezier);
                ASSERT_EQ(path.types[i + 2] & PathPointTypePathTypeMask, PathPointTypeBezier);
                const GpPoint p0 = path.points[i - 1], c1 = path.points[i], c2 = path.points[i + 1],
                              p3 = path.points[i + 2];
                // Coordinates are rounded to integers, each off by up to 0.5. That moves one
                // estimate of Q by up to (1.5 + 0.5) / 2 = 1, and two estimates can differ by 2,
                // hence the tolerance.
                EXPECT_NEAR((3.0 * c1.X - p0.X) / 2, (3.0 * c2.X - p3.X) / 2, 2.0);
                EXPECT_NEAR((3.0 * c1.Y - p0.Y) / 2, (3.0 * c2.Y - p3.Y) / 2, 2.0);
                // A cubic takes three points. Skipping two, together with the loop's own step,
                // lands on the point after its end.
                i += 2;
            }
        }
        // After the loop, start is the index of the last figure, which must have more than its
        // starting point.
        EXPECT_GT(path.types.size() - start, 1u);
        // Each contour of the glyph must become one figure, so the ring has to give two.
        EXPECT_EQ(figures, ContourCount(file, code)) << file << " U+" << std::hex << code;
    }
}

TEST(GdiPlus, AlignmentMovesTheWholeOutline)
{
    FontFixture font(vmxtest::FontAwesomeFont().string());
    const std::u16string star(1, char16_t(0xF005));
    const Figure near = font.Trace(star, StringAlignmentNear);
    const Figure centre = font.Trace(star, StringAlignmentCenter);
    // The same size and alignment with the corner at (100, 50), so the outline should shift by
    // exactly that much.
    const Figure moved = font.Trace(star, StringAlignmentNear, {100, 50, 1000, 1000});
    ASSERT_EQ(near.points.size(), centre.points.size());
    ASSERT_FALSE(near.points.empty());
    const int dx = centre.points[0].X - near.points[0].X, dy = centre.points[0].Y - near.points[0].Y;
    // Without a real shift the loop below would also pass for a format whose alignment is ignored.
    EXPECT_NE(dx, 0);
    EXPECT_NE(dy, 0);
    for (size_t i = 0; i < near.points.size(); ++i) {
        // Each point is rounded to integers on its own, so the same shift may come out one unit
        // different from point to point.
        EXPECT_NEAR(centre.points[i].X - near.points[i].X, dx, 1);
        EXPECT_NEAR(centre.points[i].Y - near.points[i].Y, dy, 1);
        EXPECT_NEAR(moved.points[i].X - near.points[i].X, 100, 1);
        EXPECT_NEAR(moved.points[i].Y - near.points[i].Y, 50, 1);
    }
    // Nothing to trace: no text, a control character, a blank, a code the font lacks.
    for (const std::u16string& text :
         {std::u16string(), std::u16string(1, u'\0'), std::u16string(u" "), std::u16string(u"A")})
        EXPECT_TRUE(font.Trace(text, StringAlignmentCenter).points.empty()) << Utf8(CString(text));
}

TEST(GdiPlus, PathsCloneTransformAndMeasure)
{
    const GpPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // 0 starts the figure, 1 is a line, and 0x81 is a line with the close mark 0x80.
    const BYTE types[] = {0, 1, 1, 0x81};
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath2I(square, types, 4, FillModeWinding, &path), Ok);
    GpPath* clone = nullptr;
    ASSERT_EQ(GdipClonePath(path, &clone), Ok);
    GpMatrix* matrix = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
    // For two pure translations the order makes no difference: the offsets add up to 5.25 + 1 =
    // 6.25 and -7 + 1 = -6.
    EXPECT_EQ(GdipTranslateMatrix(matrix, 5.25f, -7, MatrixOrderPrepend), Ok);
    EXPECT_EQ(GdipTranslateMatrix(matrix, 1, 1, MatrixOrderAppend), Ok);
    EXPECT_EQ(GdipTransformPath(clone, matrix), Ok);
    GpRectF bounds;
    EXPECT_EQ(GdipGetPathWorldBounds(clone, &bounds, nullptr, nullptr), Ok);
    EXPECT_FLOAT_EQ(bounds.X, 6.25f);
    EXPECT_FLOAT_EQ(bounds.Y, -6);
    EXPECT_FLOAT_EQ(bounds.Width, 10);
    EXPECT_FLOAT_EQ(bounds.Height, 10);
    GpPoint points[4];
    EXPECT_EQ(GdipGetPathPointsI(clone, points, 4), Ok);
    EXPECT_EQ(points[2].X, 16); // 16.25 rounds to the nearest integer
    EXPECT_EQ(points[2].Y, 4);
    // The path has four points and the array room for four, so a count of five has to be refused.
    EXPECT_EQ(GdipGetPathPointsI(clone, points, 5), InvalidParameter);
    // The matrix applies to the measured bounds only; the next query without one finds the path
    // still at 0.
    EXPECT_EQ(GdipGetPathWorldBounds(path, &bounds, matrix, nullptr), Ok); // bounds after a matrix
    EXPECT_FLOAT_EQ(bounds.X, 6.25f);
    GdipGetPathWorldBounds(path, &bounds, nullptr, nullptr);
    EXPECT_FLOAT_EQ(bounds.X, 0); // the original is untouched
    GdipDeleteMatrix(matrix);
    GdipDeletePath(clone);
    GdipDeletePath(path);

    GpPath* empty = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &empty), Ok);
    INT count = -1;
    EXPECT_EQ(GdipGetPointCount(empty, &count), Ok);
    EXPECT_EQ(count, 0);
    // Measuring a path without points is not an error; it gives a width of zero.
    EXPECT_EQ(GdipGetPathWorldBounds(empty, &bounds, nullptr, nullptr), Ok);
    EXPECT_FLOAT_EQ(bounds.Width, 0);
    GdipDeletePath(empty);
}

using FontResourceInfo = BOOL (*)(LPCWSTR, DWORD*, LPVOID, DWORD);

TEST(FontResource, DescribesAFontFileByItsFullName)
{
    // Found by name in "gdi32.dll", as callers look it up.
    HMODULE gdi = LoadLibraryW(u"gdi32.dll");
    ASSERT_NE(gdi, nullptr);
    auto query = reinterpret_cast<FontResourceInfo>(GetProcAddress(gdi, "GetFontResourceInfoW"));
    // The looked-up address equals the linked function, so the calls below test both ways of
    // reaching it.
    ASSERT_EQ(query, &GetFontResourceInfoW);

    const std::pair<std::string, const char*> fonts[] = {
        {vmxtest::FontAwesomeFont().string(), "FontAwesome Regular"},
        {vmxtest::GlyphiconsFont().string(), "GLYPHICONS Halflings Regular"},
        {vmxtest::MaterialIconsFont().string(), "Material Icons"},
    };
    for (const auto& [file, description] : fonts) {
        WCHAR buffer[64];
        // Counted in bytes, and used both ways: the room in the buffer going in, the length
        // written with its terminator coming out. For "Material Icons" that is 15 x 2 = 30.
        DWORD size = sizeof buffer;
        ASSERT_TRUE(query(Wide(file), &size, buffer, GFRI_DESCRIPTION)) << file;
        EXPECT_EQ(Utf8(buffer), description);
        EXPECT_EQ(size, (std::char_traits<char16_t>::length(buffer) + 1) * sizeof(WCHAR));
    }

    WCHAR small[4];
    DWORD size = sizeof small;
    EXPECT_FALSE(query(Wide(vmxtest::FontAwesomeFont().string()), &size, small, GFRI_DESCRIPTION));
    // The call fails for lack of room but still reports what it needs: 19 characters and the
    // terminator, 40 bytes, against the 8 offered.
    EXPECT_EQ(size, sizeof(u"FontAwesome Regular"));
    // The failed call changed size, so it is set again to the full 64 characters of 2 bytes. Lack
    // of room is then not what makes the next call fail, but the query kind 2.
    size = 128;
    WCHAR buffer[64];
    EXPECT_FALSE(query(Wide(vmxtest::FontAwesomeFont().string()), &size, buffer, 2));
    EXPECT_FALSE(query(u"/no/such/font.ttf", &size, buffer, GFRI_DESCRIPTION));
    vmxtest::ScratchFolder folder;
    // This file exists, so it is the content that has to be refused, unlike the missing path
    // above.
    const auto fake = folder.Write("fake.ttf", "not a font");
    EXPECT_FALSE(query(Wide(fake.string()), &size, buffer, GFRI_DESCRIPTION));
    FreeLibrary(gdi);
}

} // namespace
