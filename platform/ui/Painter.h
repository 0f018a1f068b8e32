// Painting a window's client area: BeginPaint's DC with the dialog font, a transparent
// background and the text colour of the window's state (grey when disabled), put back as it was
// when the painter ends; and the solid fills, frames, texts and arrows the controls draw with.
#pragma once
#include "gdi/Dc.h"
#include "ui/Paint.h"

// Fills or frames a rectangle in one colour (a brush made for the call).
VMX_EXPORT void VmxFillSolid(HDC dc, const RECT& rect, COLORREF color);
VMX_EXPORT void VmxFrameSolid(HDC dc, const RECT& rect, COLORREF color);

class VMX_EXPORT VmxPainter {
public:
    explicit VmxPainter(HWND hwnd);
    ~VmxPainter();
    VmxPainter(const VmxPainter&) = delete;
    VmxPainter& operator=(const VmxPainter&) = delete;

    // False when nobody paints the window now; the painter then draws nothing.
    explicit operator bool() const { return m_dc != nullptr; }
    HDC dc() const { return m_dc; }
    const RECT& client() const { return m_client; }
    // The dialog font the painter selected.
    HFONT font() const { return m_guiFont; }

    void Fill(const RECT& r, COLORREF color) { VmxFillSolid(m_dc, r, color); }
    void Frame(const RECT& r, COLORREF color) { VmxFrameSolid(m_dc, r, color); }
    void Text(const CString& text, RECT r, UINT format) { DrawTextW(m_dc, text, -1, &r, format); }
    // A small solid triangle pointing down (or up), centred in the rectangle, in the colour of
    // the window's text; grey when the arrow itself is disabled.
    void Arrow(const RECT& r, bool down, bool enabled = true);
    // The check mark of a checked box whose 13 x 13 frame has its top-left corner at (left,
    // top): a short stroke down to the right, then a long one up to the right, 3 pixels thick.
    void CheckMark(int left, int top, COLORREF color);

private:
    HWND m_hwnd;
    HDC m_dc = nullptr;
    PAINTSTRUCT m_ps{};
    RECT m_client{};
    HFONT m_guiFont = nullptr;
    HGDIOBJ m_font = nullptr;
    int m_bkMode = 0;
    COLORREF m_textColor = 0;
};
