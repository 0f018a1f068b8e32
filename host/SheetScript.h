// A person at a property sheet, played from a script of steps, one a line: it is the modal
// driver while `vmxhost edit` runs an object's Properties. Steps name controls of the shown
// page (or the sheet's buttons) by id or by their label's text.
#pragma once
#include "ColorSteps.h"
#include "ui/ModalDriver.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace vmxhost {

class SheetScript : public VmxModalDriver {
public:
    // Reads steps from `in` as they are needed (a person may type them).
    explicit SheetScript(std::istream& in) : m_in(in) {}

    bool Act(HWND modal) override;

    // The line of the step that could not be done, 0 when every step so far was done.
    int FailedLine() const { return m_failedLine; }
    const std::string& Failure() const { return m_failure; }
    // After the sheet closed: fails at the first step left over. True when none is left.
    bool CheckNoStepsLeft();

private:
    // Runs one step; false with m_failure set when it cannot be done.
    bool Run(HWND sheet, const std::string& line);
    bool NextStep(std::string& line);

    std::istream& m_in;
    int m_lineNumber = 0;
    int m_failedLine = 0;
    std::string m_failure;
    // The sheet whose OK the last "ok" step pressed, and that step's line.
    HWND m_okSheet = nullptr;
    int m_okLine = 0;
    // The answer a "color ... more" step gives the colour dialog it opens.
    std::optional<ColorAnswer> m_colorAnswer;
};

// The JSON of every created page of the sheet and its controls.
std::string DumpSheet(HWND sheet);
// The index of the sheet's page (tab) named `name`, or -1; `pages` gets every page's name, joined
// with ", ", for a message.
int FindSheetPage(HWND sheet, const std::string& name, std::string& pages);
// The control a step names: a number is an id; a text is a label (with or without its "&" and
// trailing ":") or a button's own text. The shown page is searched before the sheet's buttons.
HWND FindSheetControl(HWND sheet, const std::string& name);

} // namespace vmxhost
