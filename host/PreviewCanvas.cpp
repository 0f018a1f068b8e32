#include "PreviewCanvas.h"

#include "gdi/Dc.h"

#include <string>

namespace vmxhost {

PreviewDrawing DrawPreview(CVellumoExtension& object, int width, int height, bool trace)
{
    PreviewDrawing d;
    d.width = width;
    d.height = height;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (trace)
        VmxStartCallRecord(dc);

    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT), pen = GetCurrentObject(dc, OBJ_PEN),
                  brush = GetCurrentObject(dc, OBJ_BRUSH);
    const COLORREF textColor = GetTextColor(dc);
    const int bkMode = GetBkMode(dc);
    const int objectsBefore = VmxLiveGdiObjectCount(), dcsBefore = VmxLiveDcCount();
    object.Draw(dc, &all);
    const int objectsAfter = VmxLiveGdiObjectCount(), dcsAfter = VmxLiveDcCount();
    if (GetCurrentObject(dc, OBJ_FONT) != font)
        d.changed.push_back("font");
    if (GetTextColor(dc) != textColor)
        d.changed.push_back("text colour");
    if (GetBkMode(dc) != bkMode)
        d.changed.push_back("background mode");
    if (GetCurrentObject(dc, OBJ_PEN) != pen)
        d.changed.push_back("pen");
    if (GetCurrentObject(dc, OBJ_BRUSH) != brush)
        d.changed.push_back("brush");
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc, probe) != 0)
        d.changed.push_back("clip");
    DeleteObject(probe);

    if (trace)
        d.trace = VmxGetCallRecord(dc)->Text() + "# live GDI objects " + std::to_string(objectsBefore) + " -> " +
                  std::to_string(objectsAfter) + ", device contexts " + std::to_string(dcsBefore) + " -> " +
                  std::to_string(dcsAfter) + "\n";
    d.pixels.resize(size_t(width) * size_t(height));
    GetBitmapBits(bitmap, LONG(d.pixels.size() * 4), d.pixels.data());
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return d;
}

} // namespace vmxhost
