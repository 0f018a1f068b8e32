// Logical palettes and their selection into device contexts.
#include "gdi/Palette.h"

#include "gdi/DcState.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vmx::gdi {

int Palette::Describe(int size, void* buffer) const
{
    WORD count = WORD(entries.size());
    return CopyDescription(count, size, buffer);
}

} // namespace vmx::gdi

namespace {

// One stock palette of 20 zeroed entries, made on first use and then shared by the device contexts
// that have selected no other.
HPALETTE DefaultPalette()
{
    static HPALETTE palette = [] {
        auto p = std::make_unique<vmx::gdi::Palette>();
        p->entries.assign(20, PALETTEENTRY{0, 0, 0, 0});
        return static_cast<HPALETTE>(vmx::gdi::AddStock(std::move(p)));
    }();
    return palette;
}

// Holds only selections that differ from the default palette; a device context without an entry
// has the default.
std::map<HDC, HPALETTE>& Selected()
{
    static auto* selected = new std::map<HDC, HPALETTE>;
    return *selected;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    // The entries are copied, so the caller may free its structure afterwards. palPalEntry must
    // really hold palNumEntries entries.
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 1024)
        return nullptr;
    auto p = std::make_unique<vmx::gdi::Palette>();
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(vmx::gdi::Add(std::move(p)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto* p = vmx::gdi::GetAs<vmx::gdi::Palette>(palette);
    if (!p)
        return 0;
    if (!entries)
        return UINT(p->entries.size());
    // This check also keeps the subtraction below from wrapping. With 20 entries, start 15 and
    // count 10 copy 5.
    if (start >= p->entries.size())
        return 0;
    UINT n = std::min<UINT>(count, UINT(p->entries.size()) - start);
    std::copy_n(p->entries.begin() + start, n, entries);
    return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    // Both handles are checked before anything changes, so a failed call keeps the current
    // selection.
    if (!vmx::gdi::GetDc(dc) || !vmx::gdi::GetAs<vmx::gdi::Palette>(palette))
        return nullptr;
    auto& selected = Selected();
    auto it = selected.find(dc);
    HPALETTE old = it == selected.end() ? DefaultPalette() : it->second;
    // Going back to the default removes the entry instead of storing it.
    if (palette == DefaultPalette())
        selected.erase(dc);
    else
        selected[dc] = palette;
    return old;
}

UINT RealizePalette(HDC dc)
{
    // UINT(-1) reports a bad device context, to tell it from the 0 of a valid one.
    return vmx::gdi::GetDc(dc) ? 0 : UINT(-1);
}
