// vmxhost edit: an object's settings sheet, driven by a script of a person's actions (or step
// by step from standard input); the object is stored back and the project saved in any case.
#include "Command.h"
#include "HostWindow.h"
#include "IconFonts.h"
#include "ObjectSetup.h"
#include "Project.h"
#include "SheetScript.h"
#include "WholeNumber.h"

#include "core/MessageBox.h"
#include "core/Shell.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include <sys/stat.h>

VMX_HOST_COMMAND(RunEdit, "edit", "PROJECT ID SCRIPT|-",
                 "play the script's steps (\"-\": standard input) on object ID's settings sheet, then store "
                 "the object and save the project",
                 {"-", nullptr})
{
    const bool fromInput = args.Has("-");
    const std::vector<std::string>& words = args.words;
    const size_t wanted = fromInput ? 2 : 3;
    if (words.size() != wanted)
        return vmxhost::UsageError("edit",
                                   words.size() < wanted ? "PROJECT, ID and SCRIPT are needed" : "too many arguments");
    const std::string& path = words[0];
    const std::optional<int> id = vmxhost::WholeNumber(words[1], INT_MIN, INT_MAX);
    if (!id)
        return vmxhost::UsageError("edit", "ID wants " + vmxhost::WholeNumberWanted(words[1], INT_MIN, INT_MAX));
    std::ifstream file;
    if (!fromInput) {
        const std::string& script = words[2];
        struct stat st {};
        if (stat(script.c_str(), &st) != 0)
            return vmxhost::Fail(script + ": cannot read the script: " + std::strerror(errno));
        if (!S_ISREG(st.st_mode))
            return vmxhost::Fail(script + ": the script is not a file (give a file of steps, or - for standard input)");
        file.open(script, std::ios::binary);
        if (!file)
            return vmxhost::Fail(script + ": cannot read the script: " + std::strerror(errno));
    }
    std::istream& steps = fromInput ? std::cin : file;
    // The project must be one this user may write before the first step is played: a refused
    // save afterwards would throw every edit away.
    try {
        vmxhost::CheckProjectFile(path);
        vmxhost::CheckProjectWritable(path);
    } catch (const vmxhost::ProjectError& e) {
        return vmxhost::Fail(e.what());
    }
    std::string setupError;
    std::optional<vmxhost::ObjectSetup> setup = vmxhost::HostObjectSetup(setupError);
    if (!setup)
        return vmxhost::Fail(setupError);
    // The sheet draws icon glyphs (the icon-name list) in the icon fonts.
    vmxhost::RegisterIconFonts(*setup);

    try {
        auto project = vmxhost::OpenProject::Open(path);
        vmxhost::OpenProject::Object* target = nullptr;
        for (auto& o : project->Objects())
            if (o.entry->id == *id)
                target = &o;
        if (!target)
            return vmxhost::Fail(path + ": no object with id " + words[1]);
        vmxhost::SetUpObject(*target->object, *setup);

        VmxMessageBoxSink oldBox = VmxSetMessageBoxSink([](const VmxMessageBox& box) {
            std::printf("message box: %s\n", box.text.ToUtf8().c_str());
            std::fflush(stdout);
            return IDOK;
        });
        VmxShellSink oldShell = VmxSetShellSink([](const VmxShellRequest& request) {
            std::printf("shell %s: %s\n", request.verb.ToUtf8().c_str(), request.file.ToUtf8().c_str());
            std::fflush(stdout);
            return TRUE;
        });
        vmxhost::SheetScript script(steps);
        VmxModalDriver* oldDriver = VmxSetModalDriver(&script);
        {
            vmxhost::HostWindow host;
            target->object->Properties(host.hwnd);
        }
        VmxSetModalDriver(oldDriver);
        VmxSetShellSink(oldShell);
        VmxSetMessageBoxSink(oldBox);
        std::printf("sheet: %s\n", VmxLastModalResult() == IDOK ? "OK" : "Cancel");
        bool allDone = script.CheckNoStepsLeft();
        project->Save(path);
        if (!allDone)
            return vmxhost::Fail("line " + std::to_string(script.FailedLine()) + ": " + script.Failure());
    } catch (const vmxhost::ProjectError& e) {
        return vmxhost::Fail(e.what());
    }
    return 0;
}

static const vmxhost::CommandDetails
    kEditSteps("edit", R"(steps, one a line (CONTROL: a control's id or its label's text; "#" starts a comment):
  page NAME                      show the page of that tab
  set|type CONTROL TEXT          replace the text of an edit box, or type at its end
  clear CONTROL                  empty an edit box
  click|check|uncheck CONTROL    click a button; check or uncheck a check box
  select CONTROL INDEX|"TEXT"    choose a list's entry by its index or its text
  spin CONTROL up|down [N]       press an up-down arrow N times (default 1), no more than it can step
  key CONTROL VK_...             press a key in a control (VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN, ...)
  grid "CATEGORY/ITEM" ACTION    act on a property grid's item: set V, type T, check, uncheck,
                                 pick "T", spin up|down, key VK_..., reset
  color BUTTON hover|pick NAME   hover over or pick a colour of the button's popup
                                 (NAME: a colour's name or "More Colors...")
  color BUTTON more 0xBBGGRR|cancel
                                 the popup's colour dialog: answer with a colour, or cancel it
  color BUTTON esc|outside       close the popup with Escape or a click outside it
  help                           press the sheet's Help button
  snapshot FILE.png [popup]      draw the sheet (or the open colour popup) into a PNG
  dump [FILE]                    every control of the pages opened so far, as JSON
  ok | cancel                    close the sheet; a refused OK stops the run with status 1

The run prints "sheet: OK" or "sheet: Cancel", and the sheet's message boxes and shell requests.
A step that cannot be done stops the run with its line number and status 1; the object is
stored back and the project saved in any case (the end of the script cancels the sheet).

example:
  page Options
  set "Admin password" my new password
  select "Database type" "Text File"
  ok
)");
