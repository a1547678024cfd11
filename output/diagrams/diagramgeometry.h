// Geometry and text helpers shared by the diagram routines (angles in degrees).
#pragma once

#include "output/surface/drawtypes.h"

#include <QString>

namespace brisel {

class DrawingSurface;

// mm × 1440 / 25.4, rounded; and back.
int32_t MmToTwips(double mm);
double TwipsToMm(double twips);

// Positions on logarithmic axes. LogScaleX gives x0 on a mathematical error, LogScaleY gives
// y1 then and when vmax equals vmin.
int32_t LogScaleX(int32_t x0, int32_t x1, double vmin, double vmax, double v);
int32_t LogScaleY(int32_t y0, int32_t y1, double vmin, double vmax, double v);

// Fixed-point text with a full stop as decimal separator, whatever the locale.
QString FloatToStrDot(int digits, double value);

// (cx + r sin γ, cy + r cos γ), each term truncated: γ = 0 points down, positive γ right.
Point PolarGamma(int32_t cx, int32_t cy, double gamma, double r);

// Resets pen, brush, font face and line widths for a diagram and sizes the title font to the
// available width (metafiles get a fixed 9 pt font). Leaves the size in the drawing state.
void SetTitleFont(DrawingSurface &dc, int32_t availableWidth, const QString &title, bool metafile);

// Arrows along x (pointing left or right) and along y (pointing down or up) from a point.
void ArrowH(DrawingSurface &dc, int32_t length, Point p, bool toLeft);
void ArrowV(DrawingSurface &dc, int32_t length, Point p, bool downward);

}  // namespace brisel
