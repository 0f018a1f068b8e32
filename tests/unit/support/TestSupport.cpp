// Helpers of the shared-code tests.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

// Loading fontconfig's configuration leaves a few bytes of its parser unreachable for good
// (any program that lists fonts shows it); the leak checker ignores what that library holds.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace vmxtest {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vmx-shared-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    fs::remove_all(m_path, error);
}

CString ScratchFolder::Folder() const
{
    return Wide(m_path.string() + "/");
}

fs::path ScratchFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

fs::path ScratchFolder::Copy(const fs::path& file, const std::string& folder) const
{
    const fs::path target = m_path / folder;
    fs::create_directories(target);
    fs::copy_file(file, target / file.filename(), fs::copy_options::overwrite_existing);
    return target / file.filename();
}

namespace {

fs::path Required(const fs::path& file, const char* package)
{
    if (!fs::exists(file))
        ADD_FAILURE() << file << " is missing: install " << package << " (scripts/setup.sh)";
    return file;
}

} // namespace

fs::path FontAwesomeFont()
{
    return Required(fs::path(VMX_SOURCE_DIR) / "node_modules/font-awesome/fonts/fontawesome-webfont.ttf",
                    "npm font-awesome@4.6.3");
}

fs::path MaterialIconsFont()
{
    return Required("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
                    "fonts-material-design-icons-iconfont");
}

fs::path GlyphiconsFont()
{
    return Required("/usr/share/fonts/truetype/glyphicons/glyphicons-halflings-regular.ttf",
                    "fonts-glyphicons-halflings");
}

} // namespace vmxtest
