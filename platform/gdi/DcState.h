// Inside the device-context layer: the DC behind a handle, its drawing state, and the raster
// operations on the bitmap it draws into. Not for code outside platform/gdi.
#pragma once
#include "gdi/CallRecord.h"
#include "gdi/GdiObject.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace vmx::gdi {

struct DcState {
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
    COLORREF textColor = 0, bkColor = 0xFFFFFF;
    int bkMode = 2;      // OPAQUE
    int stretchMode = 1; // BLACKONWHITE
    bool clipped = false;
    RECT clip{};
};

struct Dc {
    bool screen = false;
    DcState state;
    std::unique_ptr<CallRecord> record;
};

// The DC behind a handle; null for anything else.
Dc* GetDc(HDC dc);

// The pixels a DC draws into, limited to its clip. Empty (null pixels) for the screen.
struct Surface {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    RECT limit{}; // surface bounds intersected with the clip
    bool Empty() const { return !pixels || limit.left >= limit.right || limit.top >= limit.bottom; }
    // Fills [left, right) x [top, bottom), limited; a COLORREF colour.
    void Fill(int left, int top, int right, int bottom, COLORREF color);
    void Fill(const RECT& r, COLORREF color) { Fill(r.left, r.top, r.right, r.bottom, color); }
    // Blends a COLORREF colour over one pixel with coverage 0..255, limited.
    void Blend(int x, int y, COLORREF color, int coverage);
    bool Inside(int x, int y) const { return x >= limit.left && x < limit.right && y >= limit.top && y < limit.bottom; }
};
Surface SurfaceOf(Dc& dc);
// The surface further limited to `rect` (DrawText's clip).
Surface Limited(Surface s, const RECT& rect);

// 0x00RRGGBB pixel of a COLORREF (0x00BBGGRR) and back.
inline std::uint32_t PixelOf(COLORREF c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorOf(std::uint32_t p)
{
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Adds a call to the DC's record when it has one.
void Record(Dc& dc, const char* name, std::initializer_list<long long> args, long long result,
            std::u16string_view text = {}, std::initializer_list<long long> out = {});
unsigned SerialOf(HGDIOBJ object);

} // namespace vmx::gdi
