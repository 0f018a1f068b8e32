// The steps a person takes at a property sheet.
#include "SheetScript.h"
#include "StepWords.h"

#include "SheetGrid.h"

#include "ui/Controls.h"
#include "ui/Paint.h"
#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

#include <cstdio>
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
    // A number is looked up as an id only, with no second try as a label. Quotes make no
    // difference here, since TakeStepWord has already removed them.
    if (IsNumber(name))
        return GetDlgItem(parent, std::stoi(name));
    // Labels and group boxes take no input: they only name what lies beside them. The label as
    // written wins over one that matches only without its "&" and ":".
    std::vector<HWND> candidates;
    for (HWND c : VmxChildren(parent)) {
        bool isStatic = VmxClassName(c).CompareNoCase(u"Static") == 0;
        // A group box has the window class "Button" like a push button or check box; only its type
        // bits tell it apart.
        bool isGroup = VmxClassName(c).CompareNoCase(u"Button") == 0 &&
                       (GetWindowLongPtrW(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (!isStatic && !isGroup)
            candidates.push_back(c);
    }
    CString written = CString::FromUtf8(name);
    // The exact pass covers all candidates before the loose one begins. With "&Size:" created
    // before "Size", the name `Size` finds the second control, where a single loose pass would
    // stop at the first.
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

// Turns the result of a simulated input, where an empty text means it worked, into the bool and
// failure message of a step.
bool Done(const CString& why, std::string& failure, const std::string& control)
{
    if (why.IsEmpty())
        return true;
    failure = "control " + control + ": " + why.ToUtf8();
    return false;
}

} // namespace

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

// Plays at most one step per call and returns true when it did something. After a failure each
// further call returns false without reading on, so the first failing line and its message are
// kept.
bool SheetScript::Act(HWND modal)
{
    if (m_failedLine)
        return false;
    // A waiting colour answer is tried before the next line is read and uses up no step. It is
    // dropped once AnswerColorDialog accepts it; until then it stays and the script goes on with
    // its next line.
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
    // The result can be ignored: NextStep returns no blank lines, and a line that opens with an
    // unclosed quote leaves `verb` empty and ends as an unknown step.
    TakeStepWord(rest, verb);
    // Cuts the control's name off `rest` and finds its window. It must run before the arguments
    // are read, because until then `rest` still begins with the name; `control` stays set for the
    // messages of Done.
    auto need = [&](HWND& c) {
        if (!TakeStepWord(rest, control)) {
            m_failure = verb + ": which control?";
            return false;
        }
        c = FindSheetControl(sheet, control);
        if (!c) {
            m_failure = "no control " + control + " on the shown page";
            return false;
        }
        return true;
    };
    HWND c = nullptr;
    if (verb == "page") {
        std::string name = Rest(rest);
        HWND tab = SheetOf(sheet) ? SheetOf(sheet)->GetTabControl() : nullptr;
        int count = int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR text[128] = {};
            TCITEMW item{TCIF_TEXT, 0, 0, text, 128, -1, 0};
            SendMessageW(tab, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            // Compared as written, case and any "&" included. The buffer holds 127 characters and
            // the terminating null, so a longer caption cannot match in full.
            if (CString(text).ToUtf8() == name)
                return Done(VmxUserClickTab(tab, i), m_failure, "tab");
        }
        m_failure = "no page \"" + name + "\"";
        return false;
    }
    if (verb == "set" || verb == "type" || verb == "clear") {
        if (!need(c))
            return false;
        // "clear" is a replacement by an empty text, and "set" without a text comes to the same.
        CString text = CString::FromUtf8(verb == "clear" ? std::string() : Rest(rest));
        return Done(verb == "type" ? VmxUserType(c, text) : VmxUserReplaceText(c, text), m_failure, control);
    }
    if (verb == "click")
        return need(c) && Done(VmxUserClick(c), m_failure, control);
    if (verb == "check" || verb == "uncheck")
        return need(c) && Done(VmxUserSetCheck(c, verb == "check"), m_failure, control);
    if (verb == "select") {
        if (!need(c))
            return false;
        // A quoted choice is always an entry's text, a bare number an index: `select 12 3` takes
        // the entry at index 3, `select 12 "3"` the one that reads 3. The quotes are looked for
        // first because TakeStepWord removes them.
        std::string which = rest, choice;
        bool quoted = which.find('"') != std::string::npos;
        TakeStepWord(which, choice);
        int index = -1;
        if (!quoted && IsNumber(choice)) {
            index = std::stoi(choice);
        } else {
            std::vector<CString> items = VmxComboItems(c);
            // The loop runs to the end, so of several entries with the same text the last one is
            // chosen.
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].ToUtf8() == choice)
                    index = int(i);
            if (index < 0) {
                m_failure = "control " + control + ": no entry \"" + choice + "\"";
                return false;
            }
        }
        return Done(VmxUserChoose(c, index), m_failure, control);
    }
    if (verb == "spin") {
        if (!need(c))
            return false;
        std::string direction, times;
        TakeStepWord(rest, direction);
        // The count is optional: `spin 12 up 3` spins three times, while a missing count or one
        // that is not a number means once.
        int n = TakeStepWord(rest, times) && IsNumber(times) ? std::stoi(times) : 1;
        if (direction != "up" && direction != "down") {
            m_failure = "spin wants up or down";
            return false;
        }
        return Done(VmxUserSpin(c, direction == "up", n), m_failure, control);
    }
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
        // Looked up by id on the sheet itself and not through FindSheetControl, which would prefer
        // a control with the same id on the page.
        return Done(VmxUserClick(GetDlgItem(sheet, id)), m_failure, verb);
    }
    if (verb == "grid")
        return RunGridStep(sheet, rest, m_failure);
    if (verb == "dump") {
        std::string file = Rest(rest);
        std::string json = DumpSheet(sheet);
        if (file.empty()) {
            std::fputs(json.c_str(), stdout);
            // Flushed at once so that whoever feeds the steps can read the dump before sending the
            // next one.
            std::fflush(stdout);
            return true;
        }
        std::ofstream out(file, std::ios::binary);
        out << json;
        // Also catches a file that could not be opened, since the stream stays in its failed state
        // through the write.
        if (!out) {
            m_failure = "dump: cannot write " + file;
            return false;
        }
        return true;
    }
    if (verb == "color")
        return RunColorStep(sheet, rest, m_failure, m_colorAnswer);
    if (verb == "snapshot") {
        std::string file, what;
        TakeStepWord(rest, file);
        // The second word is optional, and any word other than "popup" counts as none.
        bool popup = TakeStepWord(rest, what) && what == "popup";
        return RunSnapshotStep(sheet, file, popup, m_failure);
    }
    m_failure = "unknown step \"" + verb + "\"";
    return false;
}

} // namespace vmxhost
