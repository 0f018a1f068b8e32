// Filled shapes and rectangle fills: Rectangle, RoundRect, FillRect, FrameRect, the opaque
// rectangle of ExtTextOut, and the class library's FillSolidRect and Draw3dRect.
#include "gdi/Dc.h"
#include "gdi/DcState.h"

#include <algorithm>

using vmx::gdi::Dc;
using vmx::gdi::GetDc;
using vmx::gdi::Record;

namespace {

// A box with elliptic corners of radii rx, ry; a pixel belongs when its centre lies inside.
struct RoundBox {
    double left, top, right, bottom, rx, ry;
    bool Contains(int x, int y) const
    {
        const double px = x + 0.5, py = y + 0.5;
        if (px < left || px > right || py < top || py > bottom)
            return false;
        if (rx <= 0 || ry <= 0)
            return true;
        double cx = px < left + rx ? left + rx : px > right - rx ? right - rx : px;
        double cy = py < top + ry ? top + ry : py > bottom - ry ? bottom - ry : py;
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
};

struct Outline {
    bool draw = false;
    int thickness = 0;
    COLORREF color = 0;
    RECT outer{}; // the box the pen's outer edge follows
};

// Where the pen draws around the box: an inside-frame pen (and any pen of width 1) inside it, a
// wider solid pen centred on its edge. A null pen draws nothing and shrinks the box by one pixel
// on the right and bottom.
Outline PenOutline(Dc& dc, RECT& box)
{
    Outline o;
    auto* pen = vmx::gdi::GetAs<vmx::gdi::Pen>(dc.state.pen);
    if (!pen || pen->style == PS_NULL) {
        box.right -= 1;
        box.bottom -= 1;
        return o;
    }
    o.draw = true;
    o.color = pen->color;
    o.thickness = std::max(pen->width, 1);
    o.outer = box;
    if (pen->style != PS_INSIDEFRAME && o.thickness > 1) {
        const int before = (o.thickness - 1) / 2, after = o.thickness / 2;
        o.outer = {box.left - before, box.top - before, box.right + after, box.bottom + after};
    }
    return o;
}

const vmx::gdi::Brush* FillBrush(Dc& dc)
{
    auto* brush = vmx::gdi::GetAs<vmx::gdi::Brush>(dc.state.brush);
    return brush && brush->style != BS_NULL ? brush : nullptr;
}

// Paints the shape: the band between the outer box and the box n pixels inside it in the pen's
// colour, the inside in the brush's.
void PaintShape(Dc& dc, RECT box, int ellipseW, int ellipseH)
{
    vmx::gdi::Surface s = vmx::gdi::SurfaceOf(dc);
    if (box.right < box.left)
        std::swap(box.left, box.right);
    if (box.bottom < box.top)
        std::swap(box.top, box.bottom);
    Outline o = PenOutline(dc, box);
    const vmx::gdi::Brush* brush = FillBrush(dc);
    if (s.Empty())
        return;
    const RECT outerBox = o.draw ? o.outer : box;
    const int w = std::clamp(ellipseW, 0, int(outerBox.right - outerBox.left));
    const int h = std::clamp(ellipseH, 0, int(outerBox.bottom - outerBox.top));
    const RoundBox outer{
        double(outerBox.left), double(outerBox.top), double(outerBox.right), double(outerBox.bottom), w / 2.0, h / 2.0};
    const int n = o.draw ? o.thickness : 0;
    const RoundBox inner{outer.left + n,
                         outer.top + n,
                         outer.right - n,
                         outer.bottom - n,
                         std::max(0.0, outer.rx - n),
                         std::max(0.0, outer.ry - n)};
    const bool round = w > 0 && h > 0;
    const int y0 = std::max(int(outerBox.top), int(s.limit.top)),
              y1 = std::min(int(outerBox.bottom), int(s.limit.bottom));
    const int x0 = std::max(int(outerBox.left), int(s.limit.left)),
              x1 = std::min(int(outerBox.right), int(s.limit.right));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            bool inOuter = round ? outer.Contains(x, y) : true;
            if (!inOuter)
                continue;
            bool inInner = round ? inner.Contains(x, y)
                                 : x >= outerBox.left + n && x < outerBox.right - n && y >= outerBox.top + n &&
                                       y < outerBox.bottom - n;
            if (!inInner) {
                if (o.draw)
                    s.Blend(x, y, o.color, 255);
            } else if (brush) {
                s.Blend(x, y, brush->color, 255);
            }
        }
    }
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return FALSE;
    PaintShape(*dc, {left, top, right, bottom}, 0, 0);
    Record(*dc, "Rectangle", {left, top, right, bottom}, TRUE);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    Dc* dc = GetDc(hdc);
    if (!dc)
        return FALSE;
    PaintShape(*dc, {left, top, right, bottom}, width, height);
    Record(*dc, "RoundRect", {left, top, right, bottom, width, height}, TRUE);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Dc* dc = GetDc(hdc);
    auto* b = vmx::gdi::GetAs<vmx::gdi::Brush>(brush);
    if (!dc || !rect || !b)
        return 0;
    if (b->style != BS_NULL)
        vmx::gdi::SurfaceOf(*dc).Fill(*rect, b->color);
    Record(*dc, "FillRect", {rect->left, rect->top, rect->right, rect->bottom, (long long)b->color}, 1);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Dc* dc = GetDc(hdc);
    auto* b = vmx::gdi::GetAs<vmx::gdi::Brush>(brush);
    if (!dc || !rect || !b)
        return 0;
    const RECT& r = *rect;
    if (b->style != BS_NULL && r.right > r.left && r.bottom > r.top) {
        vmx::gdi::Surface s = vmx::gdi::SurfaceOf(*dc);
        s.Fill(r.left, r.top, r.right, r.top + 1, b->color);
        s.Fill(r.left, r.bottom - 1, r.right, r.bottom, b->color);
        s.Fill(r.left, r.top, r.left + 1, r.bottom, b->color);
        s.Fill(r.right - 1, r.top, r.right, r.bottom, b->color);
    }
    Record(*dc, "FrameRect", {r.left, r.top, r.right, r.bottom, (long long)b->color}, 1);
    return 1;
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, r, u"", 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}
