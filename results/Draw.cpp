// Slot 2: the design-time preview. It draws nothing until the preview comes with the
// device-context work.
#include "VellumoExtension.h"

void CVellumoExtension::Draw(HDC, const RECT*) {}
