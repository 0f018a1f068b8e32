// The call record of a device context: each drawing call with its arguments, its result and the
// state it left (selected objects, colours, mode, clip), for exact tests and the host's trace.
#pragma once
#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace vmx::gdi {

struct RecordedCall {
    std::string name;            // the handle-level call: "DrawTextW", "RoundRect", ...
    std::vector<long long> args; // integer arguments in order (rectangles as four numbers)
    std::u16string text;         // the text of a text call
    long long result = 0;
    std::vector<long long> out; // what the call wrote back (an extent, a calculated rectangle)
    // State after the call; objects by serial number (0: none).
    unsigned font = 0, pen = 0, brush = 0, bitmap = 0;
    COLORREF textColor = 0, bkColor = 0;
    int bkMode = 0;
    bool clipped = false;
    RECT clip{};
};

struct CallRecord {
    std::vector<RecordedCall> calls;
    // The calls of that name, in order.
    std::vector<const RecordedCall*> Named(const std::string& name) const;
    // One line per call: name(args) "text" = result -> out [font pen brush colours mode clip].
    std::string Text() const;
};

} // namespace vmx::gdi
