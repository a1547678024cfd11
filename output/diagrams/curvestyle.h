// How the intensity diagrams draw their curves: per plane index a colour (COLS) or, in
// line-style mode, black with a dash pattern; the legend's sample lines the same way.
#pragma once

#include "output/diagrams/polarsettings.h"
#include "output/surface/drawingsurface.h"

#include <span>
#include <vector>

namespace brisel {

// The curve of plane index k with the bold pen, closed or open.
void StrokeCurve(DrawingSurface &dc, const PolarSettings &settings, size_t k,
                 std::span<const Point> points, bool closed);

// The 31 points of a legend sample line from (x0, y), `length` long.
std::vector<Point> LegendSample(int32_t x0, int32_t y, int32_t length);

// A rectangle filled without outline; leaves the null brush and the solid pen.
void FillBox(DrawingSurface &dc, const Rect &r, ColorRef colour);

}  // namespace brisel
