#include "PluginName.h"

#include "HostFolders.h"

#include <filesystem>

namespace vmxhost {

namespace {

constexpr const char* kSuffix = ".vmx";

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string PluginName(const std::string& word)
{
    if (word.find_first_of("/\\") != std::string::npos || word.find("..") != std::string::npos)
        return std::string();
    std::string name = EndsWith(word, kSuffix) ? word.substr(0, word.size() - 4) : word;
    return name.empty() ? std::string() : name;
}

std::string NamedPluginFile(const std::string& word, std::string& error)
{
    const std::string name = PluginName(word);
    if (name.empty()) {
        error = "\"" + word +
                "\" is not a plug-in's name (a project names its plug-ins by name only, such as "
                "\"Zurozev\", never by a path)";
        return std::string();
    }
    const std::string file = PluginFolder() + name + kSuffix;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no plug-in file " + name + kSuffix + " in the plug-in folder " + PluginFolder();
        return std::string();
    }
    return file;
}

std::string PluginFileOf(const std::string& word, std::string& error)
{
    if (word.find('/') == std::string::npos)
        return NamedPluginFile(word, error);
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(word, ec);
    return ec ? word : full.lexically_normal().string();
}

} // namespace vmxhost
