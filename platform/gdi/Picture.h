// The OLE picture loader and the class library's CPictureHolder: BMP and JPEG pictures loaded
// from a stream into a reference-counted picture with a size in HIMETRIC units (0.01 mm, from
// the screen's resolution), drawn into a device context from a HIMETRIC source rectangle.
#pragma once
#include "core/WinTypes.h"

#include <string>

class CDC;

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;
inline bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && std::equal(a.Data4, a.Data4 + 8, b.Data4);
}

extern const IID IID_IUnknown;
extern const IID IID_IStream;
extern const IID IID_IPicture;

using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define CTL_E_INVALIDPICTURE ((HRESULT)0x800A01E1)

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

struct IStream : IUnknown {
    // Copies up to `count` bytes; S_OK, and `*read` the bytes copied (fewer at the end).
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
};

struct IPicture : IUnknown {
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // Draws the source rectangle (HIMETRIC, y upward: the top-left part of a picture starts at
    // y = height - 1 with a negative source height) stretched into x, y, cx, cy of `dc`.
    // E_INVALIDARG for a non-positive target size or a source that is not top-down.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                           OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT bounds) = 0;
};

// A stream over a copy of the bytes; one reference.
IStream* SHCreateMemStream(const BYTE* bytes, UINT size);
// Reads `size` bytes of the stream (all of it when 0) and decodes them as a BMP or JPEG
// picture. S_OK with one reference in `*object`; CTL_E_INVALIDPICTURE for other or damaged
// bytes; E_NOINTERFACE for an interface other than IPicture or IUnknown.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** object);

// The class library's holder of one picture, released when the holder goes.
class CPictureHolder {
public:
    CPictureHolder() = default;
    virtual ~CPictureHolder();
    CPictureHolder(const CPictureHolder&) = delete;
    CPictureHolder& operator=(const CPictureHolder&) = delete;

    // Draws the whole picture stretched into `rect`; `bounds` are the metafile bounds.
    void Render(CDC* dc, const RECT& rect, const RECT& bounds);

    IPicture* m_pPict = nullptr;
};
