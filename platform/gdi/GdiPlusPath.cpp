// GDI+ stand-in: paths of figures, text outlines through FreeType, and matrices.
#include "gdi/GdiPlusObjects.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Collects one glyph's contours as figures; quadratic segments become cubic Beziers.
class OutlineSink {
public:
    // The origin and the baseline are in the path's units, while the outline is in font units;
    // scale converts the second to the first.
    OutlineSink(GpPath& path, double originX, double baselineY, double scale)
        : m_path(path), m_x(originX), m_y(baselineY), m_scale(scale)
    {
    }

    void Decompose(FT_Outline& outline)
    {
        // Zeroing the struct also leaves its shift and delta at 0, so FreeType passes the
        // coordinates through unchanged.
        FT_Outline_Funcs funcs = {};
        // The callbacks are C function pointers, so the lambdas capture nothing and reach the sink
        // through the user pointer. Returning 0 lets the walk go on; any other value would stop
        // it.
        funcs.move_to = [](const FT_Vector* to, void* user) {
            static_cast<OutlineSink*>(user)->MoveTo(*to);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            static_cast<OutlineSink*>(user)->LineTo(*to);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            static_cast<OutlineSink*>(user)->ConicTo(*control, *to);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
            static_cast<OutlineSink*>(user)->CubicTo(*c1, *c2, *to);
            return 0;
        };
        FT_Outline_Decompose(&outline, &funcs, this);
        // FreeType announces the start of a contour but not its end. MoveTo flushes the contour
        // before it, so the last one has to be flushed here.
        EndFigure();
    }

private:
    struct Pt {
        double x, y; // font units, y up
    };

    void MoveTo(const FT_Vector& to)
    {
        EndFigure();
        m_start = m_points.size();
        Add({double(to.x), double(to.y)}, PathPointTypeStart);
        m_last = {double(to.x), double(to.y)};
    }
    void LineTo(const FT_Vector& to)
    {
        Add({double(to.x), double(to.y)}, PathPointTypeLine);
        m_last = {double(to.x), double(to.y)};
    }
    void ConicTo(const FT_Vector& control, const FT_Vector& to)
    {
        // Raises the quadratic to a cubic: each inner control point lies two thirds of the way
        // from an end point to q. From (0,0) through q (30,60) to (60,0), they become (20,40) and
        // (40,40).
        const Pt q{double(control.x), double(control.y)}, p{double(to.x), double(to.y)};
        Add({m_last.x + 2.0 / 3.0 * (q.x - m_last.x), m_last.y + 2.0 / 3.0 * (q.y - m_last.y)}, PathPointTypeBezier);
        Add({p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)}, PathPointTypeBezier);
        Add(p, PathPointTypeBezier);
        m_last = p;
    }
    void CubicTo(const FT_Vector& c1, const FT_Vector& c2, const FT_Vector& to)
    {
        Add({double(c1.x), double(c1.y)}, PathPointTypeBezier);
        Add({double(c2.x), double(c2.y)}, PathPointTypeBezier);
        Add({double(to.x), double(to.y)}, PathPointTypeBezier);
        m_last = {double(to.x), double(to.y)};
    }

    void Add(Pt p, BYTE type)
    {
        m_points.push_back(p);
        m_types.push_back(type);
    }

    // Closes the open figure. A last line back to the start is dropped, since the close
    // flag draws it; figures of a single point are dropped.
    void EndFigure()
    {
        // Nothing is pending at the first MoveTo, or at the end of an outline without contours
        // such as a space.
        if (m_start >= m_points.size())
            return;
        // Both ends are still unscaled font units here, so exact comparison works. A curve that
        // ends on the start point is kept, because the close flag draws only a straight line.
        if (m_points.size() - m_start >= 2 && m_types.back() == PathPointTypeLine &&
            m_points.back().x == m_points[m_start].x && m_points.back().y == m_points[m_start].y) {
            m_points.pop_back();
            m_types.pop_back();
        }
        if (m_points.size() - m_start >= 2) {
            m_types.back() |= PathPointTypeCloseSubpath;
            // Font y points up and path y points down, hence the subtraction. With the baseline at
            // 25 and a scale of 1/128, a point at y = 1280 lands at 25 - 10 = 15.
            for (size_t i = m_start; i < m_points.size(); ++i) {
                m_path.points.push_back({REAL(m_x + m_points[i].x * m_scale), REAL(m_y - m_points[i].y * m_scale)});
                m_path.types.push_back(m_types[i]);
            }
        }
        m_points.clear();
        m_types.clear();
        m_start = 0;
    }

    GpPath& m_path;
    double m_x, m_y, m_scale;
    // The open figure waits here in font units until EndFigure either writes it to the path or
    // drops it. m_types runs parallel to it, one type per point.
    std::vector<Pt> m_points;
    std::vector<BYTE> m_types;
    size_t m_start = 0;
    // End of the previous segment; ConicTo needs it because FreeType passes only the control point
    // and the new end.
    Pt m_last{0, 0};
};

// Decodes UTF-16. A negative length means the text ends at its first zero; otherwise exactly that
// many units are read, zeros included.
std::vector<char32_t> CodePoints(const WCHAR* text, INT length)
{
    std::vector<char32_t> out;
    const size_t n = length < 0 ? std::char_traits<char16_t>::length(text) : size_t(length);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        // A high surrogate joins with a low one inside the length: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. An unpaired surrogate passes through as its own value.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A font's glyph for a code point through its Unicode map, or else its symbol map (where
// symbol fonts keep their glyphs at U+F0xx); 0 when it has none.
FT_UInt GlyphIndex(FT_Face face, char32_t code)
{
    // Control characters, line breaks among them, count as missing, so the caller skips them
    // without any advance.
    if (code < 0x20)
        return 0;
    // A face without a Unicode map, or whose map lacks the code, falls through to the symbol map.
    // Selecting a map changes the face itself, so callers need to hold the FreeType lock.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
        if (FT_UInt index = FT_Get_Char_Index(face, code))
            return index;
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        return FT_Get_Char_Index(face, code);
    return 0;
}

// Cell ascent and descent in font units, as GDI takes them from the font's Windows metrics.
void CellMetrics(FT_Face face, double& ascent, double& descent)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Zero Windows metrics would give a
    // cell of no height, so they fall back to the face's own values too.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        // FreeType's descender is normally negative below the baseline; the callers expect a
        // positive distance.
        descent = -face->descender;
    }
}

// Without scaling, both outlines and advances come back in font units, which is what the scale in
// GdipAddPathString expects.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// Start of an extent placed in a room: 40 wide in a room of 100 starting at 10 begins at 40 when
// centred and at 70 when far. An extent larger than the room starts before it, since nothing is
// clamped.
double Aligned(StringAlignment align, double start, double room, double extent)
{
    switch (align) {
    case StringAlignmentCenter: return start + (room - extent) / 2;
    case StringAlignmentFar: return start + room - extent;
    default: return start;
    }
}

} // namespace

extern "C" {

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path)
{
    if (!path)
        return InvalidParameter;
    // The caller's pointer is written only on success, and the new path belongs to the caller
    // until GdipDeletePath.
    auto created = new (std::nothrow) GpPath;
    if (!created)
        return OutOfMemory;
    created->fillMode = fillMode;
    *path = created;
    return Ok;
}

GpStatus GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path)
{
    // Null arrays are accepted for a count of 0, which gives an empty path. The type bytes are
    // copied as they are, without checking that they form valid figures.
    if (!path || count < 0 || (count > 0 && (!points || !types)))
        return InvalidParameter;
    auto created = new (std::nothrow) GpPath;
    if (!created)
        return OutOfMemory;
    created->fillMode = fillMode;
    for (INT i = 0; i < count; ++i) {
        created->points.push_back({REAL(points[i].X), REAL(points[i].Y)});
        created->types.push_back(types[i]);
    }
    *path = created;
    return Ok;
}

// The clone has its own points, types and fill mode, so later changes to either path leave the
// other alone. The output is null when the allocation fails.
GpStatus GdipClonePath(GpPath* path, GpPath** clone)
{
    if (!path || !clone)
        return InvalidParameter;
    *clone = new (std::nothrow) GpPath(*path);
    return *clone ? Ok : OutOfMemory;
}

GpStatus GdipDeletePath(GpPath* path)
{
    if (!path)
        return InvalidParameter;
    delete path;
    return Ok;
}

GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillMode)
{
    if (!path)
        return InvalidParameter;
    path->fillMode = fillMode;
    return Ok;
}

// Appends the text's outlines to whatever the path already holds. Text is neither wrapped nor
// clipped: the rectangle serves only to align it.
GpStatus GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style,
                           REAL emSize, const GpRectF* layoutRect, const GpStringFormat* format)
{
    if (!path || !string || !family || !layoutRect)
        return InvalidParameter;
    const vmx::gdiplus::Face* face = family->FaceFor(style);
    if (!face)
        return FontFamilyNotFound;
    // Loading a glyph overwrites the face's single glyph slot and GlyphIndex switches its
    // character map, so the lock is held across both passes.
    std::lock_guard<std::recursive_mutex> lock(vmx::gdiplus::FreeTypeMutex());
    FT_Face ft = face->face;
    // Path units per font unit: an em size of 16 on a 2048-unit em gives 1/128, so an advance of
    // 1024 moves the pen by 8.
    const double scale = double(emSize) / ft->units_per_EM;

    // One line: the glyphs' advances give its width, the cell metrics its height.
    struct Glyph {
        FT_UInt index;
        double x;
    };
    std::vector<Glyph> glyphs;
    double width = 0;
    // The first pass only measures, because centre and far alignment need the full width before
    // any glyph can be placed. Missing or unloadable glyphs are left out and take no width.
    for (char32_t code : CodePoints(string, length)) {
        const FT_UInt index = GlyphIndex(ft, code);
        if (index == 0 || FT_Load_Glyph(ft, index, kLoadFlags) != 0)
            continue;
        glyphs.push_back({index, width});
        width += ft->glyph->advance.x * scale;
    }
    double ascent = 0, descent = 0;
    CellMetrics(ft, ascent, descent);
    const StringAlignment align = format ? format->align : StringAlignmentNear;
    const StringAlignment lineAlign = format ? format->lineAlign : StringAlignmentNear;
    const double left = Aligned(align, layoutRect->X, layoutRect->Width, width);
    // With a scaled ascent of 15 and descent of 5, centring in a height of 40 from Y = 0 gives a
    // top of 10 and a baseline of 25.
    const double top = Aligned(lineAlign, layoutRect->Y, layoutRect->Height, (ascent + descent) * scale);
    const double baseline = top + ascent * scale;

    // The slot kept only the last glyph measured, so each one is loaded again. A space adds no
    // points, but its advance has already moved the glyphs after it.
    for (const Glyph& glyph : glyphs) {
        if (FT_Load_Glyph(ft, glyph.index, kLoadFlags) != 0 || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        OutlineSink sink(*path, left + glyph.x, baseline, scale);
        sink.Decompose(ft->glyph->outline);
    }
    return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count)
{
    if (!path || !count)
        return InvalidParameter;
    *count = INT(path->points.size());
    return Ok;
}

GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count)
{
    // A count below the path's size returns the leading points; a larger one is refused rather
    // than partly filled.
    if (!path || !points || count < 0 || size_t(count) > path->points.size())
        return InvalidParameter;
    // Rounds to the nearest integer with halves going up, also below zero: 2.5 becomes 3 and -2.5
    // becomes -2. A plain cast would cut towards zero.
    for (INT i = 0; i < count; ++i)
        points[i] = {INT(std::floor(path->points[size_t(i)].X + 0.5f)),
                     INT(std::floor(path->points[size_t(i)].Y + 0.5f))};
    return Ok;
}

GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count)
{
    if (!path || !types || count < 0 || size_t(count) > path->types.size())
        return InvalidParameter;
    std::copy_n(path->types.begin(), count, types);
    return Ok;
}

GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen)
{
    if (!path || !bounds)
        return InvalidParameter;
    // Widening the bounds by a pen is refused before the output is touched.
    if (pen)
        return NotImplemented;
    *bounds = {};
    if (path->points.empty())
        return Ok;
    const GpMatrix identity;
    const REAL* m = (matrix ? matrix : &identity)->m;
    REAL minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Points are transformed first and compared afterwards, so a rotation is measured correctly.
    // Bezier control points count as well: a curve with end points at y = 0 and both controls at
    // 40 peaks at 30 but reports 40.
    for (size_t i = 0; i < path->points.size(); ++i) {
        const GpPointF& p = path->points[i];
        const REAL x = m[0] * p.X + m[2] * p.Y + m[4], y = m[1] * p.X + m[3] * p.Y + m[5];
        if (i == 0 || x < minX)
            minX = x;
        if (i == 0 || x > maxX)
            maxX = x;
        if (i == 0 || y < minY)
            minY = y;
        if (i == 0 || y > maxY)
            maxY = y;
    }
    *bounds = {minX, minY, maxX - minX, maxY - minY};
    return Ok;
}

GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix)
{
    if (!path)
        return InvalidParameter;
    // A null matrix stands for the identity, so the path stays as it is.
    if (!matrix)
        return Ok;
    const REAL* m = matrix->m;
    // The braced value is complete before it is assigned, so the new Y is still computed from the
    // old X.
    for (GpPointF& p : path->points)
        p = {m[0] * p.X + m[2] * p.Y + m[4], m[1] * p.X + m[3] * p.Y + m[5]};
    return Ok;
}

// A new matrix is the identity through its member initialisers; the caller frees it with
// GdipDeleteMatrix.
GpStatus GdipCreateMatrix(GpMatrix** matrix)
{
    if (!matrix)
        return InvalidParameter;
    *matrix = new (std::nothrow) GpMatrix;
    return *matrix ? Ok : OutOfMemory;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    delete matrix;
    return Ok;
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order)
{
    if (!matrix)
        return InvalidParameter;
    REAL* m = matrix->m;
    // Appending moves the result, while prepending sends the offset through the matrix first. With
    // a scale of 2 and dx = 5, an offset of 3 gives dx = 8 appended and 5 + 3 * 2 = 11 prepended.
    if (order == MatrixOrderAppend) {
        m[4] += offsetX;
        m[5] += offsetY;
    } else {
        m[4] += offsetX * m[0] + offsetY * m[2];
        m[5] += offsetX * m[1] + offsetY * m[3];
    }
    return Ok;
}

} // extern "C"
