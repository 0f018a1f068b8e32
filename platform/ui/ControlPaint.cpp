// The look of the standard controls: flat faces in the system's colours, the dialog font, grey
// text when disabled. Each draws into the DC BeginPaint gives it, in client coordinates.
#include "ui/Controls.h"
#include "ui/OwnerDraw.h"
#include "ui/Paint.h"
#include "ui/Painter.h"
#include "ui/SystemMetrics.h"

namespace {

const COLORREF kBorder = RGB(122, 122, 122);
const COLORREF kLight = RGB(220, 220, 220);

DWORD Style(HWND hwnd)
{
    return DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE));
}

} // namespace

void VmxPaintDialog(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (p)
        p.Fill(p.client(), GetSysColor(COLOR_BTNFACE));
}

void VmxPaintStatic(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    p.Fill(p.client(), GetSysColor(COLOR_BTNFACE));
    DWORD align = Style(hwnd) & 0x3;
    UINT format = DT_TOP | (align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT);
    p.Text(VmxStoredText(hwnd), p.client(), format);
}

void VmxPaintButton(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    RECT r = p.client();
    CString text = VmxStoredText(hwnd);
    DWORD kind = Style(hwnd) & BS_TYPEMASK;
    // A group box draws only its frame and label: what lies inside it shows through.
    if (kind == BS_GROUPBOX) {
        SIZE extent{};
        GetTextExtentPoint32W(p.dc(), text, text.GetLength(), &extent);
        int middle = extent.cy / 2;
        p.Frame({r.left, r.top + middle, r.right, r.bottom}, kLight);
        RECT label{r.left + 6, r.top, r.left + 10 + extent.cx, r.top + extent.cy};
        p.Fill(label, GetSysColor(COLOR_BTNFACE));
        p.Text(text, {label.left + 2, label.top, label.right, label.bottom}, DT_LEFT | DT_TOP | DT_SINGLELINE);
        return;
    }
    p.Fill(r, GetSysColor(COLOR_BTNFACE));
    if (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX) {
        int top = (r.bottom - 13) / 2;
        RECT box{0, top, 13, top + 13};
        p.Fill(box, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
        p.Frame(box, kBorder);
        if (SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            p.CheckMark(0, top, GetSysColor(COLOR_WINDOWTEXT));
        p.Text(text, {r.left + 17, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    bool isDefault = kind == BS_DEFPUSHBUTTON;
    p.Fill(r, RGB(225, 225, 225));
    p.Frame(r, isDefault && IsWindowEnabled(hwnd) ? GetSysColor(COLOR_HIGHLIGHT) : RGB(173, 173, 173));
    p.Text(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void VmxPaintEdit(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    RECT r = p.client();
    p.Fill(r, GetSysColor(IsWindowEnabled(hwnd) && !(Style(hwnd) & ES_READONLY) ? COLOR_WINDOW : COLOR_BTNFACE));
    p.Frame(r, kBorder);
    RECT inside{r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
    bool multiLine = Style(hwnd) & ES_MULTILINE;
    p.Text(VmxEditShownText(hwnd), inside, DT_LEFT | DT_NOPREFIX | (multiLine ? DT_TOP : DT_VCENTER | DT_SINGLELINE));
}

void VmxPaintComboBox(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    RECT box = p.client();
    p.Fill(box, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
    p.Frame(box, kBorder);
    p.Arrow({box.right - 17, box.top, box.right - 1, box.bottom}, true);
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
        p.Text(VmxWindowText(hwnd), {box.left + 4, box.top, box.right - 18, box.bottom},
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        return;
    }
    // An owner-drawn list has its parent draw the selection field: the selected item (-1 for
    // none), highlighted while the box has the focus.
    UINT state = ODS_COMBOBOXEDIT;
    if (GetFocus() == hwnd)
        state |= ODS_SELECTED | ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    VmxComboDrawItem(hwnd, p.dc(), int(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)), state,
                     {box.left + 2, box.top + 2, box.right - 18, box.bottom - 2});
}

void VmxPaintUpDown(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    RECT r = p.client();
    // Both halves meet at this row; with an odd height the lower one is a pixel taller, as 21
    // splits into 10 and 11.
    int middle = (r.top + r.bottom) / 2;
    RECT up{r.left, r.top, r.right, middle}, down{r.left, middle, r.right, r.bottom};
    for (const RECT& half : {up, down}) {
        p.Fill(half, RGB(225, 225, 225));
        p.Frame(half, RGB(173, 173, 173));
    }
    p.Arrow(up, false);
    p.Arrow(down, true);
}

void VmxPaintTabControl(HWND hwnd)
{
    VmxPainter p(hwnd);
    if (!p)
        return;
    RECT r = p.client();
    p.Fill(r, GetSysColor(COLOR_BTNFACE));
    const int tabHeight = 21;
    p.Fill({r.left, r.top + tabHeight, r.right, r.bottom}, GetSysColor(COLOR_WINDOW));
    p.Frame({r.left, r.top + tabHeight - 1, r.right, r.bottom}, kLight);
    int count = int(SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0));
    int selected = int(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
    int x = r.left + 2;
    for (int i = 0; i < count; ++i) {
        WCHAR text[128] = {};
        TCITEMW item{TCIF_TEXT, 0, 0, text, 128, -1, 0};
        SendMessageW(hwnd, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        SIZE extent{};
        GetTextExtentPoint32W(p.dc(), text, int(CString(text).GetLength()), &extent);
        RECT tab{x, r.top + (i == selected ? 0 : 2), x + extent.cx + 12, r.top + tabHeight + (i == selected ? 1 : 0)};
        p.Fill(tab, GetSysColor(i == selected ? COLOR_WINDOW : COLOR_BTNFACE));
        p.Frame(tab, kLight);
        if (i == selected)
            p.Fill({tab.left + 1, tab.bottom - 2, tab.right - 1, tab.bottom}, GetSysColor(COLOR_WINDOW));
        p.Text(text, tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        x = tab.right;
    }
}
