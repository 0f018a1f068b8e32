// What the host gives every object before a command uses it: the designer's publish-folder rows,
// its icon-font folders and the screen resolution the objects draw for. Every command that works
// with objects (publish, preview, edit) sets them up through SetUpObject:
//
//   std::string error;
//   std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(error);
//   if (!setup)
//       return vmxhost::Fail(error);
//   setup->screenResolution = 120;       // a command that draws may change it, before objects exist
//   ... open the project or create the objects ...
//   for (auto& o : project->Objects())
//       vmxhost::SetUpObject(*o.object, *setup);
#pragma once
#include "VellumoInterface.h"

#include "core/CString.h"

#include <optional>
#include <string>
#include <vector>

namespace vmxhost {

struct ObjectSetup {
    // Rows of the designer's publish settings, "extension|folder": scripts and style sheets go
    // into sub-folders of the publish folder.
    std::vector<CString> publishFolders{u"js|js", u"css|css"};
    // The folder of installed icon libraries ("" when there is none) and the folder of
    // "fontawesome-webfont.ttf"; each ends with "/".
    CString fontLibraryFolder;
    CString fontAwesomeFolder;
    // Pixels per inch of the screen the objects are drawn for. The process's screen resolution
    // must be set to it before objects exist.
    int screenResolution = 96;
};

// The name of the Font Awesome font file the host needs.
inline constexpr const char* kFontAwesomeFile = "fontawesome-webfont.ttf";

// The host's set-up for this run. The icon-font folders come from VMX_FONT_LIBRARY_DIR (none by
// default) and VMX_FONT_AWESOME_DIR (when set and not empty), else the "fonts/" folder of the
// host's data folder. Null, with `error` saying where it looked, when the Font Awesome font is not
// there: without it every rating star would be published empty.
std::optional<ObjectSetup> HostObjectSetup(std::string& error);

// Gives one object the set-up: its publish-folder rows and icon-font folders. Call it for each
// object after it is created and loaded, before the command asks it for anything.
void SetUpObject(CVellumoExtension& object, const ObjectSetup& setup);

} // namespace vmxhost
