// Painting of the headless windows: every window draws into a surface of its client size that
// its DC (GetDC, BeginPaint) draws into. Invalidated windows get WM_PAINT when they are updated
// (UpdateWindow, RedrawWindow with RDW_UPDATENOW, or VmxUpdateWindows, which the modal loop runs
// between a person's actions); a picture of a window is its surface with its visible children
// drawn over it.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"
#include "gdi/Dc.h"

#include <cstdint>
#include <vector>

class CWnd;

#define WM_ERASEBKGND 0x0014

#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// The background a window class erases with (a system colour index); COLOR_BTNFACE unless set.
VMX_EXPORT void VmxSetClassBackground(LPCWSTR className, int sysColor);

// The window's whole client area is repainted: the update rectangle is not kept.
VMX_EXPORT BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
VMX_EXPORT BOOL ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT when the window is invalid (a window that handles none gets its background).
VMX_EXPORT BOOL UpdateWindow(HWND hwnd);
VMX_EXPORT BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
VMX_EXPORT HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
VMX_EXPORT BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Whether the window waits for WM_PAINT.
VMX_EXPORT BOOL VmxIsInvalid(HWND hwnd);
// Paints every visible window that waits for it, parents before children.
VMX_EXPORT void VmxUpdateWindows();

// The window as a person sees it: its surface with its visible children over it (not its owned
// popups), after the pending paints. Pixels are 0x00RRGGBB, rows top-down.
struct VmxPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
VMX_EXPORT VmxPicture VmxRenderWindow(HWND hwnd);
VMX_EXPORT BOOL VmxSavePicture(const VmxPicture& picture, const CString& path);
// The part of a child's rectangle (parent client coordinates) that a person sees and can click:
// a closed drop-down list covers only its selection field, since the template's height is that
// of the dropped list.
VMX_EXPORT RECT VmxShownChildRect(HWND child);
// Frees the surface of a window being destroyed (the window manager calls it).
void VmxForgetWindowSurface(HWND hwnd);

// The class library's DC of a paint (BeginPaint / EndPaint for the life of the object).
class VMX_EXPORT CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
