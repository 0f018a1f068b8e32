// Inside the device-context layer: the screen's resolution and the stock bitmap of new memory DCs.
#pragma once
#include "gdi/GdiObject.h"

namespace vmx::gdi {

int ScreenDpiX();
int ScreenDpiY();
// The 1 x 1 bitmap that a new memory DC holds selected.
HGDIOBJ StockBitmap();

} // namespace vmx::gdi
