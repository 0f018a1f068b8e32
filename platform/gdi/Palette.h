// Logical palettes: the GDI object a palette-aware window selects before it draws, and CPalette.
// The surfaces here are 32-bit true colour (no RC_PALETTE), so a palette keeps its entries and
// selecting or realising it changes no pixel.
#pragma once
#include "gdi/GdiObject.h"

#include <vector>

#define OBJ_PAL 5
// The window messages of palette changes.
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
// A palette-relative colour: the nearest palette entry on a palette device, the colour itself
// on a true-colour one.
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1]; // palNumEntries entries follow the header
};

VMX_DECLARE_HANDLE(HPALETTE);

namespace vmx::gdi {
struct Palette : Object {
    std::vector<PALETTEENTRY> entries;
    int Describe(int size, void* buffer) const override; // the entry count (a WORD)
    DWORD Type() const override { return OBJ_PAL; }
};
} // namespace vmx::gdi

// Null when the entry count is 0 or above 1024.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Copies entries [start, start + count); the number copied (the entry count for null entries).
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// The DC's previous palette (the stock default palette at first); null for a bad handle.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// The number of entries mapped into the system palette: none on a true-colour surface.
UINT RealizePalette(HDC dc);

class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
    }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
