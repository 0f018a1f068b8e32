// The "tooltips_class32" window class.
#include "ui/ToolTip.h"

#include "ui/Mouse.h"
#include "ui/SystemMetrics.h"
#include "ui/WindowPaint.h"

namespace {

struct Tool {
    HWND hwnd;
    UINT_PTR id;
    RECT rect;
    CString text;
};

struct TipState : VmxControlState {
    std::vector<Tool> tools;
    bool active = true;
    int shown = -1;
};

[[maybe_unused]] const bool registered = [] {
    VmxRegisterClass(u"tooltips_class32", VmxToolTipProc);
    VmxSetClassBackground(u"tooltips_class32", COLOR_INFOBK);
    return true;
}();

void Show(HWND tip, TipState& s, int tool, POINT screen)
{
    if (tool == s.shown)
        return;
    s.shown = tool;
    if (tool < 0) {
        ShowWindow(tip, SW_HIDE);
        return;
    }
    HDC dc = GetDC(tip);
    SIZE size{};
    const CString& text = s.tools[size_t(tool)].text;
    GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    ReleaseDC(tip, dc);
    // Below and right of the pointer, as the system places it.
    MoveWindow(tip, screen.x + 2, screen.y + 20, size.cx + 8, size.cy + 4, TRUE);
    SetWindowTextW(tip, text.GetString());
    InvalidateRect(tip, nullptr, TRUE);
    ShowWindow(tip, SW_SHOW);
}

} // namespace

LRESULT VmxToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TipState& s = VmxWindowState<TipState>(hwnd);
    switch (message) {
    case TTM_ADDTOOLW: {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (!info || !IsWindow(info->hwnd))
            return FALSE;
        s.tools.push_back({info->hwnd, info->uId, info->rect, info->lpszText ? info->lpszText : u""});
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return LRESULT(s.tools.size());
    case TTM_ACTIVATE:
        s.active = wParam != 0;
        if (!s.active)
            Show(hwnd, s, -1, {});
        return 0;
    case TTM_RELAYEVENT: {
        auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (!msg || !s.active)
            return 0;
        if (msg->message != WM_MOUSEMOVE) {
            if (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP)
                Show(hwnd, s, -1, {});
            return 0;
        }
        POINT p{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        int found = -1;
        for (size_t i = 0; i < s.tools.size() && found < 0; ++i) {
            const Tool& t = s.tools[i];
            if (t.hwnd == msg->hwnd && p.x >= t.rect.left && p.x < t.rect.right && p.y >= t.rect.top &&
                p.y < t.rect.bottom)
                found = int(i);
        }
        POINT screen = p;
        ClientToScreen(msg->hwnd, &screen);
        Show(hwnd, s, found, screen);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{};
        GetClientRect(hwnd, &r);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        CString text = VmxStoredText(hwnd);
        DrawTextW(dc, text.GetString(), text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

CString VmxToolTipShownText(HWND tooltip)
{
    if (!IsWindow(tooltip) || !IsWindowVisible(tooltip))
        return CString();
    return VmxStoredText(tooltip);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    RECT r{0, 0, 0, 0};
    return CreateEx(0, u"tooltips_class32", u"", WS_POPUP | style, r, parent, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!wnd)
        return FALSE;
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = wnd->m_hWnd;
    info.uId = id;
    if (rect)
        info.rect = *rect;
    info.lpszText = const_cast<LPWSTR>(text);
    return BOOL(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}
