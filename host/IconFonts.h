// The host's icon fonts made known to font matching as application fonts, so a preview that asks
// for "FontAwesome" (or an installed library's family) draws that font's own glyphs.
#pragma once
#include "ObjectSetup.h"

namespace vmxhost {

// Registers the Font Awesome file of the set-up and each sub-folder of its icon-library folder.
void RegisterIconFonts(const ObjectSetup& setup);

} // namespace vmxhost
