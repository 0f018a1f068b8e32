// Image lists: equally sized images cut from bitmaps, each with its mask. Colours are kept as
// added (the ILC_COLOR* depth is recorded for the drawing code that reads the list).
#pragma once
#include "gdi/Bitmap.h"
#include "gdi/GdiObject.h"

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

namespace vmx::gdi {

struct ImageListImage {
    std::vector<std::uint32_t> pixels; // cx * cy, 0x00RRGGBB, rows top-down
    std::vector<BYTE> mask;            // 1 where the image is transparent (only with ILC_MASK)
};

struct ImageList {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 0;
    std::vector<ImageListImage> images;
};

// The list behind a handle; null for anything that is not a live image list.
ImageList* GetImageList(HIMAGELIST list);

} // namespace vmx::gdi

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into images of the list's width (as many as fit, at least one). Pixels of the
// mask colour become transparent and black, in the list and in the bitmap, as Windows does.
// The index of the first image added, or -1.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
int ImageList_GetImageCount(HIMAGELIST list);

class CDC;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const;
    // ImageList_Draw into the wrapper's DC (Blit.cpp).
    BOOL Draw(CDC* dc, int image, POINT at, UINT style);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    HIMAGELIST m_hImageList = nullptr;
};
