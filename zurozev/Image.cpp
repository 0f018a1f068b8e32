// CImage, its DC cache, and the three static objects of the plug-in in the order they must be
// built: the image's GDI+ guard, the DC cache, the plug-in object's GDI+ guard. They go in the
// reverse order when the module unloads: the plug-in's guard, then the cache (its idle DCs are
// deleted), then the image's guard.
#include "Image.h"

#include "VellumoExtension.h"

#include "core/Module.h"
#include "gdi/AlphaBlend.h"
#include "gdi/Dc.h"
#include "gdi/Dib.h"
#include "gdi/GdiPlusBitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

CInitGDIPlus CImage::s_initGDIPlus;
CImage::CDCCache CImage::s_dcCache;
CInitGDIPlus CVellumoExtension::s_initGDIPlus;

namespace {

using AlphaBlendFn = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

GpImage* AsImage(GpBitmap* bitmap)
{
    return reinterpret_cast<GpImage*>(bitmap);
}

} // namespace

CImage::CDCCache::~CDCCache()
{
    for (std::atomic<HDC>& slot : m_slots)
        if (HDC dc = slot.exchange(nullptr))
            DeleteDC(dc);
}

CImage::CImage()
    : m_hBitmap(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_nPitch(0), m_bAlpha(FALSE),
      m_hMsImg32(nullptr), m_hMemDC(nullptr), m_nMemDCUses(0), m_hOldBitmap(nullptr)
{
    s_initGDIPlus.AddOwner();
}

CImage::~CImage()
{
    Destroy();
    s_initGDIPlus.RemoveOwner();
    if (m_hMsImg32)
        FreeLibrary(m_hMsImg32);
}

void CImage::Destroy()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nPitch = 0;
    m_bAlpha = FALSE;
}

HRESULT CImage::Load(LPCWSTR file)
{
    if (!s_initGDIPlus.Init())
        return E_FAIL;
    Destroy();
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromFile(file, &bitmap) != Ok) {
        if (bitmap)
            GdipDisposeImage(AsImage(bitmap));
        return E_FAIL;
    }
    const HRESULT result = CreateFromGdiplusBitmap(bitmap);
    GdipDisposeImage(AsImage(bitmap));
    return result;
}

HRESULT CImage::CreateFromGdiplusBitmap(GpBitmap* bitmap)
{
    PixelFormat source = PixelFormatUndefined;
    GdipGetImagePixelFormat(AsImage(bitmap), &source);
    PixelFormat target = PixelFormat32bppRGB;
    int bitsPerPixel = 32;
    BOOL alpha = FALSE;
    if (source & PixelFormatGDI) {
        target = source;
        bitsPerPixel = int(GetPixelFormatSize(source));
    }
    if (source & PixelFormatAlpha) {
        target = PixelFormat32bppARGB;
        bitsPerPixel = 32;
        alpha = TRUE;
    }
    UINT width = 0, height = 0;
    GdipGetImageHeight(AsImage(bitmap), &height);
    GdipGetImageWidth(AsImage(bitmap), &width);
    if (!Create(int(width), int(height), bitsPerPixel, alpha))
        return E_FAIL;

    if (source & PixelFormatIndexed) {
        INT size = 0;
        GdipGetImagePaletteSize(AsImage(bitmap), &size);
        auto* palette = static_cast<ColorPalette*>(std::malloc(size_t(size > 0 ? size : 1)));
        if (!palette)
            return E_OUTOFMEMORY;
        GdipGetImagePalette(AsImage(bitmap), palette, size);
        RGBQUAD table[256] = {};
        const UINT count = palette->Count < 256 ? palette->Count : 256;
        for (UINT i = 0; i < count; ++i) {
            const ARGB entry = palette->Entries[i];
            table[i] = RGBQUAD{BYTE(entry), BYTE(entry >> 8), BYTE(entry >> 16), 0};
        }
        std::free(palette);
        SetDIBColorTable(GetDC(), 0, count, table);
        ReleaseDC();
    }

    if (target == source) {
        BitmapData locked{};
        const GpRect whole{0, 0, int(width), int(height)};
        if (GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, target, &locked) == Ok) {
            const size_t rowBytes = (size_t(bitsPerPixel) * width + 7) / 8;
            for (UINT y = 0; y < height; ++y)
                std::memcpy(m_pBits + std::ptrdiff_t(y) * m_nPitch,
                            static_cast<const BYTE*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride, rowBytes);
            GdipBitmapUnlockBits(bitmap, &locked);
        }
    } else {
        GpBitmap* wrapper = nullptr;
        GpGraphics* graphics = nullptr;
        if (GdipCreateBitmapFromScan0(int(width), int(height), m_nPitch, target, m_pBits, &wrapper) == Ok &&
            GdipGetImageGraphicsContext(AsImage(wrapper), &graphics) == Ok)
            GdipDrawImageI(graphics, AsImage(bitmap), 0, 0);
        if (graphics)
            GdipDeleteGraphics(graphics);
        if (wrapper)
            GdipDisposeImage(AsImage(wrapper));
    }

    // AlphaBlend takes colour premultiplied by alpha; GDI+ gave it straight.
    if (m_bAlpha)
        for (int y = 0; y < m_nHeight; ++y) {
            BYTE* p = m_pBits + std::ptrdiff_t(y) * m_nPitch;
            for (int x = 0; x < m_nWidth; ++x, p += 4)
                for (int c = 0; c < 3; ++c)
                    p[c] = BYTE((unsigned(p[c]) * p[3] + 127) / 255);
        }
    return S_OK;
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, BOOL alpha)
{
    // Header and a 256-entry colour table, zeroed.
    auto* info = static_cast<BITMAPINFO*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)));
    if (!info)
        return FALSE;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height; // positive: bottom-up rows
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bitsPerPixel);
    info->bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::free(info);
    if (!bitmap)
        return FALSE;
    m_hBitmap = bitmap;
    UpdateBitmapInfo();
    if (alpha)
        m_bAlpha = TRUE;
    return TRUE;
}

void CImage::UpdateBitmapInfo()
{
    DIBSECTION ds{};
    GetObjectW(m_hBitmap, int(sizeof ds), &ds);
    m_nWidth = ds.dsBmih.biWidth;
    m_nHeight = std::abs(ds.dsBmih.biHeight);
    m_pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
    m_nPitch = ((m_nWidth * ds.dsBmih.biBitCount + 31) / 32) * 4;
    m_bAlpha = FALSE;
    if (ds.dsBmih.biHeight > 0) {
        m_pBits += std::ptrdiff_t(m_nHeight - 1) * m_nPitch;
        m_nPitch = -m_nPitch;
    }
}

BOOL CImage::Draw(HDC dest, const RECT& destRect, const RECT& srcRect)
{
    if (!m_hBitmap)
        return FALSE;
    HDC memory = GetDC();
    const int dx = destRect.left, dy = destRect.top, dw = destRect.right - destRect.left,
              dh = destRect.bottom - destRect.top;
    const int sx = srcRect.left, sy = srcRect.top, sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    BOOL result = FALSE;
    if (m_bAlpha) {
        if (!m_hMsImg32)
            m_hMsImg32 = LoadLibraryW(u"MSIMG32.DLL");
        auto alphaBlend =
            m_hMsImg32 ? reinterpret_cast<AlphaBlendFn>(GetProcAddress(m_hMsImg32, "AlphaBlend")) : nullptr;
        if (alphaBlend)
            result = alphaBlend(dest, dx, dy, dw, dh, memory, sx, sy, sw, sh,
                                BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    } else {
        result = StretchBlt(dest, dx, dy, dw, dh, memory, sx, sy, sw, sh, SRCCOPY);
    }
    ReleaseDC();
    return result;
}

BOOL CImage::Draw(HDC dest, const RECT& destRect)
{
    return Draw(dest, destRect, RECT{0, 0, m_nWidth, m_nHeight});
}

HDC CImage::GetDC()
{
    ++m_nMemDCUses;
    if (m_hMemDC)
        return m_hMemDC;
    HDC dc = nullptr;
    for (std::atomic<HDC>& slot : s_dcCache.m_slots)
        if ((dc = slot.exchange(nullptr)) != nullptr)
            break;
    if (!dc)
        dc = CreateCompatibleDC(nullptr);
    m_hOldBitmap = static_cast<HBITMAP>(SelectObject(dc, m_hBitmap));
    m_hMemDC = dc;
    return dc;
}

void CImage::ReleaseDC()
{
    if (--m_nMemDCUses != 0)
        return;
    SelectObject(m_hMemDC, m_hOldBitmap);
    HDC dc = m_hMemDC;
    for (std::atomic<HDC>& slot : s_dcCache.m_slots)
        if ((dc = slot.exchange(dc)) == nullptr)
            break;
    if (dc)
        DeleteDC(dc);
    m_hMemDC = nullptr;
}
