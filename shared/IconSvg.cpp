// Icon pictures as SVG through the GDI+ flat interface, and their escaping for data: URIs.
#include "IconSvg.h"

#include "Helpers.h"
#include "IconFontMap.h"
#include "IconTables.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Draws one icon as an SVG document by tracing its glyph through GDI+. BuildIconSVG resolves the
// icon name to a character and picks the font file; TraceGlyph loads that file into a private
// collection, gets a path from CreateGlyphPath and centres it; SvgPathData writes the points out
// as path commands. This constant is both the font's pixel size and the side of the box used for
// centring, and it must agree with the viewBox that BuildIconSVG writes. EncodeURL stands apart
// and escapes finished text.
constexpr REAL kBox = 1024;

// The glyph `icon` stands for in `library`: U+F100 when an installed library's map lacks it.
CString IconGlyph(const CString& library, const CString& libraryFolder, const CString& icon)
{
    if (IsFontAwesome(library))
        return GetFontAwesomeGlyph(icon);
    if (IsMaterialIcons(library))
        return GetMaterialIconGlyph(icon);
    CStringArray rows;
    BuildIconFontMap(libraryFolder, library, rows);
    // Names are compared exactly here, whereas LookupIconFontGlyph ignores letter case.
    for (const CString& row : rows)
        if (ExtractSubString(row, 0, u'|') == icon)
            return GlyphFromIconCode(ExtractSubString(row, 1, u'|'));
    return CString(char16_t(0xF100));
}

// Owner of one object of the flat interface, so every exit path releases it.
template <typename T, GpStatus (*Delete)(T*)> struct GdipOwner {
    GdipOwner() = default;
    explicit GdipOwner(T* object) : p(object) {}
    GdipOwner(const GdipOwner&) = delete;
    // Copying is barred because two owners of one pointer would delete it twice.
    GdipOwner& operator=(const GdipOwner&) = delete;
    ~GdipOwner()
    {
        if (p)
            Delete(p);
    }
    // Public so that a create function can fill it through &owner.p; it must be null at that
    // point, since an object already held would be lost.
    T* p = nullptr;
};

// Adapts the signature: the GDI+ call wants a pointer to the pointer, while GdipOwner passes the
// pointer itself.
GpStatus DeleteCollection(GpFontCollection* collection)
{
    return GdipDeletePrivateFontCollection(&collection);
}

using CollectionOwner = GdipOwner<GpFontCollection, DeleteCollection>;
using FamilyOwner = GdipOwner<GpFontFamily, GdipDeleteFontFamily>;
using FontOwner = GdipOwner<GpFont, GdipDeleteFont>;
using FormatOwner = GdipOwner<GpStringFormat, GdipDeleteStringFormat>;
using PathOwner = GdipOwner<GpPath, GdipDeletePath>;
using MatrixOwner = GdipOwner<GpMatrix, GdipDeleteMatrix>;

struct Outline {
    std::vector<GpPoint> points;
    std::vector<BYTE> types;
};

// Traces the code point from the font file, centred in the box when narrower than it.
Outline TraceGlyph(const CString& fontFile, int codePoint)
{
    Outline outline;
    // Declared first so that it is destroyed last, after the font and family made from it.
    CollectionOwner collection;
    if (GdipNewPrivateFontCollection(&collection.p) != Ok)
        return outline;
    // The result is not tested: a missing or unusable file leaves the collection empty, and the
    // family count below then ends the trace.
    GdipPrivateAddFontFile(collection.p, fontFile);
    INT families = 0;
    if (GdipGetFontCollectionFamilyCount(collection.p, &families) != Ok || families < 1)
        return outline;
    GpFontFamily* first = nullptr;
    INT found = 0;
    if (GdipGetFontCollectionFamilyList(collection.p, 1, &first, &found) != Ok || found < 1)
        return outline;
    WCHAR name[LF_FACESIZE] = {};
    GdipGetFamilyName(first, name, LANG_NEUTRAL);

    FamilyOwner fontFamily;
    // This family serves just to create the font, from which CreateGlyphPath reads style and size.
    // The glyph itself is drawn from `first`, so the sans-serif fallback does not change its
    // shape.
    if (GdipCreateFontFamilyFromName(name, collection.p, &fontFamily.p) != Ok &&
        GdipGetGenericFontFamilySansSerif(&fontFamily.p) != Ok)
        return outline;
    FontOwner font;
    if (GdipCreateFont(fontFamily.p, kBox, FontStyleRegular, UnitPixel, &font.p) != Ok)
        return outline;
    FormatOwner format;
    if (GdipCreateStringFormat(0, LANG_NEUTRAL, &format.p) != Ok)
        return outline;
    GdipSetStringFormatAlign(format.p, StringAlignmentCenter);
    GdipSetStringFormatLineAlign(format.p, StringAlignmentCenter);

    PathOwner glyph(CreateGlyphPath(codePoint, font.p, first, format.p));
    INT count = 0;
    if (!glyph.p || GdipGetPointCount(glyph.p, &count) != Ok || count < 1)
        return outline;
    PathOwner clone;
    if (GdipClonePath(glyph.p, &clone.p) != Ok)
        return outline;
    GpRectF bounds;
    GdipGetPathWorldBounds(clone.p, &bounds, nullptr, nullptr);
    // The shift relies on CreateGlyphPath having moved the points to (0, 0). A glyph 512 wide and
    // 1000 high moves by 256 and 12. The width alone decides: a glyph 1024 or wider is not moved
    // vertically either.
    if (bounds.Width < kBox) {
        MatrixOwner matrix;
        if (GdipCreateMatrix(&matrix.p) == Ok) {
            GdipTranslateMatrix(matrix.p, (kBox - bounds.Width) * 0.5f, (kBox - bounds.Height) * 0.5f,
                                MatrixOrderPrepend);
            GdipTransformPath(clone.p, matrix.p);
        }
    }
    // The count was taken from the original path and still fits, since cloning and moving a path
    // keep its number of points.
    outline.points.resize(size_t(count));
    outline.types.resize(size_t(count));
    if (GdipGetPathPointsI(clone.p, outline.points.data(), count) != Ok ||
        GdipGetPathTypes(clone.p, outline.types.data(), count) != Ok)
        return Outline();
    return outline;
}

void AppendPoint(CString& d, const GpPoint& p)
{
    d.AppendFormat(u"%d %d", Round(p.X), Round(p.Y));
}

// Letters and digits of Latin-1 by a locale-free classification.
bool IsLatin1LetterOrDigit(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    // Adds the ordinal signs, the micro sign and the accented letters; 0xD7 and 0xF7 are the
    // multiplication and division signs inside that range.
    return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

} // namespace

int Round(double x)
{
    // The limit is tested before the cast because converting a double outside int's range is
    // undefined. 2.5 becomes 3.0 and then 3; below, -2.5 becomes -3. NaN fails both comparisons
    // and reaches the final 0.
    if (x > 0)
        return x + 0.5 >= double(INT_MAX) ? INT_MAX : int(x + 0.5);
    if (x < 0)
        return x - 0.5 <= double(INT_MIN) ? INT_MIN : int(x - 0.5);
    return 0;
}

CString EncodeURL(const CString& text)
{
    CString out;
    for (char16_t c : text.view()) {
        if (c == u'\\')
            out += u'/';
        else if (c == u'.' || c == u'/' || c == u':' || c == u'_')
            out += c;
        else if (c >= 256)
            out.AppendFormat(u"&#%u;", unsigned(c));
        else if (IsLatin1LetterOrDigit(c))
            out += c;
        else
            out.AppendFormat(u"%%%x%x", unsigned(c >> 4), unsigned(c & 0xF));
    }
    return out;
}

CString SvgPathData(const GpPoint* points, const BYTE* types, int count)
{
    CString d;
    bool open = false;
    const size_t n = count < 0 ? 0 : size_t(count);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            d += u' ';
        // The mask drops the dash and marker flags (0x10 and 0x20) and keeps the point type and
        // the closing flag. A start at (0, 0), a line to (10, 0) and a closing line to (10, 10)
        // give "M0 0 L10 0 L10 10Z ".
        switch (types[i] & 0xCF) {
        case PathPointTypeStart:
            if (open)
                d += u"Z ";
            d += u'M';
            AppendPoint(d, points[i]);
            open = true;
            break;
        case PathPointTypeLine:
            d += u'L';
            AppendPoint(d, points[i]);
            break;
        case PathPointTypeLine | PathPointTypeCloseSubpath:
            d += u'L';
            AppendPoint(d, points[i]);
            d += u"Z ";
            open = false;
            break;
        case PathPointTypeBezier:
        case PathPointTypeBezier | PathPointTypeCloseSubpath:
            // A curve needs its two following points; a path cut short writes no curve.
            if (i + 2 >= n)
                break;
            d += u'C';
            AppendPoint(d, points[i]);
            d += u", ";
            AppendPoint(d, points[i + 1]);
            d += u", ";
            AppendPoint(d, points[i + 2]);
            // The closing flag of a curve sits on its third point, which is skipped here, so the
            // figure stays open and the next start writes its "Z". A last figure that ends in a
            // curve gets none; an SVG fill closes it anyway.
            i += 2;
            break;
        default: break;
        }
    }
    return d;
}

GpPath* CreateGlyphPath(int codePoint, GpFont* font, GpFontFamily* family, GpStringFormat* format)
{
    WCHAR text[2];
    INT length = 1;
    // Values beyond 16 bits need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D
    // and 0xDE00. BuildIconSVG passes a single UTF-16 unit and so takes the other branch.
    if (codePoint > 0xFFFF && codePoint <= 0x10FFFF) {
        text[0] = WCHAR(0xD800 + ((codePoint - 0x10000) >> 10));
        text[1] = WCHAR(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        length = 2;
    } else {
        text[0] = WCHAR(codePoint);
    }
    PathOwner path;
    if (GdipCreatePath(FillModeAlternate, &path.p) != Ok)
        return nullptr;
    INT style = FontStyleRegular;
    REAL size = 0;
    GdipGetFontStyle(font, &style);
    GdipGetFontSize(font, &size);
    const GpRectF layout{0, 0, 1000, 1000};
    GdipAddPathString(path.p, text, length, family, style, size, &layout, format);
    GdipSetPathFillMode(path.p, FillModeWinding);
    INT count = 0;
    // Also catches a failed GdipAddPathString, whose status is not looked at, and a blank glyph.
    if (GdipGetPointCount(path.p, &count) != Ok || count < 1)
        return nullptr;

    std::vector<GpPoint> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (GdipGetPathPointsI(path.p, points.data(), count) != Ok || GdipGetPathTypes(path.p, types.data(), count) != Ok)
        return nullptr;
    // Starting from 1000 works as long as some point lies at or below it on each axis. With a
    // smallest x of 120, a point at 620 moves to 500.
    INT minX = 1000, minY = 1000;
    for (const GpPoint& p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
    }
    for (GpPoint& p : points) {
        p.X -= minX;
        p.Y -= minY;
    }
    GpPath* result = nullptr;
    if (GdipCreatePath2I(points.data(), types.data(), count, FillModeWinding, &result) != Ok)
        return nullptr;
    return result;
}

CString BuildIconSVG(const CString& library, const CString& libraryFolder, const CString& fontAwesomeFolder,
                     const CString& icon)
{
    const CString glyph = IconGlyph(library, libraryFolder, icon);
    // Font Awesome gives an empty text for an unknown name; that becomes code point 0 instead of a
    // read past the end.
    const int codePoint = glyph.IsEmpty() ? 0 : glyph[0];
    // Material Icons has built-in codes but no built-in font: its file comes from the library
    // folder, as for an installed library.
    const CString fontFile =
        IsFontAwesome(library) ? FontAwesomeFilePath(fontAwesomeFolder) : FindIconFontFile(libraryFolder, library);
    CString svg = u"<svg viewBox=\"0 0 1024 1024\" version=\"1.1\" xmlns=\"";
    svg += u"http://www.w3.org/2000/svg";
    svg += u"\">\r\n<path d=\"";
    const Outline outline = TraceGlyph(fontFile, codePoint);
    svg += SvgPathData(outline.points.data(), outline.types.data(), int(outline.points.size()));
    svg += u"\"/>\r\n</svg>\r\n";
    return svg;
}
