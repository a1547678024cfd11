// The cartesian intensity diagram: I over γ, C on the right half and its opposite on the left.
#include "output/diagrams/intensitydiagrams.h"

#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramreadout.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <cmath>

namespace brisel {

namespace {

// Rounds with RoundEven and narrows the result to an int32_t device coordinate.
int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

// Candidate spacings, in degrees, for the γ axis ticks, ascending. The first step whose truncated
// range/step is at most 4 is used, so each half gets at most four ticks past the centre. For
// example, a range of 90 passes over 15 (6 ticks) and takes 22.5 (4 ticks).
constexpr double kXSteps[] = {0.5, 1, 2.5, 5, 10, 15, 22.5, 30, 45, 90};
constexpr ColorRef kGrey = 0x808080;

// The γ axis: from the origin (0°, or 180° for a record of the upper hemisphere only, whose
// angles then run downward) over `range` degrees.
struct PlotAxis {
    // The γ shown at the centre of the plot, where both halves start.
    double origin = 0;
    // Degrees from the origin to each outer edge; never negative. A zero range makes the diagram
    // stop after the background.
    double range = 0;
    // The value is +1, or -1 when γ falls from 180° outward.
    int direction = 1;
    // Maps an offset t from the origin to γ: origin 180, direction -1 and t 30 give 150°.
    double At(double t) const { return origin + direction * t; }
};

// A record whose FirstGamma is 90° or more is read from 180° downward. The axis then ends at 180 −
// endAngle in mode 1, or at FirstGamma. Otherwise it runs from 0° to endAngle, or to LastGamma.
// Example: FirstGamma 90 and mode 0 give origin 180, end 90 and range 90.
PlotAxis GammaAxis(const PhotometricRecord &record, const PolarSettings &s)
{
    PlotAxis axis;
    double end;
    if (record.FirstGamma >= 90) {
        axis.origin = 180;
        axis.direction = -1;
        end = s.angleRangeMode == 1 ? 180 - s.endAngle : record.FirstGamma;
    } else {
        end = s.angleRangeMode == 1 ? s.endAngle : record.LastGamma;
    }
    axis.range = std::fabs(end - axis.origin);
    return axis;
}

// The plane drawn on the right half; planes between 90° and 270° show their opposite there.
double RightPlane(double c)
{
    // The test uses rounded tenths of a degree, so 90.04° (t = 900) stays on the right and 90.06°
    // (t = 901) flips. The flip covers planes above 90° up to and including 270°: 180 becomes 0,
    // 270 becomes 90, and 300 stays 300.
    const int64_t t = RoundEven(10.0 * c);
    return t > 900 && t <= 2700 ? std::fmod(c + 180, 360) : c;
}

// Samples of a plane pair every `step` degrees: the opposite plane from the end to the origin
// on the left half, then the plane from the origin to the end on the right half.
std::vector<Point> Samples(const PhotometricRecord &record, double c, const PlotAxis &axis, double step,
                            const Rect &plot, double maximum)
{
    // n is the number of steps per half, and dx spaces 2n intervals across the full width. Range
    // 90 with step 0.5 gives n = 180 and 360 intervals.
    const int n = int(RoundEven(axis.range / step));
    const double dx = double(plot.Width()) / (2.0 * n);
    const double opposite = std::fmod(c + 180, 360);
    // Intensity maps linearly from plot.bottom (0) to plot.top (maximum). Values above the maximum
    // land above the plot.
    auto y = [&](double plane, double t) {
        const double i = record.Lookup(float(axis.At(t)), float(plane));
        return plot.bottom - Round(i / maximum * plot.Height());
    };
    std::vector<Point> points;
    // 2n + 1 curve points, plus the two bottom corners that the fill loop appends.
    points.reserve(size_t(2 * n + 3));
    // k runs from n down to 0, so x moves from plot.left to the centre while γ on the opposite
    // plane falls to the origin. The centre point belongs to the opposite plane, and the
    // right-half loop starts at k = 1 so that point is not repeated.
    for (int k = n; k >= 0; --k)
        points.push_back({plot.left + Round((n - k) * dx), y(opposite, k * step)});
    for (int k = 1; k <= n; ++k)
        points.push_back({plot.left + Round((n + k) * dx), y(c, k * step)});
    return points;
}

// The intensities of the drawn planes at the γ under p: the right half shows each plane, the
// left half its opposite, γ growing from the centre outwards.
QString CartesianReadout(const PhotometricRecord &record, const PlotAxis &axis, const Rect &plot,
                         const std::vector<float> &planes, Point p)
{
    // Outside the plot the readout is an empty string.
    if (!InBox(plot, p))
        return {};
    const double half = plot.Width() / 2.0;
    const double offset = p.x - (plot.left + half);
    // γ comes from the distance to the centre, on either side. Example: with a 400 px plot and
    // range 90, a point 100 px right of the centre gives 45° from the origin.
    const double gamma = axis.At(std::fabs(offset) / half * axis.range);
    std::vector<std::pair<double, double>> values;
    for (const float plane : planes) {
        const double c = RightPlane(plane);
        // This matches Samples: the right half shows RightPlane(plane), the left half its
        // opposite.
        const double shown = offset >= 0 ? c : std::fmod(c + 180, 360);
        values.emplace_back(shown, record.Lookup(float(gamma), float(shown)));
    }
    return IntensityReadout(record, gamma, values);
}

// Leaves a hairline pen of the given colour and style on the surface.
void GridPen(DrawingSurface &dc, ColorRef colour, int32_t style)
{
    dc.Pen().SetWidth(0);
    dc.Pen().SetColor(colour);
    dc.Pen().SetStyle(style);
}

}  // namespace

// frame is in and out: it is narrowed to kPolarAspect and returned, while the metafile mapping
// still uses the frame as given.
void DrawCartesianDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile,
                          bool print, PolarSettings &s, Rect &frame)
{
    const Rect given = frame;
    frame = FitFrameToAspect(frame, kPolarAspect);
    const Rect f = frame;
    const int32_t w = f.Width(), h = f.Height();
    Rect plot;
    // The plot keeps 10% margins at the left, top and bottom, and is 85% of the width, which
    // leaves 5% at the right.
    plot.left = f.left + Round(0.1 * w);
    plot.right = plot.left + Round(0.85 * w);
    plot.top = f.top + Round(0.1 * h);
    plot.bottom = f.bottom - Round(0.1 * h);

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    // The title font is sized to half the frame width.
    SetTitleFont(dc, Round(0.5 * w),
                 IntensityDiagramTitle(), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(DiagramFontF1(w));
    if (s.framed)
        dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    FillBox(dc, plot, s.backgroundColour);

    const std::vector<float> planes = DiagramPlanes(record, s);
    const PlotAxis axis = GammaAxis(record, s);
    // Without planes or with a zero γ range, only the frame and background are drawn, and no
    // readout is installed.
    if (planes.empty() || axis.range <= 0)
        return;

    // The readout is installed only when drawing to screen. record is captured by reference, so it
    // must outlive the target's use of the readout; axis, plot and planes are copied.
    if (!metafile)
        target.SetReadout([&record, axis, plot, planes](Point p) { return CartesianReadout(record, axis, plot, planes, p); });

    const NiceScale scale = ScaleFor(record.Imax, s.scaleMaximum);
    // Integer division: with a height of 403 and 4 rings the spacing is 100, so the top grid line
    // sits 3 px below plot.top.
    const int32_t spacing = plot.Height() / scale.rings;
    const double valueStep = scale.maximum / scale.rings;

    // Fills under the curves, closed along the bottom edge.
    dc.Brush().SetColor(s.fillColour);
    // The fills have no outline and are drawn before the grid, so the grid and curves lie on top
    // of them. A 0.1° step samples finer than the curves.
    dc.Pen().SetStyle(gdi::PS_NULL);
    for (const float c : planes) {
        std::vector<Point> fill = Samples(record, RightPlane(c), axis, 0.1, plot, scale.maximum);
        // Right then left bottom corner, so the polygon closes along the bottom edge.
        fill.push_back({plot.right, plot.bottom});
        fill.push_back({plot.left, plot.bottom});
        dc.Polygon(fill);
    }
    dc.Brush().Clear();
    dc.Pen().SetStyle(gdi::PS_SOLID);

    // Intensity axis.
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
    // Each ring gets a short tick outside the left edge and a value label. From i = 1 up it also
    // gets a dotted grey line; ring 0 is the bottom edge.
    for (int32_t i = 0; i <= scale.rings; ++i) {
        const int32_t y = plot.bottom - i * spacing;
        GridPen(dc, 0, gdi::PS_SOLID);
        dc.Line(plot.left - Round(0.01 * w), y, plot.left, y);
        if (i > 0) {
            GridPen(dc, kGrey, gdi::PS_DOT);
            dc.Line(plot.left, y, plot.right, y);
        }
        dc.TextOut(plot.left - Round(0.015 * w), y + Round(0.01 * w),
                   ScaleValueText(i * valueStep));
    }

    // Angle axis, symmetric about the centre.
    double step = kXSteps[std::size(kXSteps) - 1];
    for (const double t : kXSteps)
        if (std::trunc(axis.range / t) <= 4) {
            step = t;
            break;
        }
    // Only the three fractional steps need one decimal in their labels.
    const int decimals = (step == 0.5 || step == 2.5 || step == 22.5) ? 1 : 0;
    const int32_t centre = plot.left + plot.Width() / 2;
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    // Each label appears on both sides at the same offset, because γ grows outward both ways. At j
    // = 0 only the centre line is drawn, once and in black, and the break skips its duplicate.
    for (int j = 0; j <= int(std::trunc(axis.range / step)); ++j) {
        const int32_t offset = Round(j * step / axis.range * plot.Width() / 2);
        const QString label = LocaleFixed(axis.At(j * step), decimals) + QChar(0x00B0);
        for (const int32_t x : {centre - offset, centre + offset}) {
            GridPen(dc, 0, gdi::PS_SOLID);
            dc.Line(x, plot.bottom, x, plot.bottom + Round(0.01 * plot.Height()));
            GridPen(dc, j == 0 ? 0 : kGrey, gdi::PS_DOT);
            dc.Line(x, plot.bottom, x, plot.top);
            dc.TextOut(x, plot.bottom + Round(0.02 * plot.Height()), label);
            if (j == 0)
                break;
        }
    }
    GridPen(dc, 0, gdi::PS_SOLID);
    dc.Line(plot.left, plot.top, plot.left, plot.bottom);
    dc.Line(plot.right, plot.top, plot.right, plot.bottom);

    // Curves and their legend above the plot.
    const int32_t sampleLength = Round(0.08 * w);
    // Curves are sampled every 0.5°. Their legend entries sit in quarter-width columns above the
    // plot and are left out only when printing with PrintLegend off.
    for (size_t k = 0; k < planes.size(); ++k) {
        const double c = RightPlane(planes[k]);
        StrokeCurve(dc, s, k, Samples(record, c, axis, 0.5, plot, scale.maximum), false);
        if (!s.PrintLegend && print)
            continue;
        const int32_t x0 = plot.left + Round(plot.Width() / 4.0) * int32_t(k);
        const int32_t y = plot.top - Round(0.025 * h);
        StrokeCurve(dc, s, k, LegendSample(x0, y, sampleLength), false);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(x0 + sampleLength + Round(0.02 * w), plot.top - Round(0.01 * h),
                   QLatin1Char('C') + PlaneAngleText(record, c));
    }

    // The bold plot frame comes last, so it covers curve and fill ends at the edges.
    dc.Pen().SetWidth(bold);
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.FrameRect(plot);

    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    // Unit caption at the top left, then the angle caption centred below the plot.
    dc.TextOut(f.left + Round(0.02 * w), f.top + Round(0.02 * h), QStringLiteral("   I ( cd/klm ) "));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
    dc.TextOut(centre, f.bottom - Round(0.02 * h),
               DiagramMessage("LVKSCT", "LVKM4", QStringLiteral("beam angle")));
}

}  // namespace brisel
