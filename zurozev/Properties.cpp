#include "VellumoExtension.h"

// The settings sheet is not built yet: no sheet is shown and the settings stay as they are.
void CVellumoExtension::Properties(HWND) {}
