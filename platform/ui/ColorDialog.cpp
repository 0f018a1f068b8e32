// The colour dialog and its template.
#include "ui/ColorDialog.h"

#include "ui/DataExchange.h"

#include <algorithm>

namespace {

// The edit ids 706 to 708 must match COLOR_RED, COLOR_GREEN and COLOR_BLUE, by which
// DoDataExchange finds the boxes.
const char kTemplate[] = R"(DIALOG 10
CAPTION "Color"
SIZE 160 76
STYLE DS_SETFONT|DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
FONT 8 "MS Shell Dlg"
CONTROL "&Red:" 726 "Static" SS_LEFT|WS_CHILD|WS_VISIBLE 8 10 40 8
CONTROL "" 706 "Edit" ES_LEFT|ES_AUTOHSCROLL|WS_CHILD|WS_VISIBLE|WS_BORDER|WS_TABSTOP 50 8 30 12
CONTROL "&Green:" 727 "Static" SS_LEFT|WS_CHILD|WS_VISIBLE 8 26 40 8
CONTROL "" 707 "Edit" ES_LEFT|ES_AUTOHSCROLL|WS_CHILD|WS_VISIBLE|WS_BORDER|WS_TABSTOP 50 24 30 12
CONTROL "Bl&ue:" 728 "Static" SS_LEFT|WS_CHILD|WS_VISIBLE 8 42 40 8
CONTROL "" 708 "Edit" ES_LEFT|ES_AUTOHSCROLL|WS_CHILD|WS_VISIBLE|WS_BORDER|WS_TABSTOP 50 40 30 12
CONTROL "OK" 1 "Button" BS_DEFPUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP 50 58 50 14
CONTROL "Cancel" 2 "Button" BS_PUSHBUTTON|WS_CHILD|WS_VISIBLE|WS_TABSTOP 104 58 50 14
)";

} // namespace

// The base gets template id 0 because the template is parsed from kTemplate here and handed over
// with VmxSetTemplate.
CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CDialog(UINT(0), parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = parent ? parent->m_hWnd : nullptr;
    // Drops the top byte, so 0xFF102030 is kept as 0x102030.
    m_cc.rgbResult = initial & 0xFFFFFF;
    m_cc.Flags = flags | CC_RGBINIT;
    VmxDialogTemplate t;
    std::string error;
    if (VmxParseDialogTemplate(kTemplate, t, error))
        VmxSetTemplate(t);
}

BOOL CColorDialog::OnInitDialog()
{
    // The members are set before the base call, which moves them into the boxes through
    // DoDataExchange.
    m_red = GetRValue(m_cc.rgbResult);
    m_green = GetGValue(m_cc.rgbResult);
    m_blue = GetBValue(m_cc.rgbResult);
    return CDialog::OnInitDialog();
}

void CColorDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, COLOR_RED, m_red);
    DDX_Text(dx, COLOR_GREEN, m_green);
    DDX_Text(dx, COLOR_BLUE, m_blue);
}

void CColorDialog::OnOK()
{
    // A failed exchange returns before rgbResult is written, so the earlier colour stays.
    if (!UpdateData(TRUE))
        return;
    // 300 becomes 255 and -5 becomes 0; RGB alone would keep the low byte and turn 300 into 44.
    auto cut = [](int v) { return std::clamp(v, 0, 255); };
    m_cc.rgbResult = RGB(cut(m_red), cut(m_green), cut(m_blue));
    EndDialog(IDOK);
}
