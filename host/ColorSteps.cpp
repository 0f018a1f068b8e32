// A person at the colour popup, and pictures of the sheet.
#include "ColorSteps.h"
#include "StepWords.h"

#include "Command.h"
#include "SheetScript.h"
#include "core/CString.h"
#include "ui/AccessibleItems.h"
#include "ui/ColorDialog.h"
#include "ui/Controls.h"
#include "ui/Mouse.h"
#include "ui/SystemMetrics.h"
#include "ui/UserInput.h"
#include "ui/Paint.h"
#include "ui/WindowPaint.h"

#include <cerrno>
#include <cstdlib>

namespace vmxhost {

namespace {

// The colour popup that holds the capture, null when none is open.
HWND OpenPopup()
{
    // An open popup is recognised by its hold on the mouse capture, not by a search through
    // windows. The class name is compared without regard to case, as Windows itself does with
    // class names.
    HWND capture = GetCapture();
    return capture && VmxClassName(capture).CompareNoCase(u"VmxColorPopup") == 0 ? capture : nullptr;
}

// The screen centre of the popup's cell of that name, as the popup lays it out.
bool CentreOf(HWND popup, const std::string& name, POINT& p)
{
    // Names must match exactly, capitals included, and the first match wins. The cells are in the
    // popup's client coordinates, so the centre, 20 for a cell from 10 to 30, still has to be
    // moved to the screen. When nothing matches, p is left alone.
    for (const VmxAccessibleItem& item : VmxAccessibleItems(popup))
        if (item.name.ToUtf8() == name) {
            p = {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
            ClientToScreen(popup, &p);
            return true;
        }
    return false;
}

} // namespace

// Works in two stages: first it decides whether the window is a colour dialog at all, and only
// then does it touch anything. False therefore means the dialog was left as it was, and the caller
// may treat it as some other one.
bool AnswerColorDialog(HWND modal, const ColorAnswer& answer)
{
    // A colour dialog is known by its three number boxes; if one is lacking, it is something else.
    if (!GetDlgItem(modal, COLOR_RED) || !GetDlgItem(modal, COLOR_GREEN) || !GetDlgItem(modal, COLOR_BLUE))
        return false;
    if (!answer.color) {
        VmxUserClick(GetDlgItem(modal, IDCANCEL));
        return true;
    }
    COLORREF c = *answer.color;
    // A COLORREF keeps red in its lowest byte. 0xFF8000 is thus typed as red 0, green 128 and blue
    // 255, in decimal.
    const std::pair<int, int> boxes[] = {
        {COLOR_RED, GetRValue(c)}, {COLOR_GREEN, GetGValue(c)}, {COLOR_BLUE, GetBValue(c)}};
    for (auto [id, value] : boxes)
        VmxUserReplaceText(GetDlgItem(modal, id), CString::FromUtf8(std::to_string(value)));
    VmxUserClick(GetDlgItem(modal, IDOK));
    return true;
}

// Takes rest by value because words are removed from its front as they are read. The pending
// answer is shared with the code that meets the dialog: this function sets it, and finding it
// empty again is the sign that it was used.
bool RunColorStep(HWND sheet, std::string rest, std::string& failure, std::optional<ColorAnswer>& pending)
{
    std::string control, action, argument;
    if (!TakeStepWord(rest, control) || !TakeStepWord(rest, action)) {
        failure = "color: which button and what?";
        return false;
    }
    HWND button = FindSheetControl(sheet, control);
    // The button type is a number in the low bits, not a flag, so it has to be masked out and
    // compared as a whole.
    if (!button || (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) {
        failure = "no colour button " + control + " on the shown page";
        return false;
    }
    // A popup left open by an earlier step, such as hover, is used again; another click on the
    // button is made only when there is none.
    HWND popup = OpenPopup();
    if (!popup) {
        RECT r{};
        GetWindowRect(button, &r);
        // An empty text means no obstacle. The click is made only on a button that can be reached,
        // and the popup is looked up anew afterwards, since a click that went through may still
        // have opened nothing.
        CString why = VmxUserReachable(button);
        if (why.IsEmpty())
            why = VmxUserMouseClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        popup = OpenPopup();
        if (!why.IsEmpty() || !popup) {
            failure = "control " + control + ": " + (why.IsEmpty() ? std::string("no popup opened") : why.ToUtf8());
            return false;
        }
    }
    if (action == "hover" || action == "pick") {
        TakeStepWord(rest, argument);
        POINT p{};
        if (!CentreOf(popup, argument, p)) {
            failure = "no colour \"" + argument + "\" in the popup";
            return false;
        }
        if (action == "hover")
            VmxUserMouseMove(p);
        else
            VmxUserMouseClick(p);
        return true;
    }
    if (action == "more") {
        TakeStepWord(rest, argument);
        ColorAnswer answer;
        if (argument != "cancel") {
            char* end = nullptr;
            // Base 16 accepts the 0x prefix but does not demand it, so the prefix is tested
            // separately: "FF" is refused. So are "0x12G", where end stops at the G, and
            // "0x1000000", which is above 0xFFFFFF.
            unsigned long value = std::strtoul(argument.c_str(), &end, 16);
            if (argument.rfind("0x", 0) != 0 || !end || *end || value > 0xFFFFFF) {
                failure = "more wants 0xBBGGRR or cancel";
                return false;
            }
            answer.color = COLORREF(value);
        }
        POINT p{};
        if (!CentreOf(popup, "More Colors...", p)) {
            failure = "the popup has no \"More Colors...\" box";
            return false;
        }
        // Has to be set before the click, because the dialog opens and is answered while the click
        // is still being carried out.
        pending = answer;
        VmxUserMouseClick(p);
        bool answered = !pending;
        // Cleared in either case, so that an answer nobody took cannot be given to a dialog opened
        // by a later step.
        pending.reset();
        if (!answered) {
            failure = "no colour dialog opened";
            return false;
        }
        return true;
    }
    if (action == "esc") {
        VmxUserKeyToWindow(popup, VK_ESCAPE);
        return true;
    }
    if (action == "outside") {
        // The last pixel of the screen stands for a place outside the popup. Coordinates start at
        // 0, hence the 1 taken off: on a screen of 1024 x 768 the click goes to 1023, 767.
        VmxUserMouseClick({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
        return true;
    }
    failure = "unknown colour step \"" + action + "\"";
    return false;
}

bool RunSnapshotStep(HWND sheet, const std::string& file, bool popup, std::string& failure)
{
    if (file.empty()) {
        failure = "snapshot: which file?";
        return false;
    }
    HWND window = sheet;
    if (popup) {
        window = OpenPopup();
        if (!window) {
            failure = "snapshot: no popup is open";
            return false;
        }
    }
    std::string error;
    errno = 0;
    if (!VmxSnapshotWindow(window, file, error)) {
        const int err = errno;
        failure = "snapshot: " + error + (err ? ": " + SystemReason(err) : std::string());
        return false;
    }
    return true;
}

} // namespace vmxhost
