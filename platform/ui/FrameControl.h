// DrawFrameControl for the scroll-bar arrows of the classic look: a raised button face with a
// black triangle, flat and shifted by a pixel when pushed, an embossed grey triangle when
// inactive; and the plain face of a push button (what a scroll bar's thumb is drawn as).
#pragma once
#include "core/WinTypes.h"

#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_FLAT 0x4000

// Only DFC_SCROLL with DFCS_SCROLLDOWN or DFCS_SCROLLUP, and DFC_BUTTON with DFCS_BUTTONPUSH;
// FALSE for what it does not draw.
VMX_EXPORT BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
