// BeginPaint, CPaintDC and pictures of window trees.
#include "ui/Paint.h"

#include "gdi/BitmapFile.h"

#include <map>
#include <vector>

namespace {

std::map<HWND, HDC>& Painting()
{
    static auto* painting = new std::map<HWND, HDC>;
    return *painting;
}

struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width = 0, height = 0;
    Surface(int w, int h) : width(w), height(h)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        previous = SelectObject(dc, bitmap);
    }
    ~Surface()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Draws the window, then each visible child over it at its place.
void Draw(HWND hwnd, HDC dc)
{
    Painting()[hwnd] = dc;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    Painting().erase(hwnd);
    for (HWND child : VmxChildren(hwnd)) {
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r;
        VmxGetChildRect(child, &r);
        int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            continue;
        Surface part(w, h);
        Draw(child, part.dc);
        BitBlt(dc, r.left, r.top, w, h, part.dc, 0, 0, SRCCOPY);
    }
}

} // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    auto it = Painting().find(hwnd);
    HDC dc = it == Painting().end() ? nullptr : it->second;
    if (paint) {
        *paint = PAINTSTRUCT();
        paint->hdc = dc;
        GetClientRect(hwnd, &paint->rcPaint);
    }
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*)
{
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    EndPaint(m_hWnd, &m_ps);
}

BOOL VmxPrintWindow(HWND hwnd, HDC dc)
{
    if (!IsWindow(hwnd) || !dc)
        return FALSE;
    Draw(hwnd, dc);
    return TRUE;
}

bool VmxSnapshotWindow(HWND hwnd, const std::string& pngPath, std::string& error)
{
    RECT r;
    if (!GetClientRect(hwnd, &r) || r.right <= 0 || r.bottom <= 0) {
        error = "the window has no area to draw";
        return false;
    }
    Surface surface(r.right, r.bottom);
    Draw(hwnd, surface.dc);
    std::vector<std::uint32_t> pixels(size_t(r.right) * size_t(r.bottom));
    GetBitmapBits(surface.bitmap, LONG(pixels.size() * 4), pixels.data());
    for (std::uint32_t& p : pixels)
        p &= 0x00FFFFFF;
    if (!vmx::gdi::WritePng(pngPath, r.right, r.bottom, pixels.data())) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}
