#include "IconFontFolders.h"

#include "gdi/Dc.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace vmxhost {

namespace {

std::string AsFolder(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

} // namespace

std::string FontAwesomeFolder()
{
    if (const char* dir = std::getenv("VMX_FONT_AWESOME_DIR"))
        return AsFolder(dir);
    std::error_code ec;
    for (fs::path start : {fs::read_symlink("/proc/self/exe", ec).parent_path(), fs::current_path(ec)}) {
        for (fs::path at = start; !at.empty(); at = at.parent_path()) {
            fs::path fonts = at / "node_modules" / "font-awesome" / "fonts";
            if (fs::exists(fonts / "fontawesome-webfont.ttf", ec))
                return fonts.string() + "/";
            if (at == at.root_path())
                break;
        }
    }
    return std::string();
}

std::string FontLibraryFolder()
{
    const char* dir = std::getenv("VMX_FONT_LIBRARY_DIR");
    return AsFolder(dir ? dir : "");
}

void RegisterIconFonts(const std::string& fontLibraries, const std::string& fontAwesome)
{
    if (!fontAwesome.empty())
        VmxAddApplicationFonts((fontAwesome + "fontawesome-webfont.ttf").c_str());
    std::error_code ec;
    if (!fontLibraries.empty())
        for (const auto& entry : fs::directory_iterator(fontLibraries, ec))
            if (entry.is_directory(ec))
                VmxAddApplicationFonts(entry.path().c_str());
}

} // namespace vmxhost
