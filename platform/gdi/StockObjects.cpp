// The stock pens, brushes and fonts, and the process's screen resolution that the stock GUI
// font follows.
#include "gdi/Dc.h"
#include "gdi/ScreenDpi.h"

#include <mutex>

namespace vmx::gdi {

namespace {

struct Stock {
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    HGDIOBJ monoBitmap = nullptr;
    int dpiX = 96, dpiY = 96;
};

std::mutex& StockLock()
{
    static std::mutex m;
    return m;
}

HGDIOBJ StockBrush(UINT style, COLORREF color)
{
    auto b = std::make_unique<Brush>();
    b->style = style;
    b->color = color;
    return AddStock(std::move(b));
}

HGDIOBJ StockPen(UINT style, COLORREF color)
{
    auto p = std::make_unique<Pen>();
    p->style = style;
    p->color = color;
    return AddStock(std::move(p));
}

HGDIOBJ StockFont(const char16_t* face, int height, int weight)
{
    auto f = std::make_unique<Font>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        f->lf.lfFaceName[i] = face[i];
    return AddStock(std::move(f));
}

int GuiFontHeight(int dpiY)
{
    return -MulDiv(8, dpiY, 72);
}

Stock& TheStock()
{
    static Stock* s = [] {
        auto* st = new Stock;
        st->objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        st->objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        st->objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        st->objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        st->objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        st->objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        st->objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        st->objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        st->objects[NULL_PEN] = StockPen(PS_NULL, 0);
        st->objects[SYSTEM_FONT] = StockFont(u"System", 16, FW_BOLD);
        st->objects[DEFAULT_GUI_FONT] = StockFont(u"MS Shell Dlg", GuiFontHeight(96), FW_NORMAL);
        auto bm = std::make_unique<Bitmap>();
        bm->width = bm->height = 1;
        bm->pixels.assign(1, 0);
        st->monoBitmap = AddStock(std::move(bm));
        return st;
    }();
    return *s;
}

} // namespace

HGDIOBJ StockBitmap()
{
    return TheStock().monoBitmap;
}

int ScreenDpiX()
{
    std::lock_guard<std::mutex> g(StockLock());
    return TheStock().dpiX;
}

int ScreenDpiY()
{
    std::lock_guard<std::mutex> g(StockLock());
    return TheStock().dpiY;
}

} // namespace vmx::gdi

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return vmx::gdi::TheStock().objects[index];
}

void VmxSetScreenDpi(int dpiX, int dpiY)
{
    auto& st = vmx::gdi::TheStock();
    std::lock_guard<std::mutex> g(vmx::gdi::StockLock());
    st.dpiX = dpiX > 0 ? dpiX : 96;
    st.dpiY = dpiY > 0 ? dpiY : 96;
    auto* gui = vmx::gdi::GetAs<vmx::gdi::Font>(st.objects[DEFAULT_GUI_FONT]);
    gui->lf.lfHeight = vmx::gdi::GuiFontHeight(st.dpiY);
    gui->matched.reset();
}
