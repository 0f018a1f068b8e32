// Memory streams, the OLE picture loader over the BMP and JPEG decoders, and CPictureHolder.
#include "gdi/Picture.h"

#include "gdi/Dc.h"
#include "gdi/PictureDecode.h"
#include "gdi/ScreenDpi.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace {

// Reference counting and QueryInterface for an interface that IID `iid` names.
template <typename Interface, const IID& iid> class RefCounted : public Interface {
public:
    HRESULT QueryInterface(REFIID wanted, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!(wanted == IID_IUnknown) && !(wanted == iid))
            return E_NOINTERFACE;
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

class MemStream : public RefCounted<IStream, IID_IStream> {
public:
    MemStream(const BYTE* bytes, UINT size) : m_bytes(bytes, bytes + size) {}
    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        const size_t n = std::min<size_t>(count, m_bytes.size() - m_offset);
        if (n)
            std::memcpy(buffer, m_bytes.data() + m_offset, n);
        m_offset += n;
        if (read)
            *read = ULONG(n);
        return S_OK;
    }

private:
    std::vector<BYTE> m_bytes;
    size_t m_offset = 0;
};

class Picture : public RefCounted<IPicture, IID_IPicture> {
public:
    explicit Picture(vmx::gdi::DecodedPicture picture)
        : m_width(picture.width), m_height(picture.height),
          m_bitmap(VmxCreateBitmap(picture.width, picture.height, picture.pixels.data())),
          m_hmWidth(MulDiv(picture.width, 2540, vmx::gdi::ScreenDpiX())),
          m_hmHeight(MulDiv(picture.height, 2540, vmx::gdi::ScreenDpiY()))
    {
    }
    ~Picture() override { DeleteObject(m_bitmap); }

    HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override
    {
        if (!width)
            return E_POINTER;
        *width = m_hmWidth;
        return S_OK;
    }
    HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override
    {
        if (!height)
            return E_POINTER;
        *height = m_hmHeight;
        return S_OK;
    }
    HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                   OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT) override
    {
        if (!dc || cx <= 0 || cy <= 0 || cxSrc <= 0 || cySrc >= 0 || !m_bitmap)
            return E_INVALIDARG;
        // HIMETRIC runs upward from the picture's bottom edge; pixel rows run downward.
        auto column = [this](long long hm) { return std::clamp(MulDiv(int(hm), m_width, m_hmWidth), 0, m_width); };
        auto row = [this](long long hm) {
            return std::clamp(MulDiv(int(m_hmHeight - hm), m_height, m_hmHeight), 0, m_height);
        };
        const int left = column(xSrc), right = column((long long)xSrc + cxSrc);
        const int top = row(ySrc), bottom = row((long long)ySrc + cySrc);
        if (right <= left || bottom <= top)
            return S_OK;
        HDC memory = CreateCompatibleDC(dc);
        if (!memory)
            return E_FAIL;
        HGDIOBJ old = SelectObject(memory, m_bitmap);
        const BOOL drawn = StretchBlt(dc, x, y, cx, cy, memory, left, top, right - left, bottom - top, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        return drawn ? S_OK : E_FAIL;
    }

private:
    int m_width, m_height;
    HBITMAP m_bitmap;
    LONG m_hmWidth, m_hmHeight;
};

} // namespace

IStream* SHCreateMemStream(const BYTE* bytes, UINT size)
{
    if (!bytes && size)
        return nullptr;
    return new MemStream(bytes, size);
}

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!stream || size < 0)
        return E_INVALIDARG;
    if (!(iid == IID_IPicture) && !(iid == IID_IUnknown))
        return E_NOINTERFACE;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ULONG want = size ? ULONG(std::min<size_t>(sizeof chunk, size_t(size) - bytes.size())) : sizeof chunk;
        ULONG read = 0;
        if (want == 0 || FAILED(stream->Read(chunk, want, &read)) || read == 0)
            break;
        bytes.append(chunk, read);
    }
    vmx::gdi::DecodedPicture decoded;
    const bool ok = vmx::gdi::IsBmp(bytes)    ? vmx::gdi::DecodeBmp(bytes, decoded)
                    : vmx::gdi::IsJpeg(bytes) ? vmx::gdi::DecodeJpeg(bytes, decoded)
                                              : false;
    if (!ok)
        return CTL_E_INVALIDPICTURE;
    *object = static_cast<IPicture*>(new Picture(std::move(decoded)));
    return S_OK;
}

CPictureHolder::~CPictureHolder()
{
    if (m_pPict)
        m_pPict->Release();
}

void CPictureHolder::Render(CDC* dc, const RECT& rect, const RECT& bounds)
{
    if (!dc || !m_pPict)
        return;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_pPict->get_Width(&width);
    m_pPict->get_Height(&height);
    m_pPict->Render(dc->m_hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, height - 1,
                    width, -height, &bounds);
}
