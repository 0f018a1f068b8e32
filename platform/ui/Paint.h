// Painting the headless windows. A window paints on WM_PAINT into the DC that BeginPaint gives
// it: the DC a picture of the window is being drawn into, in the window's client coordinates.
// VmxSnapshotWindow draws a window and its visible children (each into a DC of its own size,
// then copied to its place) and writes the picture as PNG.
#pragma once
#include "gdi/Dc.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <string>
#include <vector>

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// The DC the window is being painted into, null when nobody paints it now.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// The class library's DC of a WM_PAINT handler.
class VMX_EXPORT CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    PAINTSTRUCT m_ps;
    HWND m_hWnd;
};

// Draws the window and its visible children into `dc` with the window's top left at (0, 0).
VMX_EXPORT BOOL VmxPrintWindow(HWND hwnd, HDC dc);
// The window as a person sees it: the window with its visible children over it, and the visible
// popups it owns (a dropped list, a tooltip, a colour popup) over those where they lie. Pixels are 0x00RRGGBB, rows top-down.
struct VmxPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
VMX_EXPORT VmxPicture VmxRenderWindow(HWND hwnd);
// The window and its visible children drawn as a person would see them; false with the reason
// when the picture cannot be made or written.
VMX_EXPORT bool VmxSnapshotWindow(HWND hwnd, const std::string& pngPath, std::string& error);

// The look of the standard controls, each drawn into BeginPaint's DC.
void VmxPaintDialog(HWND hwnd);
void VmxPaintStatic(HWND hwnd);
void VmxPaintButton(HWND hwnd);
void VmxPaintEdit(HWND hwnd);
void VmxPaintComboBox(HWND hwnd);
void VmxPaintUpDown(HWND hwnd);
void VmxPaintTabControl(HWND hwnd);
