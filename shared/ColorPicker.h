// CColorPicker: the colour button of the settings pages, an owner-drawn push button showing the
// colour as a swatch beside a drop arrow. A click opens the colour popup below it; the button
// keeps the accepted colour and relays the popup's messages to its parent with its control id.
#pragma once
#include "ColorPickerTheme.h"
#include "ColorPopup.h"
#include "ui/Controls.h"
#include "ui/DataExchange.h"

#define WM_COLORPICK_SELCHANGE (WM_USER + 1001)
#define WM_COLORPICK_DROPDOWN (WM_USER + 1002)
#define WM_COLORPICK_CLOSEUP (WM_USER + 1003)
#define WM_COLORPICK_SELENDOK (WM_USER + 1004)
#define WM_COLORPICK_SELENDCANCEL (WM_USER + 1005)

// No colour: drawn as the button face.
#define CLR_NONE_PICKED 0xFF000000

// What differs between the plug-ins: the popup's cell rule and how the theme is reached.
struct ColorPickerStyle {
    ColorCellRule cells = ColorCellRule::Truncated;
    ColorPickerThemeKind theme = ColorPickerThemeKind::GridKit;
};

class CColorPicker : public CButton {
    DECLARE_DYNCREATE(CColorPicker)
    DECLARE_MESSAGE_MAP()
public:
    CColorPicker() : CColorPicker(ColorPickerStyle()) {}
    explicit CColorPicker(const ColorPickerStyle& style);
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF crColor);
    const RECT& ArrowRect() const { return m_rectArrow; }
    BOOL IsPopupActive() const { return m_bPopupActive; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnClicked();
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);

private:
    void SetWindowSize();
    // Sends a message to the parent with this button's id, when there is a parent.
    void Relay(UINT message, COLORREF crColor);

    std::unique_ptr<ColorPickerTheme> m_theme;
    BOOL m_bPopupActive = FALSE;
    COLORREF m_crColor;
    RECT m_rectArrow{};
    CString m_strCustomText;
    ColorCellRule m_cells;
};

void DDX_ColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColour);
