// vmxhost edit: an object's settings sheet, driven by a script of a person's actions (or step
// by step from standard input); the object is stored back and the project saved in any case.
#include "Command.h"
#include "IconFonts.h"
#include "ObjectSetup.h"
#include "Project.h"
#include "SheetScript.h"

#include "core/MessageBox.h"
#include "core/Shell.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

// The designer's main window, which owns the sheet.
struct HostWindow {
    // Registers the class first, since CreateWindowExW finds it by name. DefWindowProcW suffices
    // as window procedure because the window needs no behaviour of its own; it is there to be
    // handed to Properties.
    HostWindow()
    {
        VmxRegisterClass(u"VmxHostWindow", DefWindowProcW);
        hwnd = CreateWindowExW(0, u"VmxHostWindow", u"vmxhost", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 1024,
                               768, nullptr, 0, nullptr);
    }
    ~HostWindow() { DestroyWindow(hwnd); }
    // A copy would hold the same handle, and the second destructor would destroy a window that is
    // already gone.
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND hwnd;
};

} // namespace

// Arguments, script file and object setup are checked before the project opens, so a mistake there
// leaves the project untouched. Properties then runs with the script as modal driver and with
// sinks that print instead of showing anything. A step that fails does not prevent the save: the
// failure is kept by the script and reported as the very last thing.
VMX_HOST_COMMAND(RunEdit, "edit", "PROJECT ID SCRIPT|-",
                 "open object ID's settings sheet and play the script's steps on it (\"-\": from standard "
                 "input), store the object and save the project; prints \"sheet: OK\" or \"sheet: Cancel\", "
                 "message boxes and shell requests. Steps, one a line: page NAME; set|type|clear CONTROL TEXT; "
                 "click|check|uncheck CONTROL; select CONTROL INDEX|\"TEXT\"; spin CONTROL up|down [N]; "
                 "key CONTROL VK_...; grid \"CATEGORY/ITEM\" set V|type T|check|uncheck|pick \"T\"|spin up|down|"
                 "key VK_...|reset; help; snapshot FILE.png [popup]; dump [FILE]; ok; cancel; color BUTTON "
                 "hover|pick NAME (a colour of the popup or \"More Colors...\"); color BUTTON more 0xBBGGRR|cancel; "
                 "color BUTTON esc|outside (CONTROL: an id or a label's text)",
                 {"-", nullptr})
{
    // With "-" the steps come from standard input, so two words are wanted, PROJECT and ID;
    // otherwise SCRIPT is the third.
    const bool fromInput = args.Has("-");
    const std::vector<std::string>& words = args.words;
    const size_t wanted = fromInput ? 2 : 3;
    if (words.size() != wanted)
        return vmxhost::UsageError("edit",
                                   words.size() < wanted ? "PROJECT, ID and SCRIPT are needed" : "too many arguments");
    const std::string& path = words[0];
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so for "12x" end points at the x and the
    // word is refused. An empty word leaves end at the terminator and would pass as 0, hence the
    // separate test for it.
    long id = std::strtol(words[1].c_str(), &end, 10);
    if (words[1].empty() || *end)
        return vmxhost::UsageError("edit", "ID must be a number, not \"" + words[1] + "\"");
    std::ifstream file;
    if (!fromInput) {
        file.open(words[2], std::ios::binary);
        if (!file)
            return vmxhost::Fail(words[2] + ": cannot read the script");
    }
    std::istream& steps = fromInput ? std::cin : file;
    std::string setupError;
    std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(setupError);
    if (!setup)
        return vmxhost::Fail(setupError);
    // The sheet draws icon glyphs (the icon-name list) in the icon fonts.
    vmxhost::RegisterIconFonts(*setup);

    try {
        auto project = vmxhost::OpenProject::Open(path);
        // Points into the list held by project, so it is good only while project lives and that
        // list stays as it is. The search does not stop at a match: with a repeated id the last
        // object is taken.
        vmxhost::OpenProject::Object* target = nullptr;
        for (auto& o : project->Objects())
            if (o.entry->id == id)
                target = &o;
        if (!target)
            return vmxhost::Fail(path + ": no object with id " + words[1]);
        vmxhost::SetUpObject(*target->object, *setup);

        // Answers a box with OK at once, as nobody is there to press a button. The flush lets a
        // reader on a pipe see the text while the sheet is still open.
        VmxMessageBoxSink oldBox = VmxSetMessageBoxSink([](const VmxMessageBox& box) {
            std::printf("message box: %s\n", box.text.ToUtf8().c_str());
            std::fflush(stdout);
            return IDOK;
        });
        // Returning TRUE tells the caller that the request succeeded, although it is merely
        // printed here.
        VmxShellSink oldShell = VmxSetShellSink([](const VmxShellRequest& request) {
            std::printf("shell %s: %s\n", request.verb.ToUtf8().c_str(), request.file.ToUtf8().c_str());
            std::fflush(stdout);
            return TRUE;
        });
        vmxhost::SheetScript script(steps);
        // Must be in place before Properties, because the sheet lives entirely inside that call
        // and the steps are played from within it.
        VmxModalDriver* oldDriver = VmxSetModalDriver(&script);
        {
            // The extra scope destroys the window before the driver and sinks are put back, so
            // whatever its destruction sets off still meets the script's ones.
            HostWindow host;
            target->object->Properties(host.hwnd);
        }
        VmxSetModalDriver(oldDriver);
        VmxSetShellSink(oldShell);
        VmxSetMessageBoxSink(oldBox);
        // Whatever is not IDOK is printed as Cancel.
        std::printf("sheet: %s\n", VmxLastModalResult() == IDOK ? "OK" : "Cancel");
        // Asked before the save but acted on after it. If steps remain once the sheet has closed,
        // the project is still written and the command then fails with the script's line and
        // reason.
        bool allDone = script.CheckNoStepsLeft();
        project->Save(path);
        if (!allDone)
            return vmxhost::Fail("line " + std::to_string(script.FailedLine()) + ": " + script.Failure());
    } catch (const vmxhost::ProjectError& e) {
        return vmxhost::Fail(e.what());
    }
    return 0;
}
