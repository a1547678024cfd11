/*
 * Computes window and viewport extents for the fixed mapping modes and shrinks an isotropic
 * viewport so a logical unit has the same physical size on both axes. It also builds the
 * scale-and-translate transform from logical to device points that LPtoDP and DPtoLP apply.
 */
#include "output/surface/viewportmapping.h"

#include <cmath>
#include <cstdlib>

namespace brisel {

bool IsScalableMode(int32_t mode)
{
    return mode == gdi::MM_ISOTROPIC || mode == gdi::MM_ANISOTROPIC;
}

void SetFixedExtents(Mapping &mapping, Size pixelsPerInch)
{
    int32_t unitsPerInch = 0;
    switch (mapping.mode) {
    case gdi::MM_LOMETRIC: unitsPerInch = 254; break;
    case gdi::MM_HIMETRIC: unitsPerInch = 2540; break;
    case gdi::MM_LOENGLISH: unitsPerInch = 100; break;
    case gdi::MM_HIENGLISH: unitsPerInch = 1000; break;
    case gdi::MM_TWIPS: unitsPerInch = 1440; break;
    // Any mode not listed gets 1:1 extents.
    default:
        mapping.windowExt = {1, 1};
        mapping.viewportExt = {1, 1};
        return;
    }
    // Fixed modes have y growing upwards.
    mapping.windowExt = {unitsPerInch, unitsPerInch};
    // Example: MM_LOMETRIC at 96 dpi gives window 254×254 and viewport 96×−96, about 0.378 device
    // pixels per unit, with y flipped.
    mapping.viewportExt = {pixelsPerInch.cx, -pixelsPerInch.cy};
}

void FixIsotropic(Mapping &mapping, Size pixelsPerInch)
{
    // A zero window extent or a non-positive resolution leaves the mapping unchanged, avoiding
    // division by zero below.
    if (mapping.windowExt.cx == 0 || mapping.windowExt.cy == 0 || pixelsPerInch.cx <= 0
        || pixelsPerInch.cy <= 0)
        return;
    // xdim and ydim are the inches covered by one logical unit along each axis.
    const double xdim = std::fabs(double(mapping.viewportExt.cx)
                                  / (double(pixelsPerInch.cx) * mapping.windowExt.cx));
    const double ydim = std::fabs(double(mapping.viewportExt.cy)
                                  / (double(pixelsPerInch.cy) * mapping.windowExt.cy));
    auto shrink = [](int32_t &extent, double factor) {
        const int32_t sign = extent >= 0 ? 1 : -1;
        // Rounded half up; a result of 0 becomes ±1, so the extent keeps its sign and stays
        // nonzero.
        extent = int32_t(std::floor(extent * factor + 0.5));
        if (extent == 0)
            extent = sign;
    };
    // Example: at equal dpi, window 100×100 and viewport 400×200 make xdim twice ydim, so viewport
    // cx shrinks to 200.
    if (xdim > ydim)
        shrink(mapping.viewportExt.cx, ydim / xdim);
    else if (ydim > xdim)
        shrink(mapping.viewportExt.cy, xdim / ydim);
}

QTransform LogicalToDevice(const Mapping &m)
{
    // A zero window extent falls back to scale 1 on that axis.
    const double sx = m.windowExt.cx ? double(m.viewportExt.cx) / m.windowExt.cx : 1.0;
    const double sy = m.windowExt.cy ? double(m.viewportExt.cy) / m.windowExt.cy : 1.0;
    // Sends windowOrg to viewportOrg: device = viewportOrg + (logical − windowOrg) · scale.
    return QTransform(sx, 0, 0, sy, m.viewportOrg.x - m.windowOrg.x * sx,
                      m.viewportOrg.y - m.windowOrg.y * sy);
}

QPointF LPtoDP(const Mapping &mapping, QPointF logical)
{
    return LogicalToDevice(mapping).map(logical);
}

QPointF DPtoLP(const Mapping &mapping, QPointF device)
{
    // With a zero viewport extent the transform is singular, and QTransform::inverted then yields
    // the identity.
    return LogicalToDevice(mapping).inverted().map(device);
}

}  // namespace brisel
