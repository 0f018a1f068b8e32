// The "msctls_updown32" class: an up-down control with a range, a position and a buddy window.
// A click on an arrow (or an arrow key in the buddy with UDS_ARROWKEYS) asks the parent with
// UDN_DELTAPOS, moves the position within the range, writes it into the buddy (UDS_SETBUDDYINT)
// and reports WM_VSCROLL; releasing the arrow reports SB_ENDSCROLL.
#include "ui/Controls.h"
#include "ui/Paint.h"

#include <algorithm>

namespace {

struct UpDownState : VmxControlState {
    int lower = 100; // the control's own default range runs from 100 down to 0
    int upper = 0;
    int pos = 0;
    HWND buddy = nullptr;
};

DWORD Style(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

CString FormatPos(int pos, bool thousands)
{
    CString digits;
    digits.Format(u"%d", pos < 0 ? -pos : pos);
    if (thousands)
        for (int i = digits.GetLength() - 3; i > 0; i -= 3)
            digits.Insert(i, u',');
    return pos < 0 ? u"-" + digits : digits;
}

// The buddy's text as a number; false when it is not one (thousands separators allowed).
bool ParsePos(const CString& text, int& pos)
{
    std::u16string t;
    for (char16_t c : text.str())
        if (c != u',')
            t += c;
    size_t i = 0;
    bool negative = !t.empty() && t[0] == u'-';
    i = negative ? 1 : 0;
    if (i >= t.size())
        return false;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        value = value * 10 + (t[i] - u'0');
        if (value > 0x7FFFFFFFLL)
            return false;
    }
    pos = int(negative ? -value : value);
    return true;
}

void WriteBuddy(HWND hwnd, UpDownState& s)
{
    if (s.buddy && (Style(hwnd) & UDS_SETBUDDYINT))
        SetWindowTextW(s.buddy, FormatPos(s.pos, !(Style(hwnd) & UDS_NOTHOUSANDS)));
}

void ReadBuddy(HWND hwnd, UpDownState& s)
{
    int pos = 0;
    if (s.buddy && (Style(hwnd) & UDS_SETBUDDYINT) && ParsePos(VmxWindowText(s.buddy), pos))
        s.pos = pos;
}

int Clamp(const UpDownState& s, int pos)
{
    return std::clamp(pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
}

void Attach(HWND hwnd, UpDownState& s, HWND buddy)
{
    s.buddy = buddy;
    DWORD style = Style(hwnd);
    if (!buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    // The arrows take their place inside the buddy's right (or left) edge.
    RECT b, self;
    VmxGetChildRect(buddy, &b);
    VmxGetChildRect(hwnd, &self);
    int width = self.right - self.left;
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(hwnd, b.right - width, b.top, width, b.bottom - b.top, TRUE);
        MoveWindow(buddy, b.left, b.top, b.right - b.left - width, b.bottom - b.top, TRUE);
    } else {
        MoveWindow(hwnd, b.left, b.top, width, b.bottom - b.top, TRUE);
        MoveWindow(buddy, b.left + width, b.top, b.right - b.left - width, b.bottom - b.top, TRUE);
    }
}

// One step toward the upper end of the range (up) or the lower end (down).
void Step(HWND hwnd, UpDownState& s, bool up)
{
    ReadBuddy(hwnd, s);
    int delta = (up == (s.upper >= s.lower)) ? 1 : -1;
    NMUPDOWN nm{{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), UDN_DELTAPOS}, s.pos, delta};
    HWND parent = GetParent(hwnd);
    if (SendMessageW(parent, WM_NOTIFY, WPARAM(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm)))
        return; // the parent refused the change
    int next = s.pos + nm.iDelta;
    int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
    if (next < low || next > high)
        next = (Style(hwnd) & UDS_WRAP) ? (next < low ? high : low) : Clamp(s, next);
    if (next != s.pos) {
        s.pos = next;
        WriteBuddy(hwnd, s);
    }
    SendMessageW(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.pos), reinterpret_cast<LPARAM>(hwnd));
}

} // namespace

LRESULT VmxUpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UpDownState& s = VmxWindowState<UpDownState>(hwnd);
    switch (message) {
    case WM_CREATE:
        if (Style(hwnd) & UDS_AUTOBUDDY) {
            // The buddy is the window created just before this one.
            std::vector<HWND> siblings = VmxChildren(GetParent(hwnd));
            auto it = std::find(siblings.begin(), siblings.end(), hwnd);
            if (it != siblings.begin() && it != siblings.end())
                Attach(hwnd, s, *(it - 1));
        }
        return 0;
    case UDM_SETRANGE32:
        s.lower = int(wParam);
        s.upper = int(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = s.lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = s.upper;
        return 0;
    case UDM_SETPOS32: {
        int old = s.pos;
        s.pos = Clamp(s, int(lParam));
        WriteBuddy(hwnd, s);
        return old;
    }
    case UDM_GETPOS32: {
        int pos = 0;
        bool ok = !s.buddy || !(Style(hwnd) & UDS_SETBUDDYINT) || ParsePos(VmxWindowText(s.buddy), pos);
        if (ok && s.buddy && (Style(hwnd) & UDS_SETBUDDYINT))
            s.pos = pos;
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = !ok;
        return s.pos;
    }
    case UDM_SETBUDDY: {
        HWND old = s.buddy;
        Attach(hwnd, s, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(s.buddy);
    case WM_PAINT: VmxPaintUpDown(hwnd); return 0;
    case WM_LBUTTONDOWN: {
        // The upper half of the control is the up arrow.
        RECT r;
        GetClientRect(hwnd, &r);
        Step(hwnd, s, int(HIWORD(lParam)) < (r.bottom - r.top) / 2);
        return 0;
    }
    case WM_LBUTTONUP:
        SendMessageW(GetParent(hwnd), WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, s.pos), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            Step(hwnd, s, wParam == VK_UP);
            SendMessageW(GetParent(hwnd), WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, s.pos), reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
