// The designer's icon-font folders: the installed icon libraries and the Font Awesome font.
#pragma once
#include <string>

namespace vmxhost {

// VMX_FONT_LIBRARY_DIR with a trailing "/", or "" (no installed libraries).
std::string FontLibraryFolder();
// The folder of "fontawesome-webfont.ttf" with a trailing "/": VMX_FONT_AWESOME_DIR, else the
// node_modules/font-awesome/fonts folder found above the host program or the working folder;
// "" when there is none.
std::string FontAwesomeFolder();
// Makes the icon fonts of both folders (and of each installed library's sub-folder) known to
// font matching, so a face name such as "FontAwesome" draws its own glyphs.
void RegisterIconFonts(const std::string& fontLibraries, const std::string& fontAwesome);

} // namespace vmxhost
