/*
 * Provides unit conversion, logarithmic axis positions, dot-separated number text and polar
 * points, plus the shared start of every diagram. SetTitleFont resets pen, brush and font, then
 * grows or shrinks the title size in steps of one against the available width and stores it in the
 * drawing state. ArrowH and ArrowV share one arrow routine that swaps the axes.
 */
#include "output/diagrams/diagramgeometry.h"

#include "output/surface/drawstate.h"
#include "output/surface/drawingsurface.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

double Radians(double degrees)
{
    return degrees * kDegToRad;
}

}  // namespace

int32_t MmToTwips(double mm)
{
    // 1440 twips per inch and 25.4 mm per inch, so 10 mm gives 567.
    return Round(mm * 1440.0 / 25.4);
}

double TwipsToMm(double twips)
{
    return twips / 1440.0 * 25.4;
}

int32_t LogScaleX(int32_t x0, int32_t x1, double vmin, double vmax, double v)
{
    // d is clamped at 0, so values below vmin sit at x0. A non-finite d, such as from vmax equal
    // to vmin, also gives x0.
    const double d = (Log10(v) - Log10(vmin)) * (x1 - x0)
                     / (Log10(vmax) - Log10(vmin));
    if (!std::isfinite(d))
        return x0;
    return Round(x0 + std::max(0.0, d));
}

int32_t LogScaleY(int32_t y0, int32_t y1, double vmin, double vmax, double v)
{
    // y grows upward from y1, and a non-finite d falls back to y1.
    if (vmax == vmin)
        return y1;
    const double d = (Log10(v) - Log10(vmin)) * (y1 - y0)
                     / (Log10(vmax) - Log10(vmin));
    if (!std::isfinite(d))
        return y1;
    return Round(y1 - d);
}

QString FloatToStrDot(int digits, double value)
{
    // Digits are clamped to 0..30 before formatting.
    return QString::fromStdString(FormatFixed(value, std::clamp(digits, 0, 30)));
}

Point PolarGamma(int32_t cx, int32_t cy, double gamma, double r)
{
    // Both offsets are truncated toward zero, not rounded.
    return {cx + int32_t(std::trunc(r * std::sin(Radians(gamma)))),
            cy + int32_t(std::trunc(r * std::cos(Radians(gamma))))};
}

void SetTitleFont(DrawingSurface &dc, int32_t availableWidth, const QString &title, bool metafile)
{
    DrawingState &state = CurrentDrawingState();
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.Brush().Clear();
    dc.Pen().SetWidth(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetColor(0);
    dc.Font().SetName(state.graphicsFont);
    state.ResetLineWidths();
    if (metafile) {
        state.titleSize = 18;
        dc.Font().SetHeight(180);
        dc.Font().SetStyle(0);
        return;
    }
    // A title never grows past this size, also when the text cannot be measured.
    constexpr int32_t kLargestTitle = 999;
    state.titleSize = 35;
    dc.Font().SetHeight(350);
    dc.Font().SetStyle(dc.Font().Style() | gdi::FS_BOLD);
    const QString measured = title.isEmpty() ? QString(48, QLatin1Char('X')) : title;
    auto ratio = [&] {
        const double w = dc.TextWidth(measured);
        return availableWidth > 0 ? w / availableWidth : HUGE_VAL;
    };
    if (ratio() <= 0.95) {
        while (ratio() < 0.95 && state.titleSize < kLargestTitle) {
            dc.Font().SetHeight(10 * (state.titleSize + 1));
            ++state.titleSize;
        }
    } else {
        while (ratio() > 0.95 && state.titleSize != 1) {
            dc.Font().SetHeight(10 * (state.titleSize - 1));
            --state.titleSize;
        }
    }
    dc.Font().SetHeight(10 * state.titleSize);
    // Bold is used only while measuring and is removed before returning.
    dc.Font().SetStyle(dc.Font().Style() & ~gdi::FS_BOLD);
}

namespace {

// Shaft from the start to the head base, then the closed head outline, along one axis.
void Arrow(DrawingSurface &dc, int32_t length, Point p, int32_t direction, bool horizontal)
{
    // The caller's pen width is saved, the arrow drawn as a hairline, and the width restored.
    const int32_t width = dc.Pen().Width();
    dc.Pen().SetWidth(0);
    const int32_t along = horizontal ? p.x : p.y;
    const int32_t across = horizontal ? p.y : p.x;
    const int32_t tip = along + direction * length;
    // The head starts at 57% of the length and is 15% wide: length 100 gives base 57 and h = 15 /
    // 2 = 7 in integer division.
    const int32_t base = along + direction * Round(0.57 * length);
    const int32_t h = Round(0.15 * length) / 2;
    auto at = [horizontal](int32_t a, int32_t c) {
        return horizontal ? Point{a, c} : Point{c, a};
    };
    dc.MoveTo(p.x, p.y);
    const Point shaft = at(base, across);
    dc.LineTo(shaft.x, shaft.y);
    const Point head[4] = {at(tip, across), at(base, across - h), at(base, across + h),
                            at(tip, across)};
    dc.Polyline(head);
    dc.Pen().SetWidth(width);
}

}  // namespace

void ArrowH(DrawingSurface &dc, int32_t length, Point p, bool toLeft)
{
    Arrow(dc, length, p, toLeft ? -1 : 1, true);
}

void ArrowV(DrawingSurface &dc, int32_t length, Point p, bool downward)
{
    Arrow(dc, length, p, downward ? 1 : -1, false);
}

}  // namespace brisel
