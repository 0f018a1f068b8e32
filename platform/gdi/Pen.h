// Pens, brushes and rectangular regions: the GDI objects that shapes are drawn and clipped with,
// and their wrappers CPen, CBrush and CRgn.
#pragma once
#include "gdi/GdiObject.h"

#define PS_SOLID 0
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_COPY 5

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

namespace vmx::gdi {

struct Pen : Object {
    UINT style = PS_SOLID;
    int width = 1; // 0 draws as 1
    COLORREF color = 0;
    int Describe(int size, void* buffer) const override;
    DWORD Type() const override { return OBJ_PEN; }
};

struct Brush : Object {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int Describe(int size, void* buffer) const override;
    DWORD Type() const override { return OBJ_BRUSH; }
};

// A rectangle region; an inverted or empty rectangle is the empty region (box all zero).
struct Region : Object {
    RECT box{};
    DWORD Type() const override { return OBJ_REGION; }
};

} // namespace vmx::gdi

// Styles other than PS_SOLID, PS_NULL and PS_INSIDEFRAME draw as PS_SOLID.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// NULLREGION or SIMPLEREGION with the region's box, ERROR for a bad handle.
int GetRgnBox(HRGN region, RECT* box);

class CPen : public CGdiObject {
public:
    static constexpr DWORD kWrapperType = OBJ_PEN;
    DWORD WrapperType() const override { return kWrapperType; }
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    static CPen* FromHandle(HPEN pen) { return FromHandleAs<CPen>(pen); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    static constexpr DWORD kWrapperType = OBJ_BRUSH;
    DWORD WrapperType() const override { return kWrapperType; }
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    static CBrush* FromHandle(HBRUSH brush) { return FromHandleAs<CBrush>(brush); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    static constexpr DWORD kWrapperType = OBJ_REGION;
    DWORD WrapperType() const override { return kWrapperType; }
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), box); }
    static CRgn* FromHandle(HRGN region) { return FromHandleAs<CRgn>(region); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
