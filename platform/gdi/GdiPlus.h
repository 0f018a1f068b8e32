// The GDI+ flat interface the plug-ins call for glyph outlines: private font collections over
// FreeType, font families, fonts, string formats, paths of figures (points and point types)
// and matrices. Objects are opaque and released with their Gdip*Delete* call.
#pragma once
#include "core/WinTypes.h"
#include "gdi/Font.h"

using REAL = float;
using INT = int;
using LANGID = WORD;

enum GpStatus {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    FileNotFound = 10,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
};
using Status = GpStatus;

enum GpFillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum GpUnit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum GpMatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// Point types of a path: the low three bits say what the point is, the high bit closes the
// figure; 0x10 and 0x20 are markers.
enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
};

constexpr LANGID LANG_NEUTRAL = 0;

struct GpPointF {
    REAL X = 0, Y = 0;
};
struct GpPoint {
    INT X = 0, Y = 0;
};
struct GpRectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
};
using PointF = GpPointF;
using Point = GpPoint;
using RectF = GpRectF;

struct GpFontCollection;
struct GpFontFamily;
struct GpFont;
struct GpStringFormat;
struct GpPath;
struct GpMatrix;
struct GpPen;

extern "C" {
VMX_EXPORT GpStatus GdipNewPrivateFontCollection(GpFontCollection** collection);
VMX_EXPORT GpStatus GdipDeletePrivateFontCollection(GpFontCollection** collection);
VMX_EXPORT GpStatus GdipPrivateAddFontFile(GpFontCollection* collection, const WCHAR* filename);
VMX_EXPORT GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* collection, INT* numFound);
// The listed families stay owned by the collection.
VMX_EXPORT GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* collection, INT numSought,
                                                    GpFontFamily* families[], INT* numFound);

// A family of `collection`, or of the system's fonts when it is null; names compare without
// regard to case.
VMX_EXPORT GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                                 GpFontFamily** family);
VMX_EXPORT GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
VMX_EXPORT GpStatus GdipDeleteFontFamily(GpFontFamily* family);
VMX_EXPORT GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID language);

VMX_EXPORT GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, INT unit, GpFont** font);
VMX_EXPORT GpStatus GdipDeleteFont(GpFont* font);
VMX_EXPORT GpStatus GdipGetFontSize(GpFont* font, REAL* size);
VMX_EXPORT GpStatus GdipGetFontStyle(GpFont* font, INT* style);

VMX_EXPORT GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format);
VMX_EXPORT GpStatus GdipDeleteStringFormat(GpStringFormat* format);
VMX_EXPORT GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);
VMX_EXPORT GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align);

VMX_EXPORT GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
VMX_EXPORT GpStatus GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode,
                                     GpPath** path);
VMX_EXPORT GpStatus GdipClonePath(GpPath* path, GpPath** clone);
VMX_EXPORT GpStatus GdipDeletePath(GpPath* path);
VMX_EXPORT GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillMode);
// Adds the glyph outlines of a text (UTF-16, length -1 for null-terminated) laid out in a
// rectangle at an em size in world units; each glyph contour becomes a closed figure.
VMX_EXPORT GpStatus GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                      INT style, REAL emSize, const GpRectF* layoutRect, const GpStringFormat* format);
VMX_EXPORT GpStatus GdipGetPointCount(GpPath* path, INT* count);
// Points rounded to the nearest integer.
VMX_EXPORT GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count);
VMX_EXPORT GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
// Bounds of all points (control points included) after `matrix`; the pen is not supported.
VMX_EXPORT GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
VMX_EXPORT GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix);

VMX_EXPORT GpStatus GdipCreateMatrix(GpMatrix** matrix);
VMX_EXPORT GpStatus GdipDeleteMatrix(GpMatrix* matrix);
VMX_EXPORT GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order);
}
