#include "CaptchaSample.h"

#include "ResourceIds.h"
#include "gdi/DeviceSpace.h"

#include <cstdint>

namespace {

struct SampleChar {
    const char16_t* text;
    COLORREF color;
    int angle;
    int gap;
};

const SampleChar kSample[] = {
    {u"P", 0x2068FF, 35, 5},   {u"3", 0x75098B, -10, 2}, {u"T", 0x845C23, 15, 5},
    {u"8", 0x32CD32, -20, -2}, {u"A", 0xB60F33, 10, 0},
};

const COLORREF kShadow = 0x6F6F6F;

} // namespace

CBitmap* CreateCaptchaBitmap(CDC* dc, int width, int height, COLORREF background, LPCWSTR face, int fontSize,
                             BOOL shadow, BOOL randomBackground)
{
    // The sizes come from settings that an archive does not limit.
    width = VmxToDeviceSpace(width);
    height = VmxToDeviceSpace(height);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    auto* bitmap = new CBitmap;
    bitmap->CreateCompatibleBitmap(dc, width, height);
    CBitmap* previous = memory.SelectObject(bitmap);

    if (randomBackground) {
        CBitmap stripes;
        if (stripes.LoadBitmap(IDB_CAPTCHA_STRIPES)) {
            BITMAP info{};
            stripes.GetBitmap(&info);
            CImageList list;
            list.Create(info.bmWidth, info.bmHeight, ILC_COLOR16 | ILC_MASK, 0, 1);
            list.Add(&stripes, RGB(255, 0, 255));
            DrawImageStretched(&memory, 0, 0, width, height, &list, 0, info.bmWidth, info.bmHeight, 0xFFFFFF);
        }
    } else {
        memory.FillSolidRect(0, 0, width, height, background);
    }
    memory.SetBkMode(TRANSPARENT);

    const int fontHeight = VmxFontHeightForPoints(fontSize, dc->GetDeviceCaps(LOGPIXELSY));
    RECT r{2, 2, width, height};
    for (const SampleChar& c : kSample) {
        const int advance = DrawCaptchaChar(&memory, &r, c.text, face, fontHeight, c.color, c.angle, shadow);
        r.left += advance + c.gap;
    }

    memory.SelectObject(previous);
    memory.DeleteDC();
    return bitmap;
}

int DrawCaptchaChar(CDC* dc, RECT* rect, LPCWSTR text, LPCWSTR face, int fontHeight, COLORREF color, int angle,
                    BOOL shadow)
{
    CFont font;
    font.CreateFont(fontHeight, 0, angle * 10, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, face);
    CFont* previous = dc->SelectObject(&font);
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
    if (shadow) {
        RECT moved{rect->left + 1, rect->top + 3, rect->right + 1, rect->bottom + 3};
        dc->SetTextColor(kShadow);
        dc->DrawText(text, -1, &moved, flags);
    }
    dc->SetTextColor(color);
    dc->DrawText(text, -1, rect, flags);
    RECT measured{0, 0, 999, 999};
    dc->DrawText(text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    dc->SelectObject(previous);
    font.DeleteObject();
    return measured.right - measured.left + 6;
}

void DrawImageStretched(CDC* dc, int x, int y, int cx, int cy, CImageList* list, int index, int sourceWidth,
                        int sourceHeight, COLORREF fill)
{
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, sourceWidth, sourceHeight);
    CBitmap* previous = memory.SelectObject(&bitmap);
    if (fill == COLORREF(-1))
        memory.BitBlt(0, 0, sourceWidth, sourceHeight, dc, x, y, SRCCOPY);
    else
        memory.FillSolidRect(0, 0, sourceWidth, sourceHeight, fill);
    list->Draw(&memory, index, POINT{0, 0}, ILD_TRANSPARENT);
    const int mode = dc->SetStretchBltMode(HALFTONE);
    dc->StretchBlt(x, y, cx, cy, &memory, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
    dc->SetStretchBltMode(mode);
    memory.SelectObject(previous);
    bitmap.DeleteObject();
    memory.DeleteDC();
}
