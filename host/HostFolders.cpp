#include "HostFolders.h"

#include <filesystem>

namespace vmxhost {

namespace {

std::string& PluginFolderSetting()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string AsFolder(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ProgramFolder()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : AsFolder(self.parent_path().string());
}

std::string PluginFolder()
{
    return PluginFolderSetting().empty() ? ProgramFolder() : PluginFolderSetting();
}

void SetPluginFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(folder, ec);
    PluginFolderSetting() = AsFolder(ec ? folder : full.lexically_normal().string());
}

std::string DataFolder()
{
    return ProgramFolder() + "vmxhost-data/";
}

} // namespace vmxhost
