// DIB sections: their bits, colour table, description, and the exchange with the 32-bit
// surface that GDI draws on.
#include "gdi/Dib.h"

#include "gdi/DcState.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

namespace vmx::gdi {
namespace {

struct Live {
    std::mutex lock;
    std::set<DibSection*> sections;
};

Live& Sections()
{
    static Live* live = new Live;
    return *live;
}

std::uint32_t FromQuad(const RGBQUAD& q)
{
    return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

// The colour-table index nearest to a 0x00RRGGBB pixel, as GDI maps colours into 8 bits.
BYTE NearestIndex(const std::vector<RGBQUAD>& table, std::uint32_t pixel)
{
    const int r = int(pixel >> 16) & 0xFF, g = int(pixel >> 8) & 0xFF, b = int(pixel) & 0xFF;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const long dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return BYTE(best);
}

// Where the index of pixel x sits in an indexed row: its byte and the shift of its bits.
struct IndexPlace {
    size_t byte;
    int shift;
    unsigned mask; // the index's bits before the shift
};
IndexPlace PlaceOf(int x, int bits)
{
    const size_t bit = size_t(x) * size_t(bits);
    return {bit / 8, 8 - bits - int(bit % 8), (1u << bits) - 1};
}

DibSection* SelectedDib(HDC dc)
{
    Dc* state = GetDc(dc);
    return state ? GetAs<DibSection>(state->state.bitmap) : nullptr;
}

} // namespace

DibSection::~DibSection()
{
    std::lock_guard<std::mutex> guard(Sections().lock);
    Sections().sections.erase(this);
}

std::uint32_t DibSection::BitsPixel(int x, int y) const
{
    const BYTE* row = Row(y);
    switch (header.biBitCount) {
    case 1:
    case 4:
    case 8: {
        const IndexPlace at = PlaceOf(x, header.biBitCount);
        return FromQuad(colours[(row[at.byte] >> at.shift) & at.mask]);
    }
    case 24: {
        const BYTE* p = row + 3 * x;
        return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    default: {
        const BYTE* p = row + 4 * x;
        return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    }
}

void DibSection::Exchange()
{
    const bool known = drawn.size() == pixels.size(); // false before the first exchange
    for (int y = 0; known && y < height; ++y) {
        BYTE* row = Row(y);
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (pixels[at] == drawn[at])
                continue;
            const std::uint32_t p = pixels[at];
            switch (header.biBitCount) {
            case 1:
            case 4:
            case 8: {
                const IndexPlace place = PlaceOf(x, header.biBitCount);
                const BYTE mask = BYTE(place.mask << place.shift);
                row[place.byte] = BYTE((row[place.byte] & ~mask) | (NearestIndex(colours, p) << place.shift));
                break;
            }
            case 24: row[3 * x] = BYTE(p), row[3 * x + 1] = BYTE(p >> 8), row[3 * x + 2] = BYTE(p >> 16); break;
            default: // GDI drawing leaves the alpha byte 0
                row[4 * x] = BYTE(p), row[4 * x + 1] = BYTE(p >> 8), row[4 * x + 2] = BYTE(p >> 16), row[4 * x + 3] = 0;
                break;
            }
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = BitsPixel(x, y) & 0xFFFFFF;
    drawn = pixels;
}

int DibSection::Describe(int size, void* buffer) const
{
    DIBSECTION ds{};
    ds.dsBm.bmType = 0;
    ds.dsBm.bmWidth = width;
    ds.dsBm.bmHeight = height;
    ds.dsBm.bmWidthBytes = stride;
    ds.dsBm.bmPlanes = 1;
    ds.dsBm.bmBitsPixel = header.biBitCount;
    ds.dsBm.bmBits = const_cast<BYTE*>(bits.data());
    ds.dsBmih = header;
    ds.dsBmih.biSizeImage = DWORD(stride) * DWORD(height);
    if (!buffer)
        return int(sizeof(DIBSECTION));
    if (size >= int(sizeof(DIBSECTION))) {
        std::memcpy(buffer, &ds, sizeof ds);
        return int(sizeof ds);
    }
    if (size >= int(sizeof(BITMAP))) {
        std::memcpy(buffer, &ds.dsBm, sizeof(BITMAP));
        return int(sizeof(BITMAP));
    }
    return 0;
}

} // namespace vmx::gdi

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return nullptr;
    const long long width = h.biWidth, height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || width * height > (1LL << 28))
        return nullptr;

    auto dib = std::make_unique<vmx::gdi::DibSection>();
    dib->header = h;
    dib->header.biSize = sizeof(BITMAPINFOHEADER);
    dib->width = int(width);
    dib->height = int(height);
    dib->stride = int((width * bpp + 31) / 32 * 4);
    dib->bits.assign(size_t(dib->stride) * size_t(height), 0);
    if (bpp <= 8) {
        const size_t entries = size_t(1) << bpp;
        dib->colours.assign(entries, RGBQUAD{0, 0, 0, 0});
        const size_t count = h.biClrUsed ? std::min<size_t>(h.biClrUsed, entries) : entries;
        // The table follows the header as the caller laid it out (biSize bytes from its start).
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
        std::copy(table, table + count, dib->colours.begin());
    }
    dib->pixels.assign(size_t(width) * size_t(height), 0);
    dib->Exchange(); // an indexed section shows its colour 0 from the start
    vmx::gdi::DibSection* raw = dib.get();
    {
        std::lock_guard<std::mutex> guard(vmx::gdi::Sections().lock);
        vmx::gdi::Sections().sections.insert(raw);
    }
    if (bits)
        *bits = raw->bits.data();
    return static_cast<HBITMAP>(vmx::gdi::Add(std::move(dib)));
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors)
{
    vmx::gdi::DibSection* dib = vmx::gdi::SelectedDib(dc);
    if (!dib || dib->colours.empty() || !colors || start >= dib->colours.size())
        return 0;
    dib->Exchange(); // what GDI drew keeps its indices; they now show the new colours
    const UINT n = std::min<UINT>(count, UINT(dib->colours.size()) - start);
    std::copy(colors, colors + n, dib->colours.begin() + start);
    dib->Exchange();
    return n;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors)
{
    vmx::gdi::DibSection* dib = vmx::gdi::SelectedDib(dc);
    if (!dib || dib->colours.empty() || !colors || start >= dib->colours.size())
        return 0;
    const UINT n = std::min<UINT>(count, UINT(dib->colours.size()) - start);
    std::copy(dib->colours.begin() + start, dib->colours.begin() + start + n, colors);
    return n;
}

BOOL GdiFlush()
{
    std::lock_guard<std::mutex> guard(vmx::gdi::Sections().lock);
    for (vmx::gdi::DibSection* dib : vmx::gdi::Sections().sections)
        dib->Exchange();
    return TRUE;
}
