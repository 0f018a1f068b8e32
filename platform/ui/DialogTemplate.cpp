// Reading dialog templates and creating their controls.
#include "ui/DialogTemplate.h"

#include "core/ExtensionModule.h"
#include "core/Resource.h"
#include "ui/OwnerDraw.h"
#include "ui/Window.h"

#include "gdi/DeviceSpace.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

// Turns the text of a dialog resource into a VmxDialogTemplate, then turns that into child
// windows. Loading finds the resource and hands its text to the parser, which takes one statement
// per line: Tokenize splits it into words, and ParseLine stores them with the help of Number,
// Style and Text. The first bad line stops the parse with its line number. Creation runs later on
// the parsed template, making the controls first and then filling their lists.
struct StyleName {
    const char* name;
    DWORD value;
};

// A style word is matched against these names exactly, case included. A flag that is not listed
// can still be written as a number.
const StyleName kStyles[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_3DLOOK", DS_3DLOOK},
    {"DS_FIXEDSYS", DS_FIXEDSYS},
    {"DS_CONTROL", DS_CONTROL},
    {"ES_LEFT", ES_LEFT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_PASSWORD", ES_PASSWORD},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"ES_NUMBER", ES_NUMBER},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
    {"CBS_SORT", CBS_SORT},
    {"CBS_HASSTRINGS", CBS_HASSTRINGS},
    {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED},
    {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
    {"UDS_WRAP", UDS_WRAP},
    {"UDS_SETBUDDYINT", UDS_SETBUDDYINT},
    {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
    {"UDS_ALIGNLEFT", UDS_ALIGNLEFT},
    {"UDS_AUTOBUDDY", UDS_AUTOBUDDY},
    {"UDS_ARROWKEYS", UDS_ARROWKEYS},
    {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS},
    {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
};

// Splits a line into words and quoted texts; a quoted text keeps a leading '"' as its mark.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // The mark lets Text and Number tell a quoted "12" from a bare 12, and keeps an empty
            // text from becoming an empty word.
            std::string text = "\"";
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = "a text lacks its closing quote";
                    return false;
                }
                if (line[i] == '"') {
                    // A doubled quote stands for one quote inside the text: "say ""hi""" reads as
                    // say "hi".
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += line[i++];
            }
            words.push_back(text);
            continue;
        }
        // A bare word runs to the next blank, so a style list must be written without spaces:
        // WS_CHILD|WS_VISIBLE is one word, but with blanks around the bar it would be three.
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return true;
}

bool Number(const std::string& word, int& value)
{
    if (word.empty() || word[0] == '"')
        return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 0);
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

// A style number: any 32-bit pattern, 0x80000000 and above included.
bool StyleNumber(const std::string& word, DWORD& value)
{
    if (word.empty() || word[0] == '"' || word[0] == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long v = std::strtoul(word.c_str(), &end, 0);
    if (*end || errno == ERANGE || v > 0xFFFFFFFFul)
        return false;
    value = DWORD(v);
    return true;
}

bool Style(const std::string& word, DWORD& value, std::string& error)
{
    value = 0;
    size_t start = 0;
    while (start <= word.size()) {
        size_t bar = word.find('|', start);
        std::string part = word.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        DWORD number = 0;
        bool found = false;
        for (const StyleName& s : kStyles)
            if (part == s.name) {
                value |= s.value;
                found = true;
            }
        if (!found && StyleNumber(part, number)) {
            value |= number;
            found = true;
        }
        if (!found) {
            error = "unknown style \"" + part + "\"";
            return false;
        }
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return true;
}

bool Text(const std::string& word, CString& text)
{
    if (word.empty() || word[0] != '"')
        return false;
    text = CString::FromUtf8(word.substr(1));
    return true;
}

// Expects at least one word. A statement counts as understood only when its keyword, word count
// and values all fit; a DIALOG, CAPTION, SIZE or FONT line with a wrong value therefore drops
// through to the error at the end. Fields read before the bad value stay set in the template.
bool ParseLine(const std::vector<std::string>& w, VmxDialogTemplate& d, std::string& error)
{
    const std::string& key = w[0];
    if (key == "DIALOG" && w.size() == 2 && Number(w[1], d.id))
        return true;
    if (key == "CAPTION" && w.size() == 2 && Text(w[1], d.caption))
        return true;
    if (key == "SIZE" && w.size() == 3 && Number(w[1], d.cx) && Number(w[2], d.cy))
        return true;
    if (key == "STYLE" && w.size() == 2)
        return Style(w[1], d.style, error);
    if (key == "FONT" && w.size() == 3 && Number(w[1], d.fontSize) && Text(w[2], d.fontFace))
        return true;
    // The keyword and eight fields make 9 words; the optional extended style makes 10.
    if (key == "CONTROL" && (w.size() == 9 || w.size() == 10)) {
        VmxDialogControl c;
        if (!Text(w[1], c.text) || !Number(w[2], c.id) || !Text(w[3], c.className)) {
            error = "CONTROL wants \"TEXT\" ID \"CLASS\" STYLE X Y CX CY [EXSTYLE]";
            return false;
        }
        if (!Style(w[4], c.style, error))
            return false;
        if (!Number(w[5], c.x) || !Number(w[6], c.y) || !Number(w[7], c.cx) || !Number(w[8], c.cy)) {
            error = "CONTROL wants four numbers for its place";
            return false;
        }
        if (w.size() == 10 && !Style(w[9], c.exStyle, error))
            return false;
        // Added only once every field has been read. The order of the lines is the order in which
        // the windows are created.
        d.controls.push_back(c);
        return true;
    }
    if (key == "ITEMS" && w.size() >= 2) {
        int id = 0;
        if (!Number(w[1], id)) {
            error = "ITEMS wants a control id";
            return false;
        }
        // The entry is made on first use and extended after that, so a long list can be spread
        // over several ITEMS lines with the same id.
        std::vector<CString>& items = d.items[id];
        for (size_t i = 2; i < w.size(); ++i) {
            CString item;
            if (!Text(w[i], item)) {
                error = "ITEMS wants quoted texts";
                return false;
            }
            items.push_back(item);
        }
        return true;
    }
    error = "statement \"" + key + "\" is not understood";
    return false;
}

// The letters whose average width is a font's character width for dialog base units.
const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The stock dialog font is 8 points at the screen's resolution.
const int kDialogFontPoints = 8;

// The width of the 52 letters and the cell height of the dialog font at `dpi` dots per inch.
SIZE DialogFontExtent(int dpi)
{
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof lf), &lf);
    lf.lfHeight = -MulDiv(kDialogFontPoints, dpi, 72);
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters{};
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return {letters.cx, metrics.tmHeight};
}

// Dialog base units. At 96 dots per inch they are 6 x 13 pixels, those of the Windows dialog
// font the templates are laid out for. Windows takes them from the dialog font at the screen's
// resolution, so at another resolution they grow as the dialog font grows here: by the width of
// its 52 letters and by its cell height.
SIZE DialogBaseUnits()
{
    const SIZE at96{6, 13};
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi == 96 || dpi <= 0)
        return at96;
    static std::mutex lock;
    static int cachedDpi = 0;
    static SIZE cached{};
    std::lock_guard<std::mutex> guard(lock);
    if (dpi != cachedDpi) {
        const SIZE reference = DialogFontExtent(96), scaled = DialogFontExtent(dpi);
        cached = at96;
        if (reference.cx > 0 && reference.cy > 0)
            cached = {MulDiv(at96.cx, scaled.cx, reference.cx), MulDiv(at96.cy, scaled.cy, reference.cy)};
        cachedDpi = dpi;
    }
    return cached;
}

} // namespace

bool VmxParseDialogTemplate(std::string_view text, VmxDialogTemplate& dialog, std::string& error)
{
    // Starts from an empty template, so nothing from an earlier parse remains. After a failure it
    // holds what the lines before the bad one gave.
    dialog = VmxDialogTemplate();
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moved on before parsing; a last line without a newline sets it to the end of the text
        // and finishes the loop.
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        std::vector<std::string> words;
        std::string problem;
        // Blank lines and lines whose first word starts with # are skipped, but only after
        // Tokenize, so a quoted text opened in a comment line must be closed too.
        if (!Tokenize(line, words, problem) ||
            (!words.empty() && words[0][0] != '#' && !ParseLine(words, dialog, problem))) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    return true;
}

bool VmxLoadDialogTemplate(LPCWSTR name, VmxDialogTemplate& dialog, std::string& error)
{
    HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC resource = FindResourceW(module, name, RT_DIALOG);
    HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
    if (!data) {
        // A name made by MAKEINTRESOURCE is a number in a pointer's place and must not be read as
        // a string.
        error = IS_INTRESOURCE(name) ? "no dialog template " + std::to_string(ULONG_PTR(name))
                                     : "no dialog template " + CString(name).ToUtf8();
        return false;
    }
    // The length comes from the resource itself, because its data need not end in a null.
    std::string_view text(static_cast<const char*>(LockResource(data)), SizeofResource(module, resource));
    return VmxParseDialogTemplate(text, dialog, error);
}

RECT VmxDialogUnitsToPixels(int x, int y, int cx, int cy)
{
    const SIZE base = DialogBaseUnits();
    // Any int: 64-bit products, rounded half away from zero as MulDiv rounds, and the rectangle
    // clamped to device space.
    auto scale = [](std::int64_t v, std::int64_t unit, std::int64_t per) {
        const std::int64_t product = v * unit;
        return (product + (product >= 0 ? per / 2 : -per / 2)) / per;
    };
    const std::int64_t left = scale(x, base.cx, 4), top = scale(y, base.cy, 8);
    return VmxToDeviceSpace(left, top, left + scale(cx, base.cx, 4), top + scale(cy, base.cy, 8));
}

bool VmxCreateDialogControls(HWND dialog, const VmxDialogTemplate& t, std::string& error)
{
    for (const VmxDialogControl& c : t.controls) {
        RECT r = VmxDialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
        HWND control = CreateWindowExW(c.exStyle, c.className, c.text, c.style | WS_CHILD, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, dialog, UINT(c.id), nullptr);
        // Controls made before the failure stay in place; VmxCreateFromTemplate destroys the
        // dialog, and them with it.
        if (!control) {
            error = "dialog " + std::to_string(t.id) + ": control " + std::to_string(c.id) + " of unknown class \"" +
                    c.className.ToUtf8() + "\"";
            return false;
        }
    }
    // The lists are filled once all the controls exist, so an ITEMS line may come before the
    // CONTROL line it belongs to.
    for (const auto& [id, items] : t.items) {
        HWND list = GetDlgItem(dialog, id);
        for (const CString& item : items)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
    }
    return true;
}
