/*
 * Searches a device context's recorded calls by name and formats them as text, one line per call.
 * Both methods only read the stored calls.
 */
#include "gdi/CallRecord.h"

#include "core/CString.h"

#include <cstdio>

namespace vmx::gdi {

// The pointers refer to elements of calls, so they may dangle once another call is recorded or the
// record is restarted.
std::vector<const RecordedCall*> CallRecord::Named(const std::string& name) const
{
    std::vector<const RecordedCall*> found;
    for (const RecordedCall& c : calls)
        if (c.name == name)
            found.push_back(&c);
    return found;
}

std::string CallRecord::Text() const
{
    std::string out;
    char buf[200];
    for (const RecordedCall& c : calls) {
        out += c.name + "(";
        for (size_t i = 0; i < c.args.size(); ++i)
            out += (i ? ", " : "") + std::to_string(c.args[i]);
        out += ")";
        // A name containing "Text" gets quotes even when its text is empty, which also applies to
        // SetTextColor.
        if (!c.text.empty() || c.name.find("Text") != std::string::npos)
            out += " \"" + CString(c.text).ToUtf8() + "\"";
        out += " = " + std::to_string(c.result);
        if (!c.out.empty()) {
            out += " ->";
            for (long long v : c.out)
                out += " " + std::to_string(v);
        }
        std::snprintf(buf, sizeof buf, " [font #%u pen #%u brush #%u bitmap #%u text 0x%06X bk 0x%06X %s", c.font,
                      c.pen, c.brush, c.bitmap, unsigned(c.textColor), unsigned(c.bkColor),
                      c.bkMode == 1 ? "transparent" : "opaque");
        out += buf;
        // The clip is printed only when set, so an unclipped DC differs visibly from one clipped
        // to an empty box.
        if (c.clipped) {
            std::snprintf(buf, sizeof buf, " clip %d,%d,%d,%d", int(c.clip.left), int(c.clip.top), int(c.clip.right),
                          int(c.clip.bottom));
            out += buf;
        }
        out += "]\n";
    }
    return out;
}

} // namespace vmx::gdi
