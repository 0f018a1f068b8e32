// What the GDI+ stand-in's opaque objects hold; shared by its font and path parts only.
#pragma once
#include "gdi/GdiPlus.h"
#include "gdi/GdiPlusFace.h"

#include <memory>
#include <vector>

struct GpFontFamily {
    std::u16string name;
    std::vector<vmx::gdiplus::FaceRef> faces;
    bool ownedByCollection = false; // listed families die with their collection

    // The face of the requested bold and italic bits, else the regular one, else the first.
    const vmx::gdiplus::Face* FaceFor(INT style) const;
};

struct GpFontCollection {
    std::vector<std::unique_ptr<GpFontFamily>> families;
};

struct GpFont {
    GpFontFamily family;
    REAL size = 0;
    INT style = FontStyleRegular;
    INT unit = UnitPixel;
};

struct GpStringFormat {
    INT flags = 0;
    LANGID language = LANG_NEUTRAL;
    StringAlignment align = StringAlignmentNear;
    StringAlignment lineAlign = StringAlignmentNear;
};

struct GpPath {
    std::vector<GpPointF> points;
    std::vector<BYTE> types;
    GpFillMode fillMode = FillModeAlternate;
};

// Elements m11 m12 m21 m22 dx dy; a point maps to (m11 x + m21 y + dx, m12 x + m22 y + dy).
struct GpMatrix {
    REAL m[6] = {1, 0, 0, 1, 0, 0};
};
