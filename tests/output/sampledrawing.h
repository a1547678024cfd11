// One drawing that uses every verb of the drawing layer, in a 8640 × 6194 twip frame: frame,
// filled polygon, circle, rings as arc polylines, dashed curve, arrows and texts in all
// alignments (with a degree sign and Greek letters).
#pragma once

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramroutine.h"
#include "output/surface/drawstate.h"

#include <vector>

namespace brisel::test {

// The metafile mapping is set from this frame, so every coordinate drawn below is in twips inside
// it.
inline constexpr Rect kSampleFrame{0, 0, 8640, 6194};

// A metafile target gets the frame mapping before anything is drawn; with texts false the drawing
// stops after the arrows, leaving only lines, fills and the title font set.
inline void DrawSample(DeviceContext &target, bool metafile, bool texts = true)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, kSampleFrame);
    SetTitleFont(dc, 4000, QStringLiteral("Lichtstärkeverteilung"), metafile);
    dc.Pen().SetWidth(28);
    dc.FrameRect(100, 100, 8540, 6094);

    // The curve is drawn twice: first filled with a null pen, then outlined in blue with no brush,
    // so fill and outline come from separate calls.
    dc.Brush().SetColor(0xE0E0FF);
    dc.Pen().SetStyle(gdi::PS_NULL);
    std::vector<Point> curve;
    // Radius 1500 + 600·cos(2g) gives four lobes from 73 points: 2100 at g = 0, 1500 at g = 45,
    // 900 at g = 90.
    for (int g = 0; g <= 360; g += 5)
        curve.push_back(PolarGamma(3000, 2600, g, 1500 + 600 * std::cos(g * M_PI / 90)));
    dc.Polygon(curve);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetColor(0x0000FF);
    dc.Brush().Clear();
    dc.Polygon(curve);

    dc.Pen().SetColor(0);
    // Width 0 makes the rings hairlines.
    dc.Pen().SetWidth(0);
    for (int r = 500; r <= 2000; r += 500)
        dc.ArcPolyline(3000, 2600, r, 360, 0);
    // The circle alone takes the stock brush; clearing it keeps the later shapes unfilled.
    dc.Brush().UseStock(1);
    dc.Circle(7000, 1500, 600);
    dc.Brush().Clear();

    dc.Pen().SetWidth(28);
    dc.Pen().SetColor(0x008000);
    std::vector<Point> wave;
    // 81 points from x = 5000 to 8200; one sine period spans about 1885 twips, so the wave shows
    // about 1.7 periods.
    for (int x = 5000; x <= 8200; x += 40)
        wave.push_back({x, 3500 + int32_t(400 * std::sin((x - 5000) / 300.0))});
    // Both dash lengths are multiples of the 28-twip pen width.
    dc.DashedPolyline(wave, 28, 4 * 28);
    dc.Pen().SetColor(0);
    ArrowH(dc, 800, {1500, 5200}, false);
    ArrowV(dc, 800, {600, 4400}, true);

    if (!texts)
        return;
    dc.Font().SetHeight(200);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(5000, 4400, QStringLiteral("Left top 30°"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
    dc.TextOut(8400, 5000, QStringLiteral("Right baseline"));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
    dc.TextOut(6700, 5800, QStringLiteral("Centre bottom"));
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    dc.TextOut(2500, 5800, QStringLiteral("η = 75 % ρ γ"));
    // Escapement is in tenths of a degree, so 900 turns the axis label to run vertically.
    dc.Font().SetEscapement(900);
    dc.TextOut(400, 3800, QStringLiteral("I (cd/klm)"));
}

}  // namespace brisel::test
