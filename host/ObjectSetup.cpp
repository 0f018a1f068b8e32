#include "ObjectSetup.h"

#include "HostFolders.h"

#include "core/Collections.h"

#include <cstdlib>
#include <filesystem>

namespace vmxhost {

std::optional<ObjectSetup> HostObjectSetup(std::string& error)
{
    ObjectSetup setup;
    const char* libraries = std::getenv("VMX_FONT_LIBRARY_DIR");
    setup.fontLibraryFolder = CString::FromUtf8(AsFolder(libraries ? libraries : ""));

    const char* fontAwesome = std::getenv("VMX_FONT_AWESOME_DIR");
    if (fontAwesome && !*fontAwesome)
        fontAwesome = nullptr;
    const std::string folder = fontAwesome ? AsFolder(fontAwesome) : DataFolder() + "fonts/";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder + kFontAwesomeFile, ec)) {
        error = std::string("the icon font ") + kFontAwesomeFile + " is missing from " + folder +
                (fontAwesome ? " (VMX_FONT_AWESOME_DIR)" : " (the host's data folder; rebuild to put it back)") +
                ": without it the rating stars would be published empty";
        return std::nullopt;
    }
    setup.fontAwesomeFolder = CString::FromUtf8(folder);
    return setup;
}

void SetUpObject(CVellumoExtension& object, const ObjectSetup& setup)
{
    CStringArray rows;
    for (const CString& row : setup.publishFolders)
        rows.Add(row);
    object.SetPublishFolders(rows);
    object.SetFontLibraryFolder(setup.fontLibraryFolder, setup.fontAwesomeFolder);
}

} // namespace vmxhost
