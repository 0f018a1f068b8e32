#include "IconFonts.h"

#include "gdi/Dc.h"

#include <filesystem>

namespace vmxhost {

void RegisterIconFonts(const ObjectSetup& setup)
{
    if (!setup.fontAwesomeFolder.IsEmpty())
        VmxAddApplicationFonts((setup.fontAwesomeFolder.ToUtf8() + kFontAwesomeFile).c_str());
    std::error_code ec;
    if (!setup.fontLibraryFolder.IsEmpty())
        for (const auto& entry : std::filesystem::directory_iterator(setup.fontLibraryFolder.ToUtf8(), ec))
            if (entry.is_directory(ec))
                VmxAddApplicationFonts(entry.path().c_str());
}

} // namespace vmxhost
