#include "ui/Painter.h"

#include "ui/SystemMetrics.h"
#include "ui/Window.h"

void VmxFillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void VmxFrameSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

VmxPainter::VmxPainter(HWND hwnd) : m_hwnd(hwnd)
{
    m_dc = BeginPaint(hwnd, &m_ps);
    GetClientRect(hwnd, &m_client);
    if (!m_dc)
        return;
    m_guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    m_font = SelectObject(m_dc, m_guiFont);
    m_bkMode = SetBkMode(m_dc, TRANSPARENT);
    m_textColor = SetTextColor(m_dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

VmxPainter::~VmxPainter()
{
    if (m_dc) {
        SetTextColor(m_dc, m_textColor);
        SetBkMode(m_dc, m_bkMode);
        SelectObject(m_dc, m_font);
    }
    EndPaint(m_hwnd, &m_ps);
}

void VmxPainter::Arrow(const RECT& r, bool down, bool enabled)
{
    COLORREF color = GetSysColor(enabled && IsWindowEnabled(m_hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        int y = down ? cy - 2 + i : cy + 1 - i;
        Fill({cx - 3 + i, y, cx + 4 - i, y + 1}, color);
    }
}

void VmxPainter::CheckMark(int left, int top, COLORREF color)
{
    for (int i = 0; i < 3; ++i)
        Fill({left + 3 + i, top + 5 + i, left + 4 + i, top + 8 + i}, color);
    for (int i = 0; i < 5; ++i)
        Fill({left + 6 + i, top + 6 - i, left + 7 + i, top + 9 - i}, color);
}
