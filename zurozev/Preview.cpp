// The design-time preview: a mock-up of the review page's post form in the style settings,
// drawn with GDI into the host's device context, and the three preview fonts it uses.
#include "VellumoExtension.h"

#include "CaptchaSample.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "gdi/Dc.h"

#include <algorithm>

namespace {

const UINT kLabelStyle = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
const UINT kTopStyle = DT_SINGLELINE | DT_END_ELLIPSIS;

void Move(RECT& r, int dy)
{
    r.top += dy;
    r.bottom += dy;
}

RECT Rect(LONG left, LONG top, LONG right, LONG bottom)
{
    return RECT{left, top, right, bottom};
}

// The post form inside W, in the order of the page: heading, name, title, rating, comment,
// CAPTCHA and the submit button.
class FormMockup {
public:
    FormMockup(CVellumoExtension& object, CDC& dc) : o(object), dc(dc) {}

    void Draw(RECT W)
    {
        CFont* oldFont = dc.SelectObject(&o.m_fontFormTitle);
        const COLORREF oldColor = dc.SetTextColor(o.m_styleFormTitle.m_crText);
        const int oldMode = dc.SetBkMode(TRANSPARENT);

        const int t = dc.GetTextExtent(CString(u"XyZ")).cy;
        dc.DrawText(o.m_strHeading, &W, kTopStyle);
        W.top += t + 10;
        RECT F = W;

        dc.SelectObject(&o.m_fontFormControls);
        const int c = dc.GetTextExtent(CString(u"XyZ")).cy;
        h = c + 2 * o.m_nPaddingY;
        int n = 6;
        if (!o.m_strTitleLabel.IsEmpty())
            n += 2;
        if (!o.m_strRatingLabel.IsEmpty())
            n += 2;
        F.bottom = F.top + n * h + int(float(h) * 1.3f);

        dc.SetTextColor(o.m_styleFormControls.m_crText);
        W.top += 2;
        W.left += 3;
        left = W.left;
        right = W.right;
        RECT B = Rect(W.left, W.top + 2, W.right - 2, W.top + h);

        Label(o.m_strNameLabel, B, kLabelStyle);
        Move(B, h);

        CPen pen(PS_INSIDEFRAME, 1, o.m_styleFormControls.m_crBorder);
        CBrush brush(o.m_styleFormControls.m_crBack);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        Box(B);
        Move(B, h);

        if (!o.m_strTitleLabel.IsEmpty()) {
            Label(o.m_strTitleLabel, B, kLabelStyle);
            Move(B, h);
            Box(B);
            Move(B, h);
        }
        if (!o.m_strRatingLabel.IsEmpty()) {
            Label(o.m_strRatingLabel, B, kLabelStyle);
            Move(B, h);
            if (!o.m_strIcon.IsEmpty())
                IconRow(B);
            Move(B, o.m_nIconSize);
        }

        B.bottom += 2 * h - 4;
        RECT comment = Rect(left, B.top + o.m_nPaddingY, right, B.bottom);
        dc.DrawText(o.m_strCommentLabel, &comment, kTopStyle);
        Move(B, h);
        Box(B);

        B.top = B.bottom + 2;
        B.bottom = F.bottom - 2;
        const int X = F.right - 2;
        Captcha(B, X);

        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        pen.DeleteObject();
        brush.DeleteObject();
        Move(B, o.m_nPaddingY);
        B.top += 1;
        B.bottom -= 1;

        const int w = dc.GetTextExtent(o.m_strSubmitText).cx;
        B.right = std::min<LONG>(B.left + w + 2 * o.m_nPaddingX, X);
        if (B.right > B.left) {
            dc.SelectObject(&o.m_fontButton);
            CPen buttonPen(PS_INSIDEFRAME, 1, o.m_styleButton.m_crBorder);
            CBrush buttonBrush(o.m_styleButton.m_crBack);
            CPen* keptPen = dc.SelectObject(&buttonPen);
            CBrush* keptBrush = dc.SelectObject(&buttonBrush);
            const COLORREF keptColor = dc.SetTextColor(o.m_styleButton.m_crText);
            const int keptMode = dc.SetBkMode(TRANSPARENT);
            Box(B);
            dc.DrawText(o.m_strSubmitText, &B, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
            dc.SetTextColor(keptColor);
            dc.SetBkMode(keptMode);
            dc.SelectObject(keptPen);
            dc.SelectObject(keptBrush);
        }

        dc.SelectObject(oldFont);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    }

private:
    // A label across the form's width at the height of B.
    void Label(const CString& text, const RECT& B, UINT style)
    {
        RECT L = Rect(left, B.top, right, B.bottom);
        dc.DrawText(text, &L, style);
    }

    void Box(const RECT& B)
    {
        const int d = 2 * o.m_nBorderRadius;
        dc.RoundRect(&B, POINT{d, d});
    }

    void IconRow(const RECT& B)
    {
        const COLORREF oldColor = dc.SetTextColor(o.m_crIconActive);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
        LOGFONTW lf{};
        vmx::gdi::SetFaceName(lf, o.GetFamilyName(o.m_strIconLibrary).GetString());
        lf.lfWeight = FW_NORMAL;
        lf.lfHeight = MulDiv(72 * o.m_nIconSize / dpi, dpi, 72);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* oldFont = dc.SelectObject(&font);

        CString glyph;
        if (IsFontAwesome(o.m_strIconLibrary))
            glyph = GetFontAwesomeGlyph(o.m_strIcon);
        else if (IsMaterialIcons(o.m_strIconLibrary))
            glyph = GetMaterialIconGlyph(o.m_strIcon);
        else
            glyph = o.GetIconFontGlyph(o.m_strIconLibrary, o.m_strIcon);

        const int s = o.m_nIconSize;
        for (int i = 0; i < 5; ++i) {
            if (i == 3)
                dc.SetTextColor(o.m_crIcon);
            RECT square = Rect(B.left + i * s, B.top, B.left + i * s + s, B.top + s);
            dc.DrawText(glyph, &square, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldFont);
        font.DeleteObject();
    }

    void Captcha(RECT& B, int X)
    {
        const int type = o.m_nCaptchaType;
        if (type < 1 || type > 4)
            return;
        if (type == 2 && !o.m_pCaptchaBitmap)
            o.m_pCaptchaBitmap = CreateCaptchaBitmap(&dc, o.m_nCaptchaWidth, o.m_nCaptchaHeight,
                                                     o.m_crCaptchaBackground, o.m_strCaptchaFont, o.m_nCaptchaFontSize,
                                                     o.m_bCaptchaShadow, o.m_bCaptchaRandomBackground);
        if (!o.m_strCaptchaLabel.IsEmpty()) {
            Label(o.m_strCaptchaLabel, B, type == 1 ? kTopStyle : kLabelStyle);
            Move(B, h);
        }
        if (type == 1) {
            RECT C = Rect(B.left, B.top + 2, std::min<LONG>(B.left + 48, X), B.bottom - 2);
            if (C.right > C.left) {
                const COLORREF border = o.m_styleFormControls.m_crBorder;
                dc.FillSolidRect(&C, o.m_styleFormControls.m_crBack);
                dc.Draw3dRect(&C, border, border);
                dc.DrawText(CString(u"2803"), &C, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
                C = Rect(C.left + 2, C.top + 2, C.right - 2, C.bottom - 2);
                dc.Draw3dRect(&C, border, border);
            }
            InputBox(B.left + 50, B.top + 2, std::min<LONG>(B.left + 98, X), B.bottom - 2);
            Move(B, B.bottom - B.top);
        } else if (type == 2) {
            const int width = o.m_nCaptchaWidth, height = o.m_nCaptchaHeight;
            const int V = std::min<LONG>(B.left + width, X) - B.left;
            if (V > 0 && o.m_pCaptchaBitmap) {
                CDC memory;
                memory.CreateCompatibleDC(&dc);
                CBitmap* old = memory.SelectObject(o.m_pCaptchaBitmap);
                dc.BitBlt(B.left, B.top + 2, std::min(width, V), height, &memory, 0, 0, SRCCOPY);
                memory.SelectObject(old);
                memory.DeleteDC();
            }
            InputBox(B.left + width + 2, B.top + 2, std::min<LONG>(B.left + width + 62, X), B.bottom - 2);
            Move(B, height + 4);
        } else {
            const LONG V = std::min<LONG>(B.left + 302, X);
            if (V > B.left)
                DrawImageStretched(&dc, B.left, B.top + 2, std::min<LONG>(V - B.left, 302), 76, &o.m_imageListBadge, 0,
                                   302, 76, COLORREF(-1));
            Move(B, 80);
        }
    }

    void InputBox(LONG l, LONG t, LONG r, LONG b)
    {
        if (r > l)
            Box(Rect(l, t, r, b));
    }

    CVellumoExtension& o;
    CDC& dc;
    int h = 0;
    LONG left = 0, right = 0; // the form's label columns
};

} // namespace

void CVellumoExtension::CreateFonts()
{
    for (CFont* font : {&m_fontFormTitle, &m_fontFormControls, &m_fontButton})
        if (font->GetSafeHandle())
            font->DeleteObject();
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof m_logFont), &m_logFont);
    m_logFont.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    HDC screen = ::GetDC(nullptr);
    const int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    const struct {
        const CFontStyle& style;
        CFont& font;
    } fonts[] = {
        {m_styleFormTitle, m_fontFormTitle}, {m_styleFormControls, m_fontFormControls}, {m_styleButton, m_fontButton}};
    for (const auto& f : fonts) {
        m_logFont.lfWeight = f.style.m_bBold ? FW_BOLD : FW_NORMAL;
        vmx::gdi::SetFaceName(m_logFont, m_styleFormControls.m_strFontName.GetString());
        m_logFont.lfHeight = -MulDiv(f.style.m_nFontSize, dpiY, 72);
        if (dpiX != 96)
            m_logFont.lfHeight = MulDiv(m_logFont.lfHeight, 96, dpiX);
        f.font.CreateFontIndirect(&m_logFont);
    }
    ::ReleaseDC(nullptr, screen);
}

// DrawBackground (colour or background picture) is in ImageBackground.cpp.

void CVellumoExtension::Draw(HDC hDC, const RECT* rect)
{
    CDC dc;
    if (!rect || !dc.Attach(hDC))
        return;
    const RECT R = *rect;
    RECT clip{};
    dc.GetClipBox(&clip);
    CRgn region;
    region.CreateRectRgn(R.left - clip.left, R.top - clip.top, R.right - clip.left, R.bottom - clip.top);
    dc.SelectClipRgn(&region);

    DrawBackground(&dc, &R);

    RECT W = R;
    if (m_nBorderWidth > 0)
        W = Rect(W.left + m_nBorderWidth, W.top + m_nBorderWidth, W.right - m_nBorderWidth, W.bottom - m_nBorderWidth);
    W.left += 10;
    W.top += 10;
    W.right -= 11;
    W.bottom -= 1;

    if (!m_bAlwaysShowForm) {
        CFont* oldFont = dc.SelectObject(&m_fontFormTitle);
        const COLORREF oldColor = dc.SetTextColor(m_styleFormTitle.m_crText);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(CString(u"Zurozev"), &W, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
        dc.SelectObject(oldFont);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    } else if (W.right >= W.left && W.bottom >= W.top) {
        FormMockup(*this, dc).Draw(W);
    }

    if (m_nBorderWidth > 0) {
        CPen pen(PS_INSIDEFRAME, m_nBorderWidth, m_crBorder);
        CPen* oldPen = dc.SelectObject(&pen);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&R);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    dc.SelectClipRgn(nullptr);
    dc.Detach();
}
