/*
 * Draws a diagram curve with the bold pen, coloured per plane index or, in line-style mode, black
 * with a dash pattern measured in bold widths. Builds legend sample lines of evenly spaced points,
 * and fills boxes without an outline. StrokeCurve and FillBox both leave their pen and brush
 * changes on the surface.
 */
#include "output/diagrams/curvestyle.h"

#include "output/surface/drawstate.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

// (gap, dash) in bold line widths by plane index modulo 4; index 0 is solid.
constexpr int32_t kLineStyles[4][2] = {{0, 0}, {1, 4}, {2, 4}, {5, 2}};

}  // namespace

void StrokeCurve(DrawingSurface &dc, const PolarSettings &s, size_t k, std::span<const Point> points,
                 bool closed)
{
    // Index k modulo 4 picks the colour and the dash pattern, so plane 4 looks like plane 0.
    // Dashed styles always take the polyline path, whatever closed says.
    const size_t style = k % 4;
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetColor(s.curveStyle == 1 ? 0 : s.curveColours[style]);
    if (s.curveStyle == 1 && style != 0)
        dc.DashedPolyline(points, kLineStyles[style][0] * bold, kLineStyles[style][1] * bold);
    else if (closed)
        dc.Polygon(points);
    else
        dc.Polyline(points);
}

std::vector<Point> LegendSample(int32_t x0, int32_t y, int32_t length)
{
    std::vector<Point> sample;
    // Spacing is length/30 per point, rounded; length 60 puts points 2 apart.
    sample.reserve(31);
    for (int i = 0; i <= 30; ++i)
        sample.push_back({x0 + int32_t(RoundEven(length * i / 30.0)), y});
    return sample;
}

void FillBox(DrawingSurface &dc, const Rect &r, ColorRef colour)
{
    dc.Pen().SetStyle(gdi::PS_NULL);
    dc.Brush().SetColor(colour);
    dc.Rectangle(r);
    dc.Brush().Clear();
    dc.Pen().SetStyle(gdi::PS_SOLID);
}

}  // namespace brisel
