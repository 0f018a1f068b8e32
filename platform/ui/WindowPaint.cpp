// Window surfaces, invalidation and WM_PAINT, and pictures of windows.
#include "ui/WindowPaint.h"

#include "gdi/BitmapFile.h"
#include "ui/OwnerDraw.h"
#include "ui/SystemMetrics.h"
#include "ui/Window.h"
#include "ui/Wnd.h"

#include <algorithm>
#include <map>

HDC VmxSurfaceDc(HWND hwnd);
int VmxReleaseSurfaceDc(HWND hwnd, HDC dc);

namespace {

struct Surface {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;
    HDC dc = nullptr; // while handed out
    HGDIOBJ oldBitmap = nullptr;
    int users = 0;
    bool invalid = true; // a new window has never been painted
    bool erase = true;
};

struct Painter {
    std::map<HWND, Surface> surfaces;
    std::map<std::u16string, int> backgrounds;
};

Painter& ThePainter()
{
    static auto* painter = [] {
        auto* p = new Painter;
        VmxSetWindowDcHooks(
            {[](HWND hwnd) { return IsWindow(hwnd) ? VmxSurfaceDc(hwnd) : nullptr; }, &VmxReleaseSurfaceDc});
        return p;
    }();
    return *painter;
}

// Window DCs work from the start, before any window has painted.
[[maybe_unused]] const bool hooksInstalled = (ThePainter(), true);

std::u16string Fold(const CString& name)
{
    std::u16string folded(name.str());
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return folded;
}

COLORREF Background(HWND hwnd)
{
    auto& backgrounds = ThePainter().backgrounds;
    auto it = backgrounds.find(Fold(VmxClassName(hwnd)));
    return GetSysColor(it == backgrounds.end() ? COLOR_BTNFACE : it->second);
}

// The window's surface at its current client size; a resized window loses its pixels.
Surface& SurfaceOf(HWND hwnd)
{
    Surface& s = ThePainter().surfaces[hwnd];
    RECT client{};
    GetClientRect(hwnd, &client);
    int w = std::max(1, int(client.right)), h = std::max(1, int(client.bottom));
    if (s.bitmap && (s.width != w || s.height != h) && s.users == 0) {
        DeleteObject(s.bitmap);
        s.bitmap = nullptr;
        s.invalid = s.erase = true;
    }
    if (!s.bitmap) {
        s.bitmap = VmxCreateBitmap(w, h, nullptr);
        s.width = w;
        s.height = h;
    }
    return s;
}

void EraseBackground(HWND hwnd, Surface& s)
{
    HDC dc = GetDC(hwnd);
    RECT all{0, 0, s.width, s.height};
    HBRUSH brush = CreateSolidBrush(Background(hwnd));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, dc);
    s.erase = false;
}

bool Shown(HWND hwnd)
{
    return IsWindowVisible(hwnd);
}

void UpdateTree(HWND hwnd)
{
    if (!IsWindow(hwnd) || !Shown(hwnd))
        return;
    UpdateWindow(hwnd);
    for (HWND child : VmxChildren(hwnd))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD)
            UpdateTree(child);
}

void Compose(HWND hwnd, VmxPicture& picture, int x0, int y0, int shownHeight)
{
    Surface& s = SurfaceOf(hwnd);
    std::vector<std::uint32_t> pixels(size_t(s.width) * size_t(s.height));
    GetBitmapBits(s.bitmap, LONG(pixels.size() * 4), pixels.data());
    for (int y = 0; y < std::min(s.height, shownHeight); ++y)
        for (int x = 0; x < s.width; ++x) {
            int px = x0 + x, py = y0 + y;
            if (px >= 0 && py >= 0 && px < picture.width && py < picture.height)
                picture.pixels[size_t(py) * size_t(picture.width) + size_t(px)] =
                    pixels[size_t(y) * size_t(s.width) + size_t(x)] & 0xFFFFFF;
        }
    for (HWND child : VmxChildren(hwnd)) {
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) || !Shown(child))
            continue;
        // A group box leaves what lies inside it to its siblings and its parent.
        if (VmxClassName(child).CompareNoCase(u"Button") == 0 &&
            (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            continue;
        RECT r = VmxShownChildRect(child);
        Compose(child, picture, x0 + r.left, y0 + r.top, r.bottom - r.top);
    }
}

} // namespace

RECT VmxShownChildRect(HWND child)
{
    RECT r{};
    VmxGetChildRect(child, &r);
    if (VmxClassName(child).CompareNoCase(u"ComboBox") == 0 && !SendMessageW(child, CB_GETDROPPEDSTATE, 0, 0))
        r.bottom = std::min<LONG>(r.bottom, r.top + LONG(SendMessageW(child, CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 6);
    return r;
}

HDC VmxSurfaceDc(HWND hwnd)
{
    Surface& s = SurfaceOf(hwnd);
    if (s.users++ == 0) {
        s.dc = CreateCompatibleDC(nullptr);
        s.oldBitmap = SelectObject(s.dc, s.bitmap);
        // A window's DC starts with the dialog font, as a control's would with WM_SETFONT.
        SelectObject(s.dc, GetStockObject(DEFAULT_GUI_FONT));
    }
    return s.dc;
}

int VmxReleaseSurfaceDc(HWND hwnd, HDC dc)
{
    auto& surfaces = ThePainter().surfaces;
    auto it = surfaces.find(hwnd);
    if (it == surfaces.end() || it->second.dc != dc || it->second.users == 0)
        return 0;
    Surface& s = it->second;
    if (--s.users == 0) {
        SelectObject(s.dc, s.oldBitmap);
        DeleteDC(s.dc);
        s.dc = nullptr;
    }
    return 1;
}

void VmxForgetWindowSurface(HWND hwnd)
{
    auto& surfaces = ThePainter().surfaces;
    auto it = surfaces.find(hwnd);
    if (it == surfaces.end())
        return;
    if (it->second.dc) {
        SelectObject(it->second.dc, it->second.oldBitmap);
        DeleteDC(it->second.dc);
    }
    DeleteObject(it->second.bitmap);
    surfaces.erase(it);
}

void VmxSetClassBackground(LPCWSTR className, int sysColor)
{
    ThePainter().backgrounds[Fold(className ? className : u"")] = sysColor;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL erase)
{
    if (!IsWindow(hwnd))
        return FALSE;
    Surface& s = ThePainter().surfaces[hwnd];
    s.invalid = true;
    s.erase = s.erase || erase;
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ThePainter().surfaces[hwnd].invalid = false;
    return TRUE;
}

BOOL VmxIsInvalid(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    auto& surfaces = ThePainter().surfaces;
    auto it = surfaces.find(hwnd);
    return it == surfaces.end() || it->second.invalid;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    Surface& s = SurfaceOf(hwnd);
    if (!s.invalid)
        return TRUE;
    s.invalid = false;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    auto it = ThePainter().surfaces.find(hwnd);
    if (IsWindow(hwnd) && it != ThePainter().surfaces.end() && it->second.erase)
        EraseBackground(hwnd, it->second); // nobody painted: the background shows
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (flags & RDW_INVALIDATE) {
        InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
        if (flags & RDW_ALLCHILDREN)
            for (HWND child : VmxChildren(hwnd))
                if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD)
                    RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
    }
    if (flags & RDW_UPDATENOW)
        UpdateTree(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!IsWindow(hwnd))
        return nullptr;
    Surface& s = SurfaceOf(hwnd);
    s.invalid = false;
    BOOL erased = s.erase;
    if (s.erase)
        EraseBackground(hwnd, s);
    HDC dc = GetDC(hwnd);
    if (paint) {
        *paint = PAINTSTRUCT{};
        paint->hdc = dc;
        paint->fErase = erased;
        paint->rcPaint = {0, 0, s.width, s.height};
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    return paint && ReleaseDC(hwnd, paint->hdc);
}

void VmxUpdateWindows()
{
    std::vector<HWND> tops;
    for (auto& [hwnd, s] : ThePainter().surfaces)
        if (IsWindow(hwnd) && !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
            tops.push_back(hwnd);
    for (HWND top : tops)
        UpdateTree(top);
}

VmxPicture VmxRenderWindow(HWND hwnd)
{
    VmxPicture picture;
    if (!IsWindow(hwnd))
        return picture;
    UpdateTree(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    picture.width = std::max(1, int(client.right));
    picture.height = std::max(1, int(client.bottom));
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0);
    Compose(hwnd, picture, 0, 0, picture.height);
    return picture;
}

BOOL VmxSavePicture(const VmxPicture& picture, const CString& path)
{
    if (picture.pixels.empty())
        return FALSE;
    return vmx::gdi::WritePng(path.ToUtf8(), picture.width, picture.height, picture.pixels.data());
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    EndPaint(m_hWnd, &m_ps);
}
