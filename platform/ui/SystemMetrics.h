// System metrics, system colours and the non-client metrics of the headless desktop: the
// values of a Windows desktop with the classic colours at the screen resolution the host set.
#pragma once
#include "core/WinTypes.h"
#include "gdi/Font.h"

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXEDGE 45
#define SM_CYEDGE 46

#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_GETWHEELSCROLLLINES 0x0068
// The lines-per-notch answer that means "scroll a page".
#define WHEEL_PAGESCROLL 0xFFFFFFFFu

struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};

// Scroll-bar sizes scale with the screen's dots per inch; edges stay 2 pixels.
VMX_EXPORT int GetSystemMetrics(int index);
VMX_EXPORT COLORREF GetSysColor(int index);
// A stock brush of the system colour (never deleted by its users).
VMX_EXPORT HBRUSH GetSysColorBrush(int index);
// SPI_GETNONCLIENTMETRICS: every font is "Segoe UI" at 9 points at the screen resolution.
// SPI_GETWHEELSCROLLLINES: the desktop's 3 lines per wheel notch, into a UINT.
VMX_EXPORT BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

// The desktop's size in pixels (default 1920 x 1080), a process setting like the resolution.
VMX_EXPORT void VmxSetScreenSize(int width, int height);
// The screen's horizontal and vertical dots per inch.
VMX_EXPORT int VmxScreenDpiX();
VMX_EXPORT int VmxScreenDpiY();
