/*
 * Keeps image lists in a process-wide map that owns them and cuts bitmaps into their images. A
 * handle is the address of its list and also the map key, so a lookup compares keys without
 * dereferencing an unknown handle. The ImageList_ functions go through that map, and CImageList
 * wraps them around one handle that it owns. The mutex covers the map alone, not the contents of a
 * list, and a pointer from GetImageList is good only until the list is destroyed.
 */
#include "gdi/ImageList.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace vmx::gdi {

namespace {

struct Lists {
    std::mutex lock;
    std::map<HIMAGELIST, std::unique_ptr<ImageList>> lists;
};

Lists& All()
{
    static Lists* l = new Lists;
    return *l;
}

} // namespace

ImageList* GetImageList(HIMAGELIST list)
{
    std::lock_guard<std::mutex> g(All().lock);
    auto it = All().lists.find(list);
    return it == All().lists.end() ? nullptr : it->second.get();
}

} // namespace vmx::gdi

using vmx::gdi::GetImageList;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int grow)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = std::make_unique<vmx::gdi::ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow;
    // The handle is taken before the move, which empties the unique_ptr but leaves the list at the
    // same address.
    auto h = reinterpret_cast<HIMAGELIST>(list.get());
    std::lock_guard<std::mutex> g(vmx::gdi::All().lock);
    vmx::gdi::All().lists.emplace(h, std::move(list));
    return h;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    // Declared ahead of the guard so that it is destroyed after it: the images are freed once the
    // lock is released.
    std::unique_ptr<vmx::gdi::ImageList> doomed;
    std::lock_guard<std::mutex> g(vmx::gdi::All().lock);
    auto it = vmx::gdi::All().lists.find(list);
    if (it == vmx::gdi::All().lists.end())
        return FALSE;
    doomed = std::move(it->second);
    vmx::gdi::All().lists.erase(it);
    return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask)
{
    vmx::gdi::ImageList* il = GetImageList(list);
    auto* bm = vmx::gdi::GetAs<vmx::gdi::Bitmap>(bitmap);
    if (!il || !bm)
        return -1;
    bm->Sync();
    // COLORREF keeps red in the low byte and the pixels keep it in the third, so the two swap:
    // 0x008000FF becomes 0xFF0080.
    const std::uint32_t key = (mask & 0xFF) << 16 | (mask & 0xFF00) | ((mask >> 16) & 0xFF);
    const bool masked = il->flags & ILC_MASK;
    // A bitmap 50 wide cut at 16 gives 3 images and ignores the last 2 columns; one 10 wide still
    // gives 1.
    const int count = std::max(1, bm->width / il->cx);
    const int first = int(il->images.size());
    for (int i = 0; i < count; ++i) {
        vmx::gdi::ImageListImage img;
        img.pixels.assign(size_t(il->cx) * size_t(il->cy), 0);
        // Starting fully transparent covers the cells that a small bitmap does not reach.
        if (masked)
            img.mask.assign(img.pixels.size(), 1);
        for (int y = 0; y < il->cy && y < bm->height; ++y) {
            for (int x = 0; x < il->cx && i * il->cx + x < bm->width; ++x) {
                // A reference, so blacking out a transparent pixel also changes the bitmap.
                // Without ILC_MASK nothing matches and the bitmap stays as it was.
                std::uint32_t& src = bm->pixels[size_t(y) * size_t(bm->width) + size_t(i * il->cx + x)];
                size_t at = size_t(y) * size_t(il->cx) + size_t(x);
                bool transparent = masked && (src & 0xFFFFFF) == key;
                if (transparent)
                    src = 0;
                img.pixels[at] = src;
                if (masked)
                    img.mask[at] = transparent ? 1 : 0;
            }
        }
        il->images.push_back(std::move(img));
    }
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    vmx::gdi::ImageList* il = GetImageList(list);
    return il ? int(il->images.size()) : 0;
}

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // The old list goes first, so a failed Create leaves the wrapper empty.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    return bitmap ? ImageList_AddMasked(m_hImageList, *bitmap, mask) : -1;
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    HIMAGELIST h = m_hImageList;
    // Cleared before destroying, so a repeated call or the destructor finds nothing left to free.
    m_hImageList = nullptr;
    return ImageList_Destroy(h);
}
