// The "Edit" class: single- and multi-line text with a selection, password masking, a length
// limit, and EN_UPDATE/EN_CHANGE after every change of the text. The limit binds what is typed or
// replaced, not what WM_SETTEXT puts in: 32767 characters until EM_LIMITTEXT sets another, and an
// insertion it cuts is reported with EN_MAXTEXT first.
#include "ui/Controls.h"
#include "ui/Paint.h"

#include <algorithm>

namespace {

// A new edit control takes this many characters from the user.
constexpr int kDefaultLimit = 32767;
// EM_LIMITTEXT with 0, and the largest limit it sets.
constexpr int kLargestLimit = 0x7FFFFFFE;

struct EditState : VmxControlState {
    int selStart = 0;
    int selEnd = 0;
    WCHAR passwordChar = 0;
    int limit = kDefaultLimit;
    int cut = 0; // insertions the limit has cut
};

DWORD Style(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

EditState& State(HWND hwnd)
{
    return VmxWindowState<EditState>(hwnd);
}

void Changed(HWND hwnd)
{
    VmxNotifyParent(hwnd, EN_UPDATE);
    VmxNotifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection with `text`, cut to the limit; the caret ends after the insertion.
bool ReplaceSelection(HWND hwnd, std::u16string_view text)
{
    EditState& s = State(hwnd);
    std::u16string& value = VmxStoredText(hwnd).str();
    int start = std::min(s.selStart, s.selEnd), end = std::max(s.selStart, s.selEnd);
    int room = s.limit - (int(value.size()) - (end - start));
    if (!text.empty() && int(text.size()) > room) {
        ++s.cut;
        VmxNotifyParent(hwnd, EN_MAXTEXT);
    }
    std::u16string insert(text.substr(0, size_t(std::max(0, std::min(room, int(text.size()))))));
    if (start == end && insert.empty())
        return false;
    value.replace(size_t(start), size_t(end - start), insert);
    s.selStart = s.selEnd = start + int(insert.size());
    return true;
}

void Select(HWND hwnd, int start, int end)
{
    EditState& s = State(hwnd);
    int length = VmxStoredText(hwnd).GetLength();
    if (start < 0) {
        s.selStart = s.selEnd; // -1 removes the selection and keeps the caret
        return;
    }
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    s.selStart = std::min(start, end);
    s.selEnd = std::max(start, end);
}

bool TypeChar(HWND hwnd, WCHAR ch)
{
    DWORD style = Style(hwnd);
    if (style & ES_READONLY)
        return false;
    EditState& s = State(hwnd);
    if (ch == VK_BACK) {
        if (s.selStart == s.selEnd && s.selStart > 0)
            --s.selStart;
        return ReplaceSelection(hwnd, u"");
    }
    if (ch == u'\r')
        return (style & ES_MULTILINE) && ReplaceSelection(hwnd, u"\r\n");
    if (ch < 0x20)
        return false;
    if ((style & ES_NUMBER) && !(ch >= u'0' && ch <= u'9'))
        return false;
    if ((style & ES_UPPERCASE) && ch >= u'a' && ch <= u'z')
        ch = WCHAR(ch - u'a' + u'A');
    if ((style & ES_LOWERCASE) && ch >= u'A' && ch <= u'Z')
        ch = WCHAR(ch - u'A' + u'a');
    return ReplaceSelection(hwnd, std::u16string_view(&ch, 1));
}

// Up and down in the buddy of an up-down control with UDS_ARROWKEYS step that control.
bool ArrowToUpDown(HWND hwnd, WPARAM key)
{
    for (HWND sibling : VmxChildren(GetParent(hwnd))) {
        if (VmxClassName(sibling).CompareNoCase(u"msctls_updown32") != 0)
            continue;
        if (!(GetWindowLongPtrW(sibling, GWL_STYLE) & UDS_ARROWKEYS))
            continue;
        if (reinterpret_cast<HWND>(SendMessageW(sibling, UDM_GETBUDDY, 0, 0)) == hwnd) {
            SendMessageW(sibling, WM_KEYDOWN, key, 0);
            return true;
        }
    }
    return false;
}

} // namespace

CString VmxEditShownText(HWND edit)
{
    CString text = VmxStoredText(edit);
    WCHAR mask = State(edit).passwordChar;
    if (mask && !(Style(edit) & ES_MULTILINE))
        return CString(mask, text.GetLength());
    return text;
}

int VmxEditCutInsertions(HWND edit)
{
    if (!IsWindow(edit) || VmxClassName(edit).CompareNoCase(u"Edit") != 0)
        return 0;
    return State(edit).cut;
}

LRESULT VmxEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (Style(hwnd) & ES_PASSWORD)
            State(hwnd).passwordChar = u'*';
        return 0;
    case WM_SETTEXT: {
        DefWindowProcW(hwnd, message, wParam, lParam);
        EditState& s = State(hwnd);
        s.selStart = s.selEnd = 0;
        // A multi-line edit does not report text set through WM_SETTEXT.
        if (!(Style(hwnd) & ES_MULTILINE))
            Changed(hwnd);
        return TRUE;
    }
    case WM_CHAR:
        if (TypeChar(hwnd, WCHAR(wParam)))
            Changed(hwnd);
        return 0;
    case WM_KEYDOWN: {
        EditState& s = State(hwnd);
        int length = VmxStoredText(hwnd).GetLength();
        switch (wParam) {
        case VK_DELETE:
            if (Style(hwnd) & ES_READONLY)
                return 0;
            if (s.selStart == s.selEnd && s.selEnd < length)
                ++s.selEnd;
            if (ReplaceSelection(hwnd, u""))
                Changed(hwnd);
            return 0;
        case VK_LEFT:
            s.selStart = s.selEnd = std::max(0, std::min(s.selStart, s.selEnd) - (s.selStart == s.selEnd));
            return 0;
        case VK_RIGHT:
            s.selStart = s.selEnd = std::min(length, std::max(s.selStart, s.selEnd) + (s.selStart == s.selEnd));
            return 0;
        case VK_HOME: s.selStart = s.selEnd = 0; return 0;
        case VK_END: s.selStart = s.selEnd = length; return 0;
        case VK_UP:
        case VK_DOWN: ArrowToUpDown(hwnd, wParam); return 0;
        default: return 0;
        }
    }
    case WM_CLEAR:
        if (!(Style(hwnd) & ES_READONLY) && ReplaceSelection(hwnd, u""))
            Changed(hwnd);
        return 0;
    case EM_SETSEL: Select(hwnd, int(wParam), int(lParam)); return 0;
    case EM_GETSEL: {
        EditState& s = State(hwnd);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(s.selStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(s.selEnd);
        return MAKELONG(s.selStart, s.selEnd);
    }
    case EM_REPLACESEL:
        if (ReplaceSelection(hwnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u""))
            Changed(hwnd);
        return 0;
    case EM_LIMITTEXT:
        State(hwnd).limit = wParam ? int(std::min<WPARAM>(wParam, kLargestLimit)) : kLargestLimit;
        return 0;
    case EM_GETLIMITTEXT: return State(hwnd).limit;
    case EM_SETPASSWORDCHAR: State(hwnd).passwordChar = WCHAR(wParam); return 0;
    case EM_GETPASSWORDCHAR: return State(hwnd).passwordChar;
    case WM_SETFOCUS: VmxNotifyParent(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: VmxNotifyParent(hwnd, EN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_PAINT: VmxPaintEdit(hwnd); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
