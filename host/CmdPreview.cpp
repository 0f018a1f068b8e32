// vmxhost preview: one object's design-time preview as a PNG, drawn as the designer's canvas
// draws it, with the call record on request.
#include "Command.h"
#include "IconFonts.h"
#include "ObjectSetup.h"
#include "PreviewCanvas.h"
#include "Project.h"
#include "WholeNumber.h"

#include "gdi/BitmapFile.h"
#include "gdi/Dc.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

// A whole number from min to max, or -1.
int Number(const std::string& text, int min, int max)
{
    return vmxhost::WholeNumber(text, min, max).value_or(-1);
}

} // namespace

VMX_HOST_COMMAND(RunPreview, "preview", "PROJECT ID OUT.png [--dpi N] [--size WxH] [--trace FILE]",
                 "draw the design-time preview of the project's object ID into OUT.png (on white, at the "
                 "object's size unless --size says otherwise; --trace writes the drawing calls)",
                 {"--dpi", "N"}, {"--size", "WxH"}, {"--trace", "FILE"})
{
    if (args.words.size() != 3)
        return vmxhost::UsageError("preview", args.words.size() < 3 ? "which project, object and PNG file?"
                                                                    : "too many arguments");
    const std::vector<std::string>& words = args.words;
    const int id = Number(words[1], 0, 999999);
    if (id < 0)
        return vmxhost::UsageError("preview", "the object id wants " + vmxhost::WholeNumberWanted(words[1], 0, 999999));
    int dpi = 96, width = 0, height = 0;
    if (args.Has("--dpi") && (dpi = Number(args.Value("--dpi"), 24, 960)) < 0)
        return vmxhost::UsageError("preview",
                                   "--dpi wants " + vmxhost::WholeNumberWanted(args.Value("--dpi"), 24, 960));
    if (args.Has("--size")) {
        const std::string v = args.Value("--size");
        const size_t x = v.find('x');
        width = x == std::string::npos ? -1 : Number(v.substr(0, x), 1, 10000);
        height = x == std::string::npos ? -1 : Number(v.substr(x + 1), 1, 10000);
        if (width < 0 || height < 0)
            return vmxhost::UsageError("preview", "--size wants WIDTHxHEIGHT (1 to 10000), not \"" + v + "\"");
    }
    const std::string trace = args.Value("--trace");
    if (args.Has("--trace") && trace.empty())
        return vmxhost::UsageError("preview", "--trace wants a file name");

    std::string error;
    std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(error);
    if (!setup)
        return vmxhost::Fail(error);
    // Objects read the screen's resolution when they are made: set it first.
    setup->screenResolution = dpi;
    VmxSetScreenDpi(dpi, dpi);
    vmxhost::RegisterIconFonts(*setup);

    std::unique_ptr<vmxhost::OpenProject> project;
    try {
        project = vmxhost::OpenProject::Open(words[0]);
    } catch (const vmxhost::ProjectError& e) {
        return vmxhost::Fail(e.what());
    }
    vmxhost::OpenProject::Object* found = nullptr;
    for (auto& o : project->Objects())
        if (o.entry->id == id)
            found = &o;
    if (!found)
        return vmxhost::Fail(words[0] + " has no object with id " + words[1]);
    CVellumoExtension& object = *found->object;
    vmxhost::SetUpObject(object, *setup);
    if (width == 0) {
        // In a wider type: the project's sides are checked when it is read, but a difference of
        // two ints need not fit one.
        const RECT& r = found->entry->rect;
        const long long w = static_cast<long long>(r.right) - r.left, h = static_cast<long long>(r.bottom) - r.top;
        if (w < 1 || h < 1 || w > 10000 || h > 10000)
            return vmxhost::Fail("the object's rectangle is " + std::to_string(w) + " x " + std::to_string(h) +
                                 "; give --size WxH");
        width = int(w);
        height = int(h);
    }

    const vmxhost::PreviewDrawing d = vmxhost::DrawPreview(object, width, height, !trace.empty());
    errno = 0;
    if (!vmx::gdi::WritePng(words[2], d.width, d.height, d.pixels.data()))
        return vmxhost::Fail("cannot write " + words[2] + ": " + vmxhost::SystemReason(errno));
    if (!trace.empty()) {
        errno = 0;
        std::ofstream out(trace, std::ios::binary | std::ios::trunc);
        out << d.trace;
        out.close();
        if (!out)
            return vmxhost::Fail("cannot write " + trace + ": " + vmxhost::SystemReason(errno));
    }
    if (!d.changed.empty()) {
        std::string what;
        for (const std::string& c : d.changed)
            what += (what.empty() ? "" : ", ") + c;
        return vmxhost::Fail("Draw left the device context changed: " + what);
    }
    std::printf("preview of object %d: %d x %d at %d dpi into %s\n", id, d.width, d.height, dpi, words[2].c_str());
    return 0;
}
