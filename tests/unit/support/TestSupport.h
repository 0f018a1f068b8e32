// Helpers of the unit tests: scratch folders, fixture files, font paths, text conversions.
#pragma once
#include "core/CString.h"

#include <filesystem>
#include <string>

namespace vmxtest {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as the host gives folders: a POSIX path with a trailing "/".
    CString Folder() const;
    // Writes bytes to a file below the folder, creating its folders.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    // Copies a file into a folder below this one (created when missing).
    std::filesystem::path Copy(const std::filesystem::path& file, const std::string& folder) const;

private:
    std::filesystem::path m_path;
};

std::filesystem::path FontAwesomeFont();   // fontawesome-webfont.ttf of npm font-awesome
std::filesystem::path MaterialIconsFont(); // Debian fonts-material-design-icons-iconfont
std::filesystem::path GlyphiconsFont();    // Debian fonts-glyphicons-halflings

inline std::string Utf8(const CString& s)
{
    return s.ToUtf8();
}
inline CString Wide(const std::string& s)
{
    return CString::FromUtf8(s);
}

} // namespace vmxtest
