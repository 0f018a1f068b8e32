#include "ImageHolder.h"

#include "ReviewHelpers.h"

#include "core/FileSystem.h"
#include "core/Module.h"
#include "gdi/Download.h"
#include "gdi/PictureFile.h"

#include <string>

namespace {

// The file name that an address downloads to: the part after its last "/" (with "\" read as
// "/"). Empty for an address whose last part is empty, "." or "..", which name no file of
// their own in the temporary folder.
CString DownloadName(const CString& address)
{
    CString path = address;
    // Backslashes are turned first so that one search finds either separator: "pics\a.png" gives
    // "a.png", while "pics/" gives an empty name, which Load refuses.
    path.Replace(u'\\', u'/');
    const int slash = path.ReverseFind(u'/');
    CString name = slash < 0 ? path : path.Mid(slash + 1);
    if (name == u"." || name == u"..")
        name.Empty();
    return name;
}

} // namespace

BOOL IsPngFile(LPCWSTR name)
{
    CString text = name ? name : u"";
    const int dot = text.ReverseFind(u'.');
    CString extension = dot < 0 ? text : text.Mid(dot + 1);
    extension.MakeUpper();
    return extension == u"PNG";
}

CImageHolder::CImageHolder() : m_bUseGdiPlus(FALSE)
{
    m_pPict = nullptr;
    if (HMODULE gdiplus = LoadLibraryW(u"GDIPLUS.DLL")) {
        m_bUseGdiPlus = TRUE;
        FreeLibrary(gdiplus);
    }
}

CImageHolder::~CImageHolder()
{
    if (m_bUseGdiPlus && !m_image.IsNull())
        m_image.Destroy();
}

BOOL CImageHolder::Load(LPCWSTR path)
{
    if (!IsPngFile(path))
        m_bUseGdiPlus = FALSE;
    const CString name = path ? path : u"";

    if (IsURL(name)) {
        const CString file = DownloadName(name);
        if (file.IsEmpty())
            return FALSE;
        WCHAR buffer[520];
        const DWORD length = GetTempPathW(520, buffer);
        if (length == 0 || length >= 520)
            return FALSE; // a temporary folder whose path does not fit is not used
        CString target(buffer);
        // GetTempPathW ends its path with a separator; it is cut so that the "/" added below is
        // the only one between folder and file name.
        while (!target.IsEmpty() && (target.Right(1) == u"\\" || target.Right(1) == u"/"))
            target = target.Left(target.GetLength() - 1);
        target += u"/" + file;
        if (FAILED(URLDownloadToFileW(nullptr, name, target, 0, nullptr)))
            return FALSE;
        // The downloaded file is loaded as a file, even when the temporary folder's own path
        // reads like an address (which would download again without end).
        return LoadFile(target);
    }
    return LoadFile(name);
}

BOOL CImageHolder::LoadFile(const CString& name)
{
    if (m_bUseGdiPlus) {
        if (!m_image.IsNull())
            m_image.Destroy();
        return m_image.Load(name) != E_FAIL;
    }

    if (m_pPict)
        m_pPict->Release();
    m_pPict = nullptr;
    // Only a regular file is read (a FIFO or a device would block the paint); an empty file
    // holds nothing, and more than 1 GiB is more than a picture can be.
    std::string bytes;
    if (vmx::gdi::ReadPictureFile(name, vmx::gdi::kMaxPictureFileBytes, bytes) != vmx::gdi::PictureFileStatus::Read ||
        bytes.empty())
        return FALSE;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()));
    if (!stream)
        return FALSE;
    void* picture = nullptr;
    if (SUCCEEDED(OleLoadPicture(stream, LONG(bytes.size()), FALSE, IID_IPicture, &picture)))
        m_pPict = static_cast<IPicture*>(picture);
    stream->Release();
    return TRUE;
}

BOOL CImageHolder::IsLoaded() const
{
    return m_bUseGdiPlus ? !m_image.IsNull() : m_pPict != nullptr;
}

CSize CImageHolder::GetSize(CDC* dc) const
{
    if (m_bUseGdiPlus)
        return CSize(m_image.GetWidth(), m_image.GetHeight());
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (m_pPict) {
        m_pPict->get_Width(&width);
        m_pPict->get_Height(&height);
    }
    // OLE sizes are in hundredths of a millimetre, 2540 to the inch: a width of 5080 at 96 dpi
    // gives 192 pixels.
    return CSize(MulDiv(dc->GetDeviceCaps(LOGPIXELSX), width, 2540),
                 MulDiv(dc->GetDeviceCaps(LOGPIXELSY), height, 2540));
}

void CImageHolder::Render(CDC* dc, const RECT& rect, const RECT& bounds)
{
    if (m_bUseGdiPlus) {
        if (rect.right > rect.left && rect.bottom > rect.top)
            m_image.Draw(dc->m_hDC, rect);
        return;
    }
    CPictureHolder::Render(dc, rect, bounds);
}

void CImageHolder::RenderUnscaled(CDC* dc, const RECT& rect)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (m_bUseGdiPlus) {
        if (w >= 1 && h >= 1)
            m_image.Draw(dc->m_hDC, rect, RECT{0, 0, w, h});
        return;
    }
    if (!m_pPict)
        return;
    // OLE pictures count upwards from the bottom, so the source starts at the top, height - 1, and
    // takes a negative extent to go down; 96 pixels at 96 dpi cover 2540 units.
    OLE_YSIZE_HIMETRIC height = 0;
    m_pPict->get_Height(&height);
    m_pPict->Render(dc->m_hDC, rect.left, rect.top, w, h, 0, height - 1, MulDiv(2540, w, dc->GetDeviceCaps(LOGPIXELSX)),
                    -MulDiv(2540, h, dc->GetDeviceCaps(LOGPIXELSY)), &rect);
}

void CImageHolder::Free()
{
    if (!m_image.IsNull())
        m_image.Destroy();
    if (m_pPict)
        m_pPict->Release();
    m_pPict = nullptr;
}
