// The CAPTCHA page: its exchange, the visibility of its groups and the live sample.
#include "CaptchaPage.h"

#include "CaptchaSample.h"
#include "PageNotify.h"
#include "ui/DataExchange.h"
#include "ui/Mouse.h"
#include "ui/WindowPaint.h"

IMPLEMENT_DYNCREATE(CCaptchaPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCaptchaPage, CPropertyPage)
ON_CBN_SELCHANGE(813, OnSelchangeFont)
ON_WM_PAINT()
ON_EN_CHANGE(163, OnChange)
ON_MESSAGE(WM_COLORPICK_SELENDOK, OnSelchangeBackground)
ON_CBN_SELCHANGE(165, OnSelchangeFontSize)
ON_BN_CLICKED(883, OnRandomBackground)
ON_CBN_SELCHANGE(5032, OnSelchangeCaptcha)
ON_EN_CHANGE(160, OnChange)
ON_BN_CLICKED(760, OnChange)
END_MESSAGE_MAP()

namespace {

const int kFontSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                          22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};
// Shown for type 2 only, while the key controls below are shown for types 3 and 4; for other types
// both groups are hidden.
const int kAdvancedControls[] = {163, 160, 813, 165, 814, 883, 760, 5035, 5018, 5037, 5038, 5039, 5040, 189, 161};
const int kKeyControls[] = {162, 164, 5036, 5041, 5042};
constexpr int kPreviewFrame = 286;

} // namespace

CCaptchaPage::CCaptchaPage() : CPropertyPage(IDD) {}

CCaptchaPage::~CCaptchaPage()
{
    // The page owns the cached sample; it may still be null here, which delete accepts.
    delete m_pPreviewBitmap;
}

BOOL CCaptchaPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return SettingsPageNotify(*this, wParam, lParam, result);
}

void CCaptchaPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, 5032, m_nCaptchaType);
    DDX_Text(dx, 164, m_strCaptchaSecretKey);
    DDX_Text(dx, 162, m_strCaptchaSiteKey);
    DDX_Control(dx, 165, m_comboFontSize);
    DDX_Control(dx, 813, m_comboFont);
    DDX_Control(dx, 814, m_btnBackground);
    DDX_Control(dx, 161, m_spinHeight);
    DDX_Control(dx, 189, m_spinWidth);
    DDX_Text(dx, 163, m_nCaptchaWidth);
    DDX_Text(dx, 160, m_nCaptchaHeight);
    DDX_Check(dx, 883, m_bCaptchaRandomBackground);
    DDX_Check(dx, 760, m_bCaptchaShadow);
    DDX_ColorPicker(dx, 814, m_crCaptchaBackground);
}

BOOL CCaptchaPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Set only after the base call has filled the controls, so that change notices raised during
    // that first fill do not read a half-filled page back into the members.
    m_bInitialised = 1;
    // Both searches start after item 0 and try it last.
    int font = m_comboFont.FindStringExact(0, m_strCaptchaFont);
    // The exact name is tried first, then an entry starting with Verdana, then item 0. Only the
    // selection falls back; m_strCaptchaFont keeps its value until the user picks a font.
    if (font == CB_ERR)
        font = m_comboFont.FindString(0, u"Verdana");
    m_comboFont.SetCurSel(font == CB_ERR ? 0 : font);
    FillFontSizeCombo(m_comboFontSize, m_nCaptchaFontSize);
    // These ranges match the upper limits in ReadAndCap; change them together.
    m_spinHeight.SetRange32(0, 100);
    m_spinWidth.SetRange32(0, 200);
    m_btnBackground.EnableWindow(m_bCaptchaRandomBackground == 0);
    ApplyVisibility();
    return TRUE;
}

void CCaptchaPage::FillFontSizeCombo(CComboBox& combo, int size)
{
    for (int value : kFontSizes) {
        CString text;
        text.Format(u"%d", value);
        int index = combo.AddString(text);
        // Uses the index AddString returned, so the selection is right wherever the combo placed
        // the item. A size outside the table, such as 17, selects nothing.
        if (value == size)
            combo.SetCurSel(index);
    }
}

void CCaptchaPage::ApplyVisibility()
{
    for (int id : kAdvancedControls)
        if (CWnd* c = GetDlgItem(id))
            c->ShowWindow(m_nCaptchaType == 2 ? SW_SHOW : SW_HIDE);
    for (int id : kKeyControls)
        if (CWnd* c = GetDlgItem(id))
            c->ShowWindow(m_nCaptchaType == 3 || m_nCaptchaType == 4 ? SW_SHOW : SW_HIDE);
}

void CCaptchaPage::OnPaint()
{
    // Constructed before any early return, because CPaintDC validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_nCaptchaType != 2)
        return;
    CWnd* frame = GetDlgItem(kPreviewFrame);
    if (!frame)
        return;
    RECT r{};
    frame->GetWindowRect(&r);
    POINT topLeft{r.left, r.top};
    // GetWindowRect gives screen coordinates, while the blit below needs the page's client
    // coordinates.
    ScreenToClient(m_hWnd, &topLeft);
    // The sample is built on the first paint that needs it and reused by later ones, until
    // UpdatePreview discards it.
    if (!m_pPreviewBitmap)
        m_pPreviewBitmap =
            CreateCaptchaBitmap(&dc, m_nCaptchaWidth, m_nCaptchaHeight, m_crCaptchaBackground, m_strCaptchaFont,
                                m_nCaptchaFontSize, m_bCaptchaShadow, m_bCaptchaRandomBackground);
    if (!m_pPreviewBitmap)
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(m_pPreviewBitmap);
    dc.BitBlt(topLeft.x, topLeft.y, m_nCaptchaWidth, m_nCaptchaHeight, &mem, 0, 0, SRCCOPY);
    // Puts the original bitmap back so the sample is no longer selected into a DC when
    // UpdatePreview or the destructor deletes it.
    mem.SelectObject(old);
}

void CCaptchaPage::UpdatePreview()
{
    CWnd* frame = m_hWnd ? GetDlgItem(kPreviewFrame) : nullptr;
    if (!frame)
        return;
    // Dropping the cached bitmap makes the next OnPaint build one from the current members, so
    // they must be updated before this method is called.
    delete m_pPreviewBitmap;
    m_pPreviewBitmap = nullptr;
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CCaptchaPage::ReadAndCap()
{
    UpdateData(TRUE);
    // Caps the members only, without writing back to the edit box: typing 250 gives a width of 200
    // while the box still reads 250.
    if (m_nCaptchaWidth > 200)
        m_nCaptchaWidth = 200;
    if (m_nCaptchaHeight > 100)
        m_nCaptchaHeight = 100;
    UpdatePreview();
}

void CCaptchaPage::OnChange()
{
    if (m_bInitialised)
        ReadAndCap();
}

void CCaptchaPage::OnRandomBackground()
{
    if (m_bInitialised)
        ReadAndCap();
    // Runs after ReadAndCap has refreshed the flag; the colour button is enabled only while the
    // random background is off.
    m_btnBackground.EnableWindow(m_bCaptchaRandomBackground == 0);
}

void CCaptchaPage::OnSelchangeCaptcha()
{
    // Reads the new type into m_nCaptchaType before ApplyVisibility tests it.
    UpdateData(TRUE);
    ApplyVisibility();
}

void CCaptchaPage::OnSelchangeFont()
{
    int index = m_comboFont.GetCurSel();
    // Without a selection there is no text to fetch, so the font and the sample stay unchanged.
    if (index < 0)
        return;
    m_comboFont.GetLBText(index, m_strCaptchaFont);
    UpdatePreview();
}

void CCaptchaPage::OnSelchangeFontSize()
{
    int index = m_comboFontSize.GetCurSel();
    if (index < 0)
        return;
    CString text;
    m_comboFontSize.GetLBText(index, text);
    VmxScanInt(text, m_nCaptchaFontSize);
    UpdatePreview();
}

LRESULT CCaptchaPage::OnSelchangeBackground(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the sending control's id and wParam the chosen colour; messages from other
    // pickers are ignored.
    if (lParam != 814)
        return 0;
    m_crCaptchaBackground = COLORREF(wParam);
    UpdatePreview();
    return 0;
}
