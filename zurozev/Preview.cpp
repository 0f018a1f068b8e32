#include "VellumoExtension.h"

// The design-time preview is not built yet: the fonts and the drawing come with the
// device-context layer. Draw paints nothing, CreateFonts makes no font (the three preview fonts
// stay empty).
void CVellumoExtension::Draw(HDC, const RECT*) {}
void CVellumoExtension::CreateFonts() {}
