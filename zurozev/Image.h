// CImage: a picture decoded by GDI+ and held as a bottom-up DIB section, drawn with plain GDI
// (its alpha channel blended by AlphaBlend). Images keep GDI+ running through their own start-up
// guard and share a four-slot cache of idle memory device contexts.
#pragma once
#include "InitGDIPlus.h"

#include "core/WinTypes.h"

#include <atomic>

struct GpBitmap;

class CImage {
public:
    // Idle memory device contexts shared by all images; deletes those it still holds when the
    // module unloads. Slots are taken and filled by atomic exchange only.
    struct CDCCache {
        CDCCache() = default;
        ~CDCCache();
        CDCCache(const CDCCache&) = delete;
        CDCCache& operator=(const CDCCache&) = delete;
        std::atomic<HDC> m_slots[4];
    };

    CImage();
    virtual ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Decodes an image file through GDI+: S_OK, E_FAIL, or E_OUTOFMEMORY (palette).
    HRESULT Load(LPCWSTR file);
    void Destroy();
    BOOL IsNull() const { return m_hBitmap == nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Draws the source rectangle into the destination one, stretched; FALSE when empty.
    BOOL Draw(HDC dest, const RECT& destRect, const RECT& srcRect);
    BOOL Draw(HDC dest, const RECT& destRect);

    BOOL Create(int width, int height, int bitsPerPixel, BOOL alpha);
    HRESULT CreateFromGdiplusBitmap(GpBitmap* bitmap);
    void UpdateBitmapInfo();
    // Always in pairs: the memory DC with the bitmap selected, and its return to the cache.
    HDC GetDC();
    void ReleaseDC();

    HBITMAP m_hBitmap;
    BYTE* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nPitch;
    BOOL m_bAlpha;
    HMODULE m_hMsImg32;
    HDC m_hMemDC;
    int m_nMemDCUses;
    HBITMAP m_hOldBitmap;

    static CInitGDIPlus s_initGDIPlus;
    static CDCCache s_dcCache;
};
