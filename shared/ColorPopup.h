// CColorPopup: the drop-down window of a colour button: 140 named colours in 14 columns with a
// tooltip per colour and a "More Colors..." box under them that opens the colour dialog. It
// holds the mouse capture while open, reports the hot cell and the end to its button, and
// deletes itself when its window is destroyed: create it with new and never delete it.
#pragma once
#include "gdi/Dc.h"
#include "gdi/Palette.h"
#include "ui/ToolTip.h"

class CColorPicker;

// How the cells follow the screen's dots per inch: the integer part of dpi / 96 x 18 with the
// edge width as margin, or every length scaled by ScaleForDpi.
enum class ColorCellRule { Truncated, Scaled };

struct ColorTableEntry {
    COLORREF crColour;
    const char16_t* szName;
};

class CColorPopup : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    CColorPopup(POINT p, COLORREF crColor, CColorPicker* pParent, const char16_t* customText,
                ColorCellRule rule = ColorCellRule::Truncated);
    ~CColorPopup() override;

    BOOL Create(POINT p, COLORREF crColor, CColorPicker* pParent, const char16_t* customText);
    BOOL PreTranslateMessage(MSG* msg) override;

    static const ColorTableEntry s_colorTable[140];
    // Popups alive now (each deletes itself when its window goes).
    static int LiveCount();

    // Layout, for those who aim at a cell (a person, a test).
    int GetRow(int index) const;
    int GetColumn(int index) const;
    int GetIndex(int row, int column) const;
    BOOL GetCellRect(int index, RECT* rect) const;
    int BoxSize() const { return m_nBoxSize; }
    int Margin() const { return m_nMargin; }
    int CurrentSel() const { return m_nCurrentSel; }
    int ChosenSel() const { return m_nChosenSel; }
    HWND ToolTipWindow() const { return m_tooltip.m_hWnd; }

protected:
    LRESULT OnNcDestroy(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    void OnPaint();
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnKeyDown(WPARAM, LPARAM);
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM, LPARAM);
    LRESULT OnKillFocus(WPARAM, LPARAM);
    LRESULT OnActivateApp(WPARAM, LPARAM);

private:
    void Initialise();
    void SetWindowSize();
    void CreateToolTips();
    void FindCellFromColour(COLORREF crColor);
    void ChangeSelection(int nIndex);
    void EndSelection(UINT nMessage);
    void DrawCell(CDC* pDC, int nIndex);
    void CancelOutside();
    int Scale(int n) const;

    int m_nNumColors = 0;
    int m_nNumColumns = 0;
    int m_nNumRows = 0;
    int m_nBoxSize = 0;
    int m_nMargin = 0;
    int m_nCurrentSel = -1;
    int m_nChosenSel = -1;
    CString m_strCustomText;
    RECT m_rectCustomText{};
    RECT m_rectWindow{};
    CFont m_font;
    CPalette m_palette;
    COLORREF m_crInitialColor = 0;
    COLORREF m_crColor = 0;
    CToolTipCtrl m_tooltip;
    CColorPicker* m_pParent = nullptr;
    BOOL m_bChildWindowVisible = FALSE;
    ColorCellRule m_rule;
    int m_nLogPixelsX = 96;
};
