// The steps a person takes at a property sheet.
#include "SheetScript.h"
#include "StepWords.h"
#include "WholeNumber.h"
#include "Command.h"

#include "SheetGrid.h"

#include "ui/Controls.h"
#include "ui/Paint.h"
#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <map>

namespace vmxhost {

// Defined in host/SheetDump.cpp; the signature here must stay the same as there, or the program
// will not link.
CString ControlLabel(HWND control);

namespace {

// The rest of a line after one blank; a text in double quotes loses its quotes.
std::string Rest(const std::string& rest)
{
    // Just one blank is the separator, further ones belong to the text: `  ab` gives ` ab`. This
    // differs from TakeText in the grid steps, which drops all leading blanks.
    std::string text = rest.empty() ? rest : rest.substr(rest[0] == ' ' || rest[0] == '\t' ? 1 : 0);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// An optional minus and then digits only. "-7" passes; "", "-", "+7" and "7a" do not and are
// treated as text, so std::stoi is not called without a digit to read.
bool IsNumber(const std::string& s)
{
    if (s.empty())
        return false;
    for (size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return s != "-";
}

// Brings a label to the form used for loose matching: "&Size: " loses its "&", then the blanks at
// its ends, then one colon, giving "Size". Trimming has to come before the colon test, or the
// blank after the colon would hide it.
CString Plain(CString label)
{
    label.Remove(u'&');
    label.Trim();
    if (!label.IsEmpty() && label[label.GetLength() - 1] == u':')
        label = label.Left(label.GetLength() - 1);
    return label;
}

CPropertySheet* SheetOf(HWND sheet)
{
    return dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
}

HWND FindIn(HWND parent, const std::string& name)
{
    if (!parent)
        return nullptr;
    if (IsNumber(name)) {
        std::optional<int> id = WholeNumber(name, INT_MIN, INT_MAX);
        return id ? GetDlgItem(parent, *id) : nullptr;
    }
    // Labels and group boxes take no input: they only name what lies beside them. The label as
    // written wins over one that matches only without its "&" and ":".
    std::vector<HWND> candidates;
    for (HWND c : VmxChildren(parent)) {
        bool isStatic = VmxClassName(c).CompareNoCase(u"Static") == 0;
        bool isGroup = VmxClassName(c).CompareNoCase(u"Button") == 0 &&
                       (GetWindowLongPtrW(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (!isStatic && !isGroup)
            candidates.push_back(c);
    }
    CString written = CString::FromUtf8(name);
    for (HWND c : candidates)
        if (ControlLabel(c) == written)
            return c;
    CString wanted = Plain(written);
    for (HWND c : candidates)
        if (Plain(ControlLabel(c)) == wanted)
            return c;
    return nullptr;
}

const std::map<std::string, UINT> kKeys = {
    // No Tab or F1: this desktop moves no focus between controls and has no help key, so a step
    // with them would be taken and do nothing.
    {"VK_BACK", VK_BACK}, {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE}, {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT}, {"VK_END", VK_END},       {"VK_HOME", VK_HOME},     {"VK_LEFT", VK_LEFT},
    {"VK_UP", VK_UP},     {"VK_RIGHT", VK_RIGHT},   {"VK_DOWN", VK_DOWN},     {"VK_DELETE", VK_DELETE},
};

// Presses an up-down control's arrow up to `times` times, and no more than it can still step:
// pressing stops once the position no longer changes (an end of the range, or a parent that
// refuses the step), and a wrapping control goes round its range once at most.
CString SpinAtMost(HWND upDown, bool up, int times)
{
    if (VmxClassName(upDown).CompareNoCase(u"msctls_updown32") != 0)
        return VmxUserSpin(upDown, up, 1); // says why it cannot be spun
    int low = 0, high = 0;
    SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    const long long span = std::llabs(static_cast<long long>(high) - low) + 1;
    for (long long i = 0; i < std::min<long long>(times, span); ++i) {
        const LRESULT before = SendMessageW(upDown, UDM_GETPOS32, 0, 0);
        CString why = VmxUserSpin(upDown, up, 1);
        if (!why.IsEmpty())
            return why;
        if (SendMessageW(upDown, UDM_GETPOS32, 0, 0) == before)
            break;
    }
    return CString();
}

// Turns the result of a simulated input, where an empty text means it worked, into the bool and
// failure message of a step.
bool Done(const CString& why, std::string& failure, const std::string& control)
{
    if (why.IsEmpty())
        return true;
    failure = "control " + control + ": " + why.ToUtf8();
    return false;
}

// "select CONTROL ENTRY": the entry by its text, or by its index when unquoted and a number.
bool RunSelectStep(HWND c, const std::string& control, std::string which, std::string& failure)
{
    std::string choice;
    bool quoted = which.find('"') != std::string::npos;
    TakeStepWord(which, choice);
    int index = -1;
    if (!quoted && IsNumber(choice)) {
        std::optional<int> number = WholeNumber(choice, INT_MIN, INT_MAX);
        if (!number) {
            failure = "select: the entry's index is out of range: " + choice;
            return false;
        }
        index = *number;
    } else {
        std::vector<CString> items = VmxComboItems(c);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].ToUtf8() == choice)
                index = int(i);
        if (index < 0) {
            failure = "control " + control + ": no entry \"" + choice + "\"";
            return false;
        }
    }
    return Done(VmxUserChoose(c, index), failure, control);
}

// "spin CONTROL up|down [N]": N presses at most, fewer once the value stops changing.
bool RunSpinStep(HWND c, const std::string& control, std::string rest, std::string& failure)
{
    std::string direction, times;
    TakeStepWord(rest, direction);
    if (direction != "up" && direction != "down") {
        failure = "spin wants up or down";
        return false;
    }
    std::optional<int> n = TakeStepWord(rest, times) ? WholeNumber(times, 1, INT_MAX) : 1;
    if (!n) {
        failure = "spin: the count wants " + WholeNumberWanted(times, 1, INT_MAX);
        return false;
    }
    return Done(SpinAtMost(c, direction == "up", *n), failure, control);
}

// "dump [FILE]": every control of the pages opened so far, to standard output or FILE.
bool RunDumpStep(HWND sheet, const std::string& file, std::string& failure)
{
    std::string json = DumpSheet(sheet);
    if (file.empty()) {
        std::fputs(json.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    errno = 0;
    std::ofstream out(file, std::ios::binary);
    out << json;
    out.close();
    if (!out) {
        failure = "dump: cannot write " + file + ": " + SystemReason(errno);
        return false;
    }
    return true;
}

} // namespace

int FindSheetPage(HWND sheet, const std::string& name, std::string& pages)
{
    HWND tab = SheetOf(sheet) ? SheetOf(sheet)->GetTabControl() : nullptr;
    const int count = tab ? int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        WCHAR text[128] = {};
        TCITEMW item{TCIF_TEXT, 0, 0, text, 128, -1, 0};
        SendMessageW(tab, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        const std::string caption = CString(text).ToUtf8();
        if (caption == name && found < 0)
            found = i;
        pages += (pages.empty() ? "" : ", ") + caption;
    }
    return found;
}

HWND FindSheetControl(HWND sheet, const std::string& name)
{
    CPropertySheet* s = SheetOf(sheet);
    CPropertyPage* page = s ? s->GetActivePage() : nullptr;
    // The page goes first, so an id or label found both there and on the sheet means the page's
    // control. Without an active page the null parent finds nothing and the sheet alone is
    // searched.
    if (HWND c = FindIn(page ? page->m_hWnd : nullptr, name))
        return c;
    return FindIn(sheet, name);
}

bool SheetScript::NextStep(std::string& line)
{
    while (std::getline(m_in, line)) {
        // Blank and comment lines are counted too, so the number in FailedLine is the line's place
        // in the script, not the count of steps.
        ++m_lineNumber;
        // std::getline leaves the carriage return of a CRLF line, which would otherwise become
        // part of the last word or text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        return true;
    }
    return false;
}

bool SheetScript::Act(HWND modal)
{
    if (m_failedLine)
        return false;
    // The sheet asks for the next step although its OK was pressed: the sheet refused it (a page
    // said why in a message box), and every step after it would act on values that are not kept.
    if (m_okSheet && modal == m_okSheet) {
        m_failedLine = m_okLine;
        m_failure = "ok: the sheet refused OK and stays open (see the message above); no setting was changed";
        return false;
    }
    if (m_colorAnswer && AnswerColorDialog(modal, *m_colorAnswer)) {
        m_colorAnswer.reset();
        return true;
    }
    std::string line;
    if (!NextStep(line))
        return false;
    if (!Run(modal, line)) {
        m_failedLine = m_lineNumber;
        return false;
    }
    return true;
}

// Reads ahead for one more step and treats finding it as the failure. If a step failed earlier,
// that line and message stay, as the leftover steps only follow from it.
bool SheetScript::CheckNoStepsLeft()
{
    if (m_failedLine)
        return false;
    std::string line;
    if (!NextStep(line))
        return true;
    m_failedLine = m_lineNumber;
    m_failure = "the sheet is closed";
    return false;
}

bool SheetScript::Run(HWND sheet, const std::string& line)
{
    std::string rest = line, verb, control;
    TakeStepWord(rest, verb);
    auto need = [&](HWND& c) {
        if (!TakeStepWord(rest, control)) {
            m_failure = verb + ": which control?";
            return false;
        }
        c = FindSheetControl(sheet, control);
        if (!c && IsNumber(control) && !WholeNumber(control, INT_MIN, INT_MAX)) {
            m_failure = "control id " + control + " is out of range";
            return false;
        }
        if (!c) {
            m_failure = "no control " + control + " on the shown page";
            return false;
        }
        return true;
    };
    HWND c = nullptr;
    if (verb == "page") {
        std::string name = Rest(rest), pages;
        const int index = FindSheetPage(sheet, name, pages);
        if (index >= 0)
            return Done(VmxUserClickTab(SheetOf(sheet)->GetTabControl(), index), m_failure, "tab");
        m_failure = "no page \"" + name + "\"" +
                    (pages.empty() ? std::string(" (the sheet has no tabs)") : " (the pages: " + pages + ")");
        return false;
    }
    if (verb == "set" || verb == "type" || verb == "clear") {
        if (!need(c))
            return false;
        CString text = CString::FromUtf8(verb == "clear" ? std::string() : Rest(rest));
        return Done(verb == "type" ? VmxUserType(c, text) : VmxUserReplaceText(c, text), m_failure, control);
    }
    if (verb == "click")
        return need(c) && Done(VmxUserClick(c), m_failure, control);
    if (verb == "check" || verb == "uncheck")
        return need(c) && Done(VmxUserSetCheck(c, verb == "check"), m_failure, control);
    if (verb == "select")
        return need(c) && RunSelectStep(c, control, rest, m_failure);
    if (verb == "spin")
        return need(c) && RunSpinStep(c, control, rest, m_failure);
    if (verb == "key") {
        if (!need(c))
            return false;
        std::string key;
        TakeStepWord(rest, key);
        auto it = kKeys.find(key);
        if (it == kKeys.end()) {
            m_failure = "unknown key \"" + key + "\"";
            return false;
        }
        return Done(VmxUserKey(c, it->second), m_failure, control);
    }
    if (verb == "help" || verb == "ok" || verb == "cancel") {
        int id = verb == "help" ? IDHELP : verb == "ok" ? IDOK : IDCANCEL;
        if (!Done(VmxUserClick(GetDlgItem(sheet, id)), m_failure, verb))
            return false;
        if (verb == "ok") {
            m_okSheet = sheet;
            m_okLine = m_lineNumber;
        }
        return true;
    }
    if (verb == "grid")
        return RunGridStep(sheet, rest, m_failure);
    if (verb == "dump")
        return RunDumpStep(sheet, Rest(rest), m_failure);
    if (verb == "color")
        return RunColorStep(sheet, rest, m_failure, m_colorAnswer);
    if (verb == "snapshot") {
        std::string file, what;
        TakeStepWord(rest, file);
        bool popup = TakeStepWord(rest, what) && what == "popup";
        return RunSnapshotStep(sheet, file, popup, m_failure);
    }
    m_failure = "unknown step \"" + verb + "\"";
    return false;
}

} // namespace vmxhost
