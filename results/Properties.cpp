// Slot 3: the settings page. It changes nothing until the settings page is built.
#include "VellumoExtension.h"

void CVellumoExtension::Properties(HWND) {}
