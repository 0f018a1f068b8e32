// Where the host finds its plug-ins and its own data: beside the vmxhost program, unless
// --plugins names another plug-in folder. Folders are returned ending with "/".
#pragma once
#include <string>

namespace vmxhost {

// The folder of the running program.
std::string ProgramFolder();
// The folder plug-ins are found in by name: the one set with SetPluginFolder (--plugins DIR),
// else the program's folder.
std::string PluginFolder();
void SetPluginFolder(const std::string& folder);
// The host's data folder, "vmxhost-data/" beside the program; the build places the icon fonts
// the host needs in its "fonts/" folder.
std::string DataFolder();

// A folder as the host passes folders on: "" stays "", anything else ends with "/".
std::string AsFolder(std::string folder);

} // namespace vmxhost
