// The design-time preview: a mock-up of the review page's post form in the style settings,
// drawn with GDI into the host's device context, and the three preview fonts it uses.
#include "VellumoExtension.h"

#include "CaptchaSample.h"
#include "IconFontMap.h"
#include "IconTables.h"
#include "gdi/Dc.h"
#include "gdi/DeviceSpace.h"

#include <algorithm>
#include <cstdint>

namespace {

const UINT kLabelStyle = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
const UINT kTopStyle = DT_SINGLELINE | DT_END_ELLIPSIS;

// Sizes, paddings and borders come from an archive, which limits nothing: the layout adds and
// multiplies them in 64 bits (VmxWideRect) and hands GDI values clamped to its device space.
using Wide = std::int64_t;

// The post form inside W, in the order of the page: heading, name, title, rating, comment,
// CAPTCHA and the submit button.
class FormMockup {
public:
    FormMockup(CVellumoExtension& object, CDC& dc) : o(object), dc(dc) {}

    void Draw(VmxWideRect W)
    {
        CFont* oldFont = dc.SelectObject(&o.m_fontFormTitle);
        const COLORREF oldColor = dc.SetTextColor(o.m_styleFormTitle.m_crText);
        const int oldMode = dc.SetBkMode(TRANSPARENT);

        const Wide t = dc.GetTextExtent(CString(u"XyZ")).cy;
        Text(o.m_strHeading, W, kTopStyle);
        W.top += t + 10;
        VmxWideRect F = W;

        dc.SelectObject(&o.m_fontFormControls);
        const Wide c = dc.GetTextExtent(CString(u"XyZ")).cy;
        h = c + 2 * Wide(o.m_nPaddingY);
        int n = 6;
        if (!o.m_strTitleLabel.IsEmpty())
            n += 2;
        if (!o.m_strRatingLabel.IsEmpty())
            n += 2;
        F.bottom = F.top + n * h + Wide(float(h) * 1.3f);

        dc.SetTextColor(o.m_styleFormControls.m_crText);
        W.top += 2;
        W.left += 3;
        left = W.left;
        right = W.right;
        VmxWideRect B(W.left, W.top + 2, W.right - 2, W.top + h);

        Label(o.m_strNameLabel, B, kLabelStyle);
        B.Move(h);

        CPen pen(PS_INSIDEFRAME, 1, o.m_styleFormControls.m_crBorder);
        CBrush brush(o.m_styleFormControls.m_crBack);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        Box(B);
        B.Move(h);

        if (!o.m_strTitleLabel.IsEmpty()) {
            Label(o.m_strTitleLabel, B, kLabelStyle);
            B.Move(h);
            Box(B);
            B.Move(h);
        }
        if (!o.m_strRatingLabel.IsEmpty()) {
            Label(o.m_strRatingLabel, B, kLabelStyle);
            B.Move(h);
            if (!o.m_strIcon.IsEmpty())
                IconRow(B);
            B.Move(o.m_nIconSize);
        }

        B.bottom += 2 * h - 4;
        Text(o.m_strCommentLabel, VmxWideRect(left, B.top + o.m_nPaddingY, right, B.bottom), kTopStyle);
        B.Move(h);
        Box(B);

        B.top = B.bottom + 2;
        B.bottom = F.bottom - 2;
        const Wide X = F.right - 2;
        Captcha(B, X);

        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        pen.DeleteObject();
        brush.DeleteObject();
        B.Move(o.m_nPaddingY);
        B.top += 1;
        B.bottom -= 1;

        const Wide w = dc.GetTextExtent(o.m_strSubmitText).cx;
        B.right = std::min(B.left + w + 2 * Wide(o.m_nPaddingX), X);
        if (B.right > B.left) {
            dc.SelectObject(&o.m_fontButton);
            CPen buttonPen(PS_INSIDEFRAME, 1, o.m_styleButton.m_crBorder);
            CBrush buttonBrush(o.m_styleButton.m_crBack);
            CPen* keptPen = dc.SelectObject(&buttonPen);
            CBrush* keptBrush = dc.SelectObject(&buttonBrush);
            const COLORREF keptColor = dc.SetTextColor(o.m_styleButton.m_crText);
            const int keptMode = dc.SetBkMode(TRANSPARENT);
            Box(B);
            Text(o.m_strSubmitText, B, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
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
    void Text(const CString& text, const VmxWideRect& r, UINT style)
    {
        RECT device = r.DeviceText(style);
        dc.DrawText(text, &device, style);
    }

    // A label across the form's width at the height of B.
    void Label(const CString& text, const VmxWideRect& B, UINT style)
    {
        Text(text, VmxWideRect(left, B.top, right, B.bottom), style);
    }

    void Box(const VmxWideRect& B)
    {
        const RECT device = B.Device();
        const int d = VmxToDeviceSpace(2 * Wide(o.m_nBorderRadius));
        dc.RoundRect(&device, POINT{d, d});
    }

    void IconRow(const VmxWideRect& B)
    {
        const COLORREF oldColor = dc.SetTextColor(o.m_crIconActive);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
        LOGFONTW lf{};
        vmx::gdi::SetFaceName(lf, o.GetFamilyName(o.m_strIconLibrary).GetString());
        lf.lfWeight = FW_NORMAL;
        lf.lfHeight = VmxToDeviceSpace(MulDiv(VmxToDeviceSpace(72 * Wide(o.m_nIconSize) / dpi), dpi, 72));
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

        const Wide s = o.m_nIconSize;
        for (int i = 0; i < 5; ++i) {
            if (i == 3)
                dc.SetTextColor(o.m_crIcon);
            Text(glyph, VmxWideRect(B.left + i * s, B.top, B.left + i * s + s, B.top + s),
                 DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldFont);
        font.DeleteObject();
    }

    void Captcha(VmxWideRect& B, Wide X)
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
            B.Move(h);
        }
        if (type == 1) {
            const VmxWideRect C(B.left, B.top + 2, std::min(B.left + 48, X), B.bottom - 2);
            if (C.right > C.left) {
                const COLORREF border = o.m_styleFormControls.m_crBorder;
                const RECT outer = C.Device();
                dc.FillSolidRect(&outer, o.m_styleFormControls.m_crBack);
                dc.Draw3dRect(&outer, border, border);
                Text(CString(u"2803"), C, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
                const RECT inner = VmxWideRect(C.left + 2, C.top + 2, C.right - 2, C.bottom - 2).Device();
                dc.Draw3dRect(&inner, border, border);
            }
            InputBox(VmxWideRect(B.left + 50, B.top + 2, std::min(B.left + 98, X), B.bottom - 2));
            B.Move(B.bottom - B.top);
        } else if (type == 2) {
            const Wide width = o.m_nCaptchaWidth, height = o.m_nCaptchaHeight;
            const Wide V = std::min(B.left + width, X) - B.left;
            if (V > 0 && o.m_pCaptchaBitmap) {
                CDC memory;
                memory.CreateCompatibleDC(&dc);
                CBitmap* old = memory.SelectObject(o.m_pCaptchaBitmap);
                dc.BitBlt(VmxToDeviceSpace(B.left), VmxToDeviceSpace(B.top + 2), VmxToDeviceSpace(std::min(width, V)),
                          VmxToDeviceSpace(height), &memory, 0, 0, SRCCOPY);
                memory.SelectObject(old);
                memory.DeleteDC();
            }
            InputBox(VmxWideRect(B.left + width + 2, B.top + 2, std::min(B.left + width + 62, X), B.bottom - 2));
            B.Move(height + 4);
        } else {
            const Wide V = std::min(B.left + 302, X);
            if (V > B.left)
                DrawImageStretched(&dc, VmxToDeviceSpace(B.left), VmxToDeviceSpace(B.top + 2),
                                   int(std::min<Wide>(V - B.left, 302)), 76, &o.m_imageListBadge, 0, 302, 76,
                                   COLORREF(-1));
            B.Move(80);
        }
    }

    void InputBox(const VmxWideRect& r)
    {
        if (r.right > r.left)
            Box(r);
    }

    CVellumoExtension& o;
    CDC& dc;
    Wide h = 0;
    Wide left = 0, right = 0; // the form's label columns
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
        m_logFont.lfHeight = VmxFontHeightForPoints(f.style.m_nFontSize, dpiY);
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
    region.CreateRectRgn(VmxToDeviceSpace(Wide(R.left) - clip.left), VmxToDeviceSpace(Wide(R.top) - clip.top),
                         VmxToDeviceSpace(Wide(R.right) - clip.left), VmxToDeviceSpace(Wide(R.bottom) - clip.top));
    dc.SelectClipRgn(&region);

    DrawBackground(&dc, &R);

    VmxWideRect W(R);
    if (m_nBorderWidth > 0) {
        W.left += m_nBorderWidth;
        W.top += m_nBorderWidth;
        W.right -= m_nBorderWidth;
        W.bottom -= m_nBorderWidth;
    }
    W.left += 10;
    W.top += 10;
    W.right -= 11;
    W.bottom -= 1;

    if (!m_bAlwaysShowForm) {
        CFont* oldFont = dc.SelectObject(&m_fontFormTitle);
        const COLORREF oldColor = dc.SetTextColor(m_styleFormTitle.m_crText);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
        RECT caption = W.DeviceText(format);
        dc.DrawText(CString(u"Zurozev"), &caption, format);
        dc.SelectObject(oldFont);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    } else if (W.right >= W.left && W.bottom >= W.top) {
        FormMockup(*this, dc).Draw(W);
    }

    if (m_nBorderWidth > 0) {
        CPen pen(PS_INSIDEFRAME, VmxToDeviceSpace(m_nBorderWidth), m_crBorder);
        CPen* oldPen = dc.SelectObject(&pen);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        const RECT frame = VmxWideRect(R).Device();
        dc.Rectangle(&frame);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    dc.SelectClipRgn(nullptr);
    dc.Detach();
}
