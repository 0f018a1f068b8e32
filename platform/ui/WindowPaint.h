// What a window's own code calls to have it redrawn, its DC outside WM_PAINT, and class
// backgrounds. Pictures are drawn from the windows' state when they are taken (VmxPrintWindow),
// so a redraw request has nothing to wait for: the next picture shows the change.
#pragma once
#include "core/CString.h"
#include "core/WinTypes.h"
#include "gdi/Dc.h"
#include "ui/Paint.h"

#define WM_ERASEBKGND 0x0014

#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400

// The background a window class is erased with before it paints (a system colour index); a
// class without one starts from what lies under it.
VMX_EXPORT void VmxSetClassBackground(LPCWSTR className, int sysColor);
// Fills the DC with the window's class background when its class has one.
void VmxEraseClassBackground(HWND hwnd, HDC dc);

VMX_EXPORT BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
VMX_EXPORT BOOL ValidateRect(HWND hwnd, const RECT* rect);
VMX_EXPORT BOOL UpdateWindow(HWND hwnd);
VMX_EXPORT BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
