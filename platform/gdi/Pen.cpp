#include "gdi/Pen.h"

#include <algorithm>
#include <cstring>

namespace vmx::gdi {

int Pen::Describe(int size, void* buffer) const
{
    LOGPEN lp{};
    lp.lopnStyle = style;
    lp.lopnWidth.x = width;
    lp.lopnColor = color;
    return CopyDescription(lp, size, buffer);
}

int Brush::Describe(int size, void* buffer) const
{
    LOGBRUSH lb{};
    lb.lbStyle = style;
    lb.lbColor = color;
    return CopyDescription(lb, size, buffer);
}

} // namespace vmx::gdi

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto pen = std::make_unique<vmx::gdi::Pen>();
    pen->style = style == PS_NULL || style == PS_INSIDEFRAME ? UINT(style) : PS_SOLID;
    pen->width = std::max(width, 0);
    pen->color = color & 0xFFFFFF;
    return static_cast<HPEN>(vmx::gdi::Add(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_unique<vmx::gdi::Brush>();
    brush->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(vmx::gdi::Add(std::move(brush)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_unique<vmx::gdi::Region>();
    // Windows orders the corners of a region's rectangle.
    RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    if (box.left < box.right && box.top < box.bottom)
        region->box = box;
    return static_cast<HRGN>(vmx::gdi::Add(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN region, RECT* box)
{
    auto* r = vmx::gdi::GetAs<vmx::gdi::Region>(region);
    if (!r || !box)
        return ERROR;
    *box = r->box;
    return r->box.right > r->box.left ? SIMPLEREGION : NULLREGION;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}
