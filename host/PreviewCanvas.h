// An object's design-time preview drawn as the designer's canvas does: a memory DC on a white
// bitmap, the object's Draw over its rectangle, then a check that the DC came back as it went in.
#pragma once
#include "VellumoInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vmxhost {

struct PreviewDrawing {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
    // What Draw left changed: "font", "text colour", "background mode", "pen", "brush", "clip".
    std::vector<std::string> changed;
    std::string trace; // the call record, one line per call (when asked for)
};

// Draws the object into a width x height canvas at {0, 0, width, height}.
PreviewDrawing DrawPreview(CVellumoExtension& object, int width, int height, bool trace);

} // namespace vmxhost
