// A memory DC on a white 32-bit bitmap for the drawing tests, with its pixels read back.
#pragma once
#include "gdi/Dc.h"

#include <cstdint>
#include <vector>

// Gives a drawing test a DC to draw on and turns the result into numbers it can check. The
// constructor selects a filled bitmap into the DC, and the object owns both until it ends. At,
// Count and Ink work on a fresh copy from Pixels, so they see what has been drawn up to that call,
// and each call copies the whole bitmap.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width, height;

    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        previous = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH b = CreateSolidBrush(fill);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted properly while a DC holds it, so the earlier one goes back in
        // first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> px(size_t(width) * size_t(height));
        GetBitmapBits(bitmap, LONG(px.size() * 4), px.data());
        return px;
    }
    // The pixel as a COLORREF (0x00BBGGRR), like GetPixel.
    COLORREF At(int x, int y) const
    {
        // Red and blue trade places: a stored 0x00FF8000 becomes RGB(255, 128, 0), which is
        // 0x000080FF. The coordinates are not checked and must lie on the canvas.
        std::uint32_t p = Pixels()[size_t(y) * size_t(width) + size_t(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of that colour inside [left, right) x [top, bottom).
    int Count(COLORREF color, int left, int top, int right, int bottom) const
    {
        auto px = Pixels();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                std::uint32_t p = px[size_t(y) * size_t(width) + size_t(x)];
                if (RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == color)
                    ++n;
            }
        return n;
    }
    int Count(COLORREF color) const { return Count(color, 0, 0, width, height); }
    // Pixels that differ from `background` in the area; their bounding box in *box.
    int Ink(COLORREF background, RECT* box = nullptr, RECT area = {0, 0, -1, -1}) const
    {
        // The default area has a negative right edge, which stands for the whole canvas.
        if (area.right < 0)
            area = {0, 0, width, height};
        auto px = Pixels();
        int n = 0;
        // Starts inside out, so the first differing pixel sets all four sides. One pixel at (3, 4)
        // gives {3, 4, 4, 5}, with right and bottom exclusive.
        RECT b{width, height, -1, -1};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                std::uint32_t p = px[size_t(y) * size_t(width) + size_t(x)];
                if (RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) != background) {
                    ++n;
                    b = {std::min<LONG>(b.left, x), std::min<LONG>(b.top, y), std::max<LONG>(b.right, x + 1),
                         std::max<LONG>(b.bottom, y + 1)};
                }
            }
        if (box)
            *box = n ? b : RECT{};
        return n;
    }
};
