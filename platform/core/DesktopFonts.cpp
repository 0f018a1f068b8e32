#include "core/DesktopFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <sys/stat.h>

namespace {

// Where Debian's fonts-wine keeps its Tahoma (regular and bold).
const char* const kDesktopFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

bool IsRegularFile(const char* path)
{
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

const std::vector<VmxDesktopFace>& VmxDesktopFaces()
{
    // DejaVu Sans (installed by the project's setup) stands in for each face that has no font of
    // its own here; Liberation Sans and Arimo keep Arial's metrics, and fontconfig maps Arial to
    // them when they are installed.
    static const std::vector<VmxDesktopFace> faces = {
        {"Tahoma", {"Tahoma", "DejaVu Sans"}},
        {"Arial", {"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Verdana", {"Verdana", "DejaVu Sans"}},
    };
    return faces;
}

void VmxRegisterDesktopFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!FcInit())
            return;
        for (const char* file : kDesktopFontFiles)
            if (IsRegularFile(file))
                FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file));
    });
}

std::string VmxDesktopFaceStandIn(const VmxDesktopFace& face)
{
    VmxRegisterDesktopFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.face));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string family;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    const auto& allowed = face.substitutes;
    return std::find(allowed.begin(), allowed.end(), family) != allowed.end() ? family : std::string();
}
