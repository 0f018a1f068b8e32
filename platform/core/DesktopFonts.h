// The faces a Windows desktop always has and the plug-ins name as defaults: Tahoma, Arial and
// Verdana. Here each is the face fontconfig resolves its name to, when that is a face that keeps
// its metrics or the designated stand-in (DejaVu Sans), as Windows' font substitutes table
// answers for a name. A desktop face whose font Debian keeps outside fontconfig's folders (Wine's
// Tahoma, package fonts-wine) is made known to fontconfig as an application font.
#pragma once

#include <string>
#include <vector>

struct VmxDesktopFace {
    const char* face;                     // "Arial"
    std::vector<std::string> substitutes; // families that may stand in for it, best first
};

// Tahoma, Arial and Verdana with the families that may stand in for them.
const std::vector<VmxDesktopFace>& VmxDesktopFaces();

// Adds the desktop faces' own font files that fontconfig does not know to its application fonts,
// once per process; later calls do nothing. Call before fonts are listed or matched.
void VmxRegisterDesktopFonts();

// The family fontconfig draws `face` with, when that family may stand in for it (the face itself
// included); empty otherwise.
std::string VmxDesktopFaceStandIn(const VmxDesktopFace& face);
