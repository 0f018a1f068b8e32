// Device contexts: the screen DC and memory DCs that draw into the bitmap selected in them, with
// GDI's integer rules (right and bottom edges excluded, inside-frame pens), clip rectangles,
// text through FreeType, blits, and CDC, the class library's wrapper. Coordinates are device
// pixels (MM_TEXT, no viewport origin).
//
// REQUIRES: the host sets the screen resolution (VmxSetScreenDpi) before it creates objects that
// read it; every DC and GDI object is used on one thread at a time.
#pragma once
#include "core/CString.h"
#include "gdi/Bitmap.h"
#include "gdi/CallRecord.h"
#include "gdi/Font.h"
#include "gdi/GdiObject.h"
#include "gdi/ImageList.h"
#include "gdi/MulDiv.h"
#include "gdi/Pen.h"

// GetDeviceCaps indices.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define RASTERCAPS 38
#define RC_PALETTE 0x0100

#define TRANSPARENT 1
#define OPAQUE 2

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

#define SRCCOPY 0x00CC0020

// DrawText flags.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000

// Image-list drawing styles.
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001

#define CLR_INVALID 0xFFFFFFFF

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// Process settings and live counts.
// The screen's resolution in dots per inch, both axes (default 96 x 96); also the stock
// DEFAULT_GUI_FONT's height (8 points at the vertical resolution).
void VmxSetScreenDpi(int dpiX, int dpiY);
// Device contexts that exist (screen DCs got and not released, memory DCs not deleted).
int VmxLiveDcCount();
// Live GDI objects, stock objects not counted.
int VmxLiveGdiObjectCount();
// Makes the font files of a folder (or one file) known to font matching as application fonts,
// so a LOGFONT face finds them by family name. FALSE when fontconfig takes none.
BOOL VmxAddApplicationFonts(const char* path);

// The call record of a DC: off until started; starting clears it.
void VmxStartCallRecord(HDC dc);
const vmx::gdi::CallRecord* VmxGetCallRecord(HDC dc);

// Device contexts.
// The screen's DC for a null window; a window's DC comes from the window manager's hooks.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// How the window manager (platform/ui) hands out and takes back the DC of a window's surface.
struct VmxWindowDcHooks {
    HDC (*get)(HWND) = nullptr;
    int (*release)(HWND, HDC) = nullptr;
};
void VmxSetWindowDcHooks(const VmxWindowDcHooks& hooks);
HDC CreateCompatibleDC(HDC dc); // a memory DC on a 1 x 1 stock bitmap; dc null: the screen
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height); // 32-bit, black

// Selecting: the previous object of the same kind, null when refused (a bitmap into the screen
// DC, a bitmap already selected elsewhere). A region is copied as the clip (result: its type).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// A copy of the region becomes the clip; null removes the clip. The region's type, or ERROR.
int SelectClipRgn(HDC dc, HRGN region);
// The clip's box, or the surface's bounds without a clip; the region type.
int GetClipBox(HDC dc, RECT* box);
// Whether any part of the rectangle lies inside the clip (the surface without a clip).
BOOL RectVisible(HDC dc, const RECT* rect);
// 1 and the clip copied into region when the DC has one, 0 when it has none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Shapes. Rectangle and RoundRect outline with the pen and fill with the brush; the box excludes
// its right and bottom edges. An inside-frame pen of width n stays inside the box.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Corners are quarter ellipses of width x height (clamped to the box), by pixel centres.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// ETO_OPAQUE with a rectangle and no text: fills it with the background colour (ordered first).
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);

// Text in the selected font (whole-pixel advances, no kerning).
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// count -1: up to the terminator. The text's height (with DT_VCENTER or DT_BOTTOM, the offset
// from the rectangle's top to the text's bottom); 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);

// Blits. Only SRCCOPY; the source is clipped to its surface, the destination to the clip.
BOOL BitBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop);
// COLORONCOLOR takes the nearest pixel, HALFTONE averages the source area under each target
// pixel, BLACKONWHITE and WHITEONBLACK AND and OR the pixels a shrink drops. Positive sizes only.
BOOL StretchBlt(HDC dc, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy, DWORD rop);
// Draws image i at (x, y): pixels the mask marks transparent are left as they are (both styles:
// the list's background colour is none).
BOOL ImageList_Draw(HIMAGELIST list, int i, HDC dc, int x, int y, UINT style);

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y)
    {
        cx = x;
        cy = y;
    }
    CSize(const SIZE& s) : SIZE(s) {}
};

// The class library's device-context wrapper. It owns m_hDC only when it made it
// (CreateCompatibleDC); an attached DC is the caller's.
class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // A wrapper of the DC that lives until the DC goes; null for null.
    static CDC* FromHandle(HDC dc);

    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    // Any GDI object (what SelectStockObject returned, say); the previous one of its kind.
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? (HRGN)*region : nullptr); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }

    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL RoundRect(LPCRECT r, POINT corner)
    {
        return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    void FillRect(LPCRECT r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? (HBRUSH)*brush : nullptr); }
    void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? (HBRUSH)*brush : nullptr); }
    // Fills with the colour through the background colour, which stays set (as the class
    // library does).
    void FillSolidRect(LPCRECT r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // One-pixel edges: top and left in the first colour, right and bottom in the second.
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

    CSize GetTextExtent(const CString& text) const;
    CSize GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    BOOL TextOut(int x, int y, const CString& text);

    BOOL BitBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, cx, cy, source ? source->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* source, int sx, int sy, int scx, int scy, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, cx, cy, source ? source->m_hDC : nullptr, sx, sy, scx, scy, rop);
    }

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
};

// A window's DC (the screen's for null) for the life of the wrapper (GetDC / ReleaseDC).
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND window);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
