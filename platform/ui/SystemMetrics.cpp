// System metrics and colours of the headless desktop.
#include "ui/SystemMetrics.h"

#include "gdi/Dc.h"

#include <map>

namespace {

struct Screen {
    int width = 1920, height = 1080;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

int ScreenCaps(int index)
{
    HDC dc = GetDC(nullptr);
    int value = GetDeviceCaps(dc, index);
    ReleaseDC(nullptr, dc);
    return value;
}

} // namespace

int VmxScreenDpiX()
{
    return ScreenCaps(LOGPIXELSX);
}

int VmxScreenDpiY()
{
    return ScreenCaps(LOGPIXELSY);
}

void VmxSetScreenSize(int width, int height)
{
    TheScreen() = {width, height};
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return TheScreen().width;
    case SM_CYSCREEN: return TheScreen().height;
    case SM_CXVSCROLL:
    case SM_CXHTHUMB: return MulDiv(17, VmxScreenDpiX(), 96);
    case SM_CYHSCROLL:
    case SM_CYVTHUMB: return MulDiv(17, VmxScreenDpiY(), 96);
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    default: return 0;
    }
}

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return 0;
    }
}

HBRUSH GetSysColorBrush(int index)
{
    static auto* brushes = new std::map<int, HBRUSH>;
    auto it = brushes->find(index);
    if (it == brushes->end())
        it = brushes->emplace(index, CreateSolidBrush(GetSysColor(index))).first;
    return it->second;
}

BOOL SystemParametersInfoW(UINT action, UINT, void* value, UINT)
{
    if (action == SPI_GETWHEELSCROLLLINES && value) {
        *static_cast<UINT*>(value) = 3;
        return TRUE;
    }
    if (action != SPI_GETNONCLIENTMETRICS || !value)
        return FALSE;
    auto* m = static_cast<NONCLIENTMETRICSW*>(value);
    if (m->cbSize < sizeof(NONCLIENTMETRICSW))
        return FALSE;
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, VmxScreenDpiY(), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    vmx::gdi::SetFaceName(font, u"Segoe UI");
    *m = NONCLIENTMETRICSW{};
    m->cbSize = sizeof(NONCLIENTMETRICSW);
    m->iBorderWidth = 1;
    m->iScrollWidth = m->iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
    m->iCaptionWidth = m->iCaptionHeight = MulDiv(22, VmxScreenDpiY(), 96);
    m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = font;
    return TRUE;
}
