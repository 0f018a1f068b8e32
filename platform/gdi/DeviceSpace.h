// GDI's device space: coordinates and extents GDI takes on every device lie within 2^26 pixels
// of the origin either way. Code that computes them from unchecked values (settings read from an
// archive, template numbers) adds and multiplies in 64 bits and clamps the result here: a clamped
// value lies beyond every device, so the pixels drawn stay the same, and GDI's own arithmetic on
// what it is given cannot overflow.
#pragma once
#include "gdi/Dc.h"
#include "gdi/MulDiv.h"

#include <algorithm>
#include <cstdint>

constexpr std::int64_t kVmxDeviceSpaceLimit = std::int64_t(1) << 26;

inline int VmxToDeviceSpace(std::int64_t v)
{
    return int(std::clamp(v, -kVmxDeviceSpaceLimit, kVmxDeviceSpaceLimit));
}

// The LOGFONT height (negative: the em size) of a font of `points` at `dpi`, in device space: a
// size from an archive can be anything, INT_MIN included.
inline int VmxFontHeightForPoints(int points, int dpi)
{
    return VmxToDeviceSpace(-std::int64_t(MulDiv(points, dpi, 72)));
}

inline RECT VmxToDeviceSpace(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return RECT{VmxToDeviceSpace(left), VmxToDeviceSpace(top), VmxToDeviceSpace(right), VmxToDeviceSpace(bottom)};
}

// A rectangle in 64-bit coordinates, for arithmetic on unchecked values; handed to GDI through
// Device() (each edge clamped) or, for text, DeviceText().
struct VmxWideRect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    VmxWideRect() = default;
    VmxWideRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) : left(l), top(t), right(r), bottom(b)
    {
    }
    explicit VmxWideRect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}

    // Shifts the rectangle down by dy, top and bottom together.
    void Move(std::int64_t dy)
    {
        top += dy;
        bottom += dy;
    }
    RECT Device() const { return VmxToDeviceSpace(left, top, right, bottom); }
    // For DrawText with `format`: along an axis the text is centred on (DT_CENTER across,
    // DT_VCENTER with DT_SINGLELINE down), an edge beyond device space moves so that the centre
    // stays where it is; the other edges are clamped.
    RECT DeviceText(UINT format) const
    {
        RECT r = Device();
        if (format & DT_CENTER)
            CentreKept(left, right, r.left, r.right);
        if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
            CentreKept(top, bottom, r.top, r.bottom);
        return r;
    }

private:
    static void CentreKept(std::int64_t from, std::int64_t to, LONG& outFrom, LONG& outTo)
    {
        if (from == outFrom && to == outTo)
            return;
        // Twice the centre and the signed extent, both even or both odd, as the edges give them.
        const std::int64_t limit = 2 * kVmxDeviceSpaceLimit;
        const std::int64_t twiceCentre = std::clamp(from + to, -limit, limit);
        std::int64_t extent = std::clamp(to - from, -limit, limit);
        if ((twiceCentre - extent) % 2 != 0)
            extent += extent > 0 ? -1 : 1;
        outFrom = LONG((twiceCentre - extent) / 2);
        outTo = LONG((twiceCentre + extent) / 2);
    }
};
