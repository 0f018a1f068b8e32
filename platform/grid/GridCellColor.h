// CExtGridCellColor: the colour cell. It shows a swatch of its colour and the colour as text in
// one of two modes (decimal red, green and blue components, or "#RRGGBB"), takes a colour typed
// in the same form, and, when it has a custom-colour button text, drops a list with that button,
// which opens the colour dialog on the cell's colour.
#pragma once
#include "grid/GridCell.h"

// The swatch the cell paints at the left of its text, centred in the row's height.
#define VMX_PGRID_SWATCH_WIDTH 20
#define VMX_PGRID_SWATCH_HEIGHT 10

class VMX_EXPORT CExtGridCellColor : public CExtGridCell {
    DECLARE_SERIAL(CExtGridCellColor)
public:
    enum TextMode : int { eTextHex = 0, eTextRGB = 1 };

    CExtGridCellColor() = default;
    ~CExtGridCellColor() override;

    COLORREF ColorGet() const { return m_color; }
    void ColorSet(COLORREF color) { m_color = color & 0x00FFFFFFu; }
    TextMode TextModeGet() const { return m_mode; }
    void TextModeSet(TextMode mode) { m_mode = mode; }
    const CString& CustomColorButtonTextGet() const { return m_strCustomButton; }
    void CustomColorButtonTextSet(const CString& text) { m_strCustomButton = text; }

    // "255, 128, 0" in the components mode, "#FF8000" in the hex mode.
    CString TextGet() const override;
    // Takes the form of the cell's mode: three decimal components 0..255 separated by commas
    // (blanks allowed), or "#" and six hex digits. Anything else is refused.
    bool TextApply(const CString& text) override;
    bool HasTextEditor() const override { return true; }

    bool HasDropDownList() const override { return !m_strCustomButton.IsEmpty(); }
    // The custom-colour button, the list's one entry.
    std::vector<CString> DropDownEntries() const override;
    // Entry 0 opens the colour dialog; true when the person chose a colour there with OK.
    bool DropDownChoose(int index, CWnd* owner) override;
    // The swatch (a framed box of the colour at the left), then the text beside it.
    void OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const override;
    int PaintedTextIndent() const override { return VMX_PGRID_SWATCH_WIDTH + 4; }

    // From another colour cell its colour, mode and button text; from any other cell they stay.
    void Assign(const CExtGridCell& other) override;
    // The style, the colour (32 bits), the mode (32-bit int), the button text.
    void Serialize(CArchive& ar) override;

private:
    COLORREF m_color = 0;
    TextMode m_mode = eTextHex;
    CString m_strCustomButton;
};
