// DrawFocusRect: the dotted focus frame, drawn by inverting every other pixel of the rectangle's
// one-pixel border, so drawing it twice restores what was there.
#pragma once
#include "core/WinTypes.h"

BOOL DrawFocusRect(HDC dc, const RECT* rect);
