// The vertical scroll bar of a grid window: a child control at the window's right edge with an
// arrow button at each end and a thumb in the shaft between them, sized and placed from its
// scroll information as Windows does. A person's click on an arrow, on the shaft above or below
// the thumb, or a drag of the thumb is reported to the parent window as WM_VSCROLL (the request
// in the low word, the thumb's position in the high word for SB_THUMBTRACK and
// SB_THUMBPOSITION, lParam the bar), each action ending with SB_ENDSCROLL when the button comes
// up. The bar only reports: its parent scrolls and sets the new position.
#pragma once
#include "core/WinTypes.h"
#include "ui/Messages.h"

#define VMX_PGRID_SCROLLBAR_CLASS u"VmxPropertyGridScrollBar"

// The scroll information of a scroll bar.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

// The scroll bar control's messages: lParam a SCROLLINFO; setting returns the new position.
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// WM_VSCROLL requests besides the line and page ones.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7

// Registers the bar's window class once.
void VmxRegisterGridScrollBar();
