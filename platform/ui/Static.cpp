// The "Static" class: a label that keeps its text and takes no input.
#include "ui/Controls.h"
#include "ui/Paint.h"

LRESULT VmxStaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        VmxPaintStatic(hwnd);
        return 0;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
