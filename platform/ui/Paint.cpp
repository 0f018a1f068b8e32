// BeginPaint, CPaintDC and pictures of window trees.
#include "ui/Paint.h"

#include "gdi/BitmapFile.h"
#include "ui/Mouse.h"
#include "ui/WindowPaint.h"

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
    VmxEraseClassBackground(hwnd, dc);
    Painting()[hwnd] = dc;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    Painting().erase(hwnd);
    for (HWND child : VmxChildren(hwnd)) {
        // Owned popups are not children on the window's surface; DrawOwnedPopups places them.
        DWORD style = DWORD(GetWindowLongPtrW(child, GWL_STYLE));
        if (!(style & WS_VISIBLE) || !(style & WS_CHILD))
            continue;
        RECT r;
        VmxGetChildRect(child, &r);
        int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            continue;
        // A child starts from what lies under it, so one that paints only part of itself (a group
        // box) leaves the rest to its parent and its siblings.
        Surface part(w, h);
        BitBlt(part.dc, 0, 0, w, h, dc, r.left, r.top, SRCCOPY);
        Draw(child, part.dc);
        BitBlt(dc, r.left, r.top, w, h, part.dc, 0, 0, SRCCOPY);
    }
}

// Whether `popup` belongs to `hwnd`: a window of its owner chain is `hwnd` or one of its children.
bool OwnedBy(HWND popup, HWND hwnd)
{
    for (HWND w = GetParent(popup); w; w = GetParent(w))
        if (w == hwnd)
            return true;
    return false;
}

// The visible popups the window owns (a dropped list, a tooltip, a colour popup), over it where
// they lie on the screen, lowest first.
void DrawOwnedPopups(HWND hwnd, HDC dc)
{
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    for (HWND top : VmxTopLevelWindows()) {
        if (top == hwnd || !IsWindowVisible(top) || !OwnedBy(top, hwnd))
            continue;
        RECT r{};
        GetWindowRect(top, &r);
        int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0)
            continue;
        Surface part(w, h);
        Draw(top, part.dc);
        BitBlt(dc, r.left - origin.x, r.top - origin.y, w, h, part.dc, 0, 0, SRCCOPY);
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

VmxPicture VmxRenderWindow(HWND hwnd)
{
    VmxPicture picture;
    RECT r{};
    if (!IsWindow(hwnd) || !GetClientRect(hwnd, &r) || r.right <= 0 || r.bottom <= 0)
        return picture;
    Surface surface(r.right, r.bottom);
    Draw(hwnd, surface.dc);
    DrawOwnedPopups(hwnd, surface.dc);
    picture.width = r.right;
    picture.height = r.bottom;
    picture.pixels.resize(size_t(r.right) * size_t(r.bottom));
    GetBitmapBits(surface.bitmap, LONG(picture.pixels.size() * 4), picture.pixels.data());
    for (std::uint32_t& p : picture.pixels)
        p &= 0x00FFFFFF;
    return picture;
}

bool VmxSnapshotWindow(HWND hwnd, const std::string& pngPath, std::string& error)
{
    VmxPicture picture = VmxRenderWindow(hwnd);
    if (picture.pixels.empty()) {
        error = "the window has no area to draw";
        return false;
    }
    if (!vmx::gdi::WritePng(pngPath, picture.width, picture.height, picture.pixels.data())) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}
