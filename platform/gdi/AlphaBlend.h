// AlphaBlend, exported by the system module "MSIMG32.DLL" as on Windows. Source colours are
// premultiplied by their alpha, as Windows expects: with AC_SRC_ALPHA each target channel
// becomes src x k + dst x (1 - srcAlpha x k), k = constant alpha / 255; without it, a plain mix
// by the constant alpha. The source alpha is the fourth byte of a 32-bit DIB section's pixel,
// 0 for any other bitmap. The source rectangle is stretched to the target one (nearest pixel).
#pragma once
#include "core/WinTypes.h"

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

// FALSE for a bad DC, a blend other than AC_SRC_OVER with flags 0, a size that is not positive,
// or a source rectangle outside the source bitmap.
BOOL AlphaBlend(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                BLENDFUNCTION blend);
