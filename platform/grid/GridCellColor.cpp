/*
 * Converts the cell's colour to text and back in the form its mode selects. TextApply trims what
 * was typed and hands it to the parser for that mode; a parser sets its output only after the
 * whole text has passed, so refused text leaves the colour as it was. Colours from the dialog and
 * the archive are cut to their low 24 bits before they are stored.
 */
#include "grid/GridCellColor.h"

#include "core/HexDigit.h"
#include "ui/ColorDialog.h"
#include "ui/Painter.h"

#include <algorithm>

IMPLEMENT_SERIAL(CExtGridCellColor, CExtGridCell, VERSIONABLE_SCHEMA | 1)

CExtGridCellColor::~CExtGridCellColor() = default;

CString CExtGridCellColor::TextGet() const
{
    CString text;
    if (m_mode == eTextRGB)
        text.Format(u"%d, %d, %d", int(GetRValue(m_color)), int(GetGValue(m_color)), int(GetBValue(m_color)));
    else
        text.Format(u"#%02X%02X%02X", int(GetRValue(m_color)), int(GetGValue(m_color)), int(GetBValue(m_color)));
    return text;
}

namespace {

// Reads number, comma, number, comma, number, with blanks allowed around each: "12 , 0,255"
// passes, while "1,2" fails on the missing comma and "1,2,3," on the rest after the third number.
bool ParseComponents(const std::u16string& s, COLORREF& color)
{
    int parts[3] = {0, 0, 0};
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        while (i < s.size() && s[i] == u' ')
            ++i;
        int value = 0, digits = 0;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++digits) {
            value = value * 10 + (s[i] - u'0');
            // Checked after each digit, so the value never gets past 2559 and a long run of digits
            // can't overflow.
            if (value > 255)
                return false;
        }
        if (digits == 0)
            return false;
        parts[k] = value;
        while (i < s.size() && s[i] == u' ')
            ++i;
        if (k < 2) {
            if (i >= s.size() || s[i] != u',')
                return false;
            ++i;
        }
    }
    if (i != s.size())
        return false;
    color = RGB(parts[0], parts[1], parts[2]);
    return true;
}

bool ParseHex(const std::u16string& s, COLORREF& color)
{
    if (s.size() != 7 || s[0] != u'#')
        return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = VmxHexDigit(s[size_t(k) + 1])) < 0)
            return false;
    // "#FF8000" gives the digits 15, 15, 8, 0, 0, 0 and so the components 255, 128, 0.
    color = RGB(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
    return true;
}

} // namespace

bool CExtGridCellColor::TextApply(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    COLORREF color = 0;
    bool ok = m_mode == eTextRGB ? ParseComponents(trimmed.str(), color) : ParseHex(trimmed.str(), color);
    if (ok)
        m_color = color;
    return ok;
}

std::vector<CString> CExtGridCellColor::DropDownEntries() const
{
    return {m_strCustomButton};
}

bool CExtGridCellColor::DropDownChoose(int index, CWnd* owner)
{
    // An empty button text means the cell has no list, as in HasDropDownList.
    if (index != 0 || m_strCustomButton.IsEmpty())
        return false;
    CColorDialog dialog(m_color, CC_RGBINIT | CC_FULLOPEN, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    m_color = dialog.GetColor() & 0x00FFFFFFu;
    return true;
}

void CExtGridCellColor::OnPaintText(HDC dc, const RECT& rect, HFONT font, UINT textFlags) const
{
    int height = std::min<int>(VMX_PGRID_SWATCH_HEIGHT, rect.bottom - rect.top);
    // Centres the swatch: a row 18 high puts it 4 below the top. A row lower than the swatch
    // squeezes it to the row's height.
    int top = rect.top + (rect.bottom - rect.top - height) / 2;
    RECT swatch{rect.left, top, std::min<LONG>(rect.right, rect.left + VMX_PGRID_SWATCH_WIDTH), top + height};
    VmxFillSolid(dc, swatch, m_color);
    VmxFrameSolid(dc, swatch, RGB(0, 0, 0));
    RECT text = rect;
    // Held at the right edge, so a narrow cell gives an empty text rectangle, not an inverted one.
    text.left = std::min<LONG>(rect.right, rect.left + PaintedTextIndent());
    CExtGridCell::OnPaintText(dc, text, font, textFlags);
}

void CExtGridCellColor::Assign(const CExtGridCell& other)
{
    CExtGridCell::Assign(other);
    if (auto* cell = dynamic_cast<const CExtGridCellColor*>(&other)) {
        m_color = cell->m_color;
        m_mode = cell->m_mode;
        m_strCustomButton = cell->m_strCustomButton;
    }
}

void CExtGridCellColor::Serialize(CArchive& ar)
{
    CExtGridCell::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_color) << int(m_mode) << m_strCustomButton;
        return;
    }
    DWORD color = 0;
    int mode = 0;
    CString button;
    // Read into locals and checked first, so an unknown mode throws before the colour, mode or
    // button text changes; the style has been read by then.
    ar >> color >> mode >> button;
    if (mode != eTextHex && mode != eTextRGB)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_color = color & 0x00FFFFFFu;
    m_mode = TextMode(mode);
    m_strCustomButton = button;
}
