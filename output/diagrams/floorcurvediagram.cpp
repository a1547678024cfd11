// The floor illuminance curves: E along the floor line for up to three mounting heights.
#include "output/diagrams/planediagrams.h"

#include "calc/planes/planeilluminance.h"
#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramreadout.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

QString Bbk(const char *key, const QString &defaultText)
{
    return DiagramMessage("BBKSCT", key, defaultText);
}

// Decimals of the linear axis labels from the step: a step of 100 gets 0, 0.5 gets 1, 0.05 gets 2.
int StepDecimals(double step)
{
    return step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
}

// The curve's pen: colour in CMODE 0, else black solid, dashed or dotted.
void StrokeFloorCurve(DrawingSurface &dc, const FloorCurveSettings &s, int k, const std::vector<Point> &points,
                      int32_t bold)
{
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetColor(s.curveStyle == 0 ? s.curveColours[k] : 0);
    // With curveStyle 0 every curve is solid in its own colour. Otherwise curve 0 is solid, curve
    // 1 has long dashes (8:3 of the pen width) and curve 2 short ones; for bold 2 that is dash 16,
    // gap 6 and dash 6, gap 1. max(bold, 1) keeps dash and gap lengths above zero when the bold
    // width is 0.
    if (s.curveStyle == 0 || k == 0)
        dc.Polyline(points);
    else if (k == 1)
        dc.DashedPolyline(points, 8 * std::max(bold, 1), 3 * std::max(bold, 1));
    else
        dc.DashedPolyline(points, 3 * std::max(bold, 1), std::max(1, std::max(bold, 1) / 2));
}

void DrawYAxis(DrawingSurface &dc, const Rect &r, const ScaleDivisions &scale, bool logarithmic, int32_t tick)
{
    dc.Pen().SetWidth(0);
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
    // A third of the digit height is added to the baseline so that right-aligned labels sit
    // centred on their grid line.
    const int32_t th3 = dc.TextHeight(QStringLiteral("0")) / 3;
    auto line = [&](int32_t y, const QString &label) {
        dc.Pen().SetColor(0xC0C0C0);
        dc.Line(r.left, y, r.right, y);
        dc.Pen().SetColor(0);
        dc.Line(r.left - tick, y, r.left, y);
        if (!label.isEmpty())
            dc.TextOut(r.left - 2 * tick, y + th3, label);
    };
    if (!logarithmic) {
        // Linear axis: Divisions equal steps from 0 to Maximum. For example, Maximum 500 and 5
        // divisions give labels 0, 100, … 500, and only the top label carries " lx".
        const double step = scale.Maximum / scale.Divisions;
        for (int k = 0; k <= scale.Divisions; ++k) {
            QString label = LocaleFixed(k * step, StepDecimals(step));
            if (k == scale.Divisions)
                label += QStringLiteral(" lx");
            line(r.bottom - Round(double(k) * r.Height() / scale.Divisions), label);
        }
        return;
    }
    bool unitDone = false;
    // Logarithmic axis from 0.1 upward: lines at 1, 2, 3, 4, 5, 6 and 8 times each decade, labels
    // only at 1, 2, 3 and 5. The factor 1.0001 admits a value equal to Maximum despite rounding
    // error. The first labelled value reaching the maximum gets " lx" and ends both loops.
    for (double decade = 0.1; decade <= scale.Maximum * 1.0001 && !unitDone; decade *= 10)
        for (const int j : {1, 2, 3, 4, 5, 6, 8}) {
            const double v = j * decade;
            if (v > scale.Maximum * 1.0001)
                break;
            QString label;
            if (j == 1 || j == 2 || j == 3 || j == 5) {
                label = LocaleFixed(v, v >= 1 ? 0 : 1);
                if (v >= scale.Maximum * 0.9999) {
                    label += QStringLiteral(" lx");
                    unitDone = true;
                }
            }
            // The bottom of the log scale is 0.1, matching the first decade above.
            line(LogScaleY(r.top, r.bottom, 0.1, scale.Maximum, v), label);
        }
}

// The illuminance of each curve at the floor position under p, between the computed points.
QString FloorReadout(const FloorCurves &f, const Rect &r, Point p)
{
    // Outside the plot there is no readout, and with fewer than two points there is no interval to
    // interpolate in.
    if (!InBox(r, p) || f.Points < 2)
        return {};
    // The mouse position is mapped to a fractional point index. With 61 points and the mouse
    // mid-plot, at is 30, i is 30 and share is 0. At the right edge, at is 60 and i is clamped to
    // 59 with share 1, which gives exactly the last value.
    const double t = double(p.x - r.left) / r.Width();
    const double at = t * (f.Points - 1);
    const size_t i = std::min(size_t(at), size_t(f.Points - 2));
    const double share = at - double(i);
    QStringList values;
    for (int k = 0; k < f.Count; ++k)
        if (f.Values[k].size() == size_t(f.Points))
            values << ReadoutValue((1 - share) * f.Values[k][i] + share * f.Values[k][i + 1], QStringLiteral("lx"))
                          + QStringLiteral(" (") + LocaleFixed(f.Heights[k], 2) + QStringLiteral(" m)");
    const QString where = QStringLiteral("x = ") + LocaleFixed(f.XMin + t * (f.XMax - f.XMin), 2) + QStringLiteral(" m");
    return IlluminanceReadout(where, values);
}

}  // namespace

void DrawFloorCurves(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, FloorCurveSettings &s,
                     Rect &frame)
{
    // The caller's frame is kept for the metafile window, while frame itself is fitted to the
    // aspect and written back as the area used.
    const Rect given = frame;
    frame = FitFrameToAspect(frame, 1.3951);
    const Rect layout = frame;
    const int32_t h = layout.Height();
    // The plot is 84 % of the layout height and 4/3 as wide. For h = 3000 that gives d = 2520 and
    // w = 3360. Its left edge lies 0.45 w left of the layout centre.
    const int32_t d = Round(0.84 * h), w = Round(4.0 * d / 3);
    Rect r;
    r.left = (layout.left + layout.right) / 2 - Round(0.45 * w);
    r.top = layout.top + Round(0.10 * h);
    r.right = r.left + w;
    r.bottom = r.top + d;

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.2 * layout.Width()), Bbk("BBK1", QStringLiteral("luminous intensity distribution")), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(WidthFont(layout.Width(), 160, 140));
    // The outer frame is pulled in by the pen widths at the right and bottom so the lines stay
    // inside the layout.
    if (s.framed)
        dc.FrameRect(layout.left, layout.top, layout.right - thin, layout.bottom - bold);

    // The curves are computed with the flux of the record's first lamp set.
    const FloorCurves f = ComputeFloorCurves(record, s, LampSetFlux(record, 0));
    // The readout exists only on screen. The lambda captures f and r by value, so the callback
    // keeps its own copy after this function returns.
    if (!metafile)
        target.SetReadout([f, r](Point p) { return FloorReadout(f, r, p); });
    // The tick length is 1 % of the plot height, at least 1 twip.
    const int32_t tick = std::max(1, Round(0.01 * d));

    // x axis: 7 ticks.
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int k = 0; k <= 6; ++k) {
        const int32_t x = r.left + Round(k * r.Width() / 6.0);
        dc.Pen().SetWidth(0);
        dc.Pen().SetColor(0xC0C0C0);
        dc.Line(x, r.top, x, r.bottom);
        dc.Pen().SetColor(0);
        dc.Line(x, r.bottom, x, r.bottom + tick);
        // X labels are rounded to whole metres, and only the last one carries the unit.
        QString label = QString::number(RoundEven(f.XMin + k * (f.XMax - f.XMin) / 6));
        if (k == 6)
            label += QStringLiteral(" m");
        dc.TextOut(x, r.bottom + 2 * tick, label);
    }
    const ScaleDivisions scale = FloorCurveScale(f.Emax());
    const bool logarithmic = s.yAxisMode == 1;
    DrawYAxis(dc, r, scale, logarithmic, tick);

    auto yOf = [&](double e) {
        const int32_t y = logarithmic ? LogScaleY(r.top, r.bottom, 0.1, scale.Maximum, e)
                                      : r.bottom - Round(e / scale.Maximum * r.Height());
        // y grows downward, so min keeps values below the scale (under 0.1 on the log axis) on the
        // bottom line instead of under the plot.
        return std::min(y, r.bottom);
    };
    for (int k = 0; k < f.Count; ++k) {
        // Heights that have no computed values draw no curve.
        if (f.Values[k].empty())
            continue;
        std::vector<Point> points;
        points.reserve(f.Values[k].size());
        for (size_t i = 0; i < f.Values[k].size(); ++i)
            points.push_back({r.left + Round(double(i) * r.Width() / (f.Points - 1)), yOf(f.Values[k][i])});
        StrokeFloorCurve(dc, s, k, points, bold);
    }
    // The plot frame is drawn after the curves so its bold line lies over the curve ends at the
    // edges.
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetColor(0);
    dc.FrameRect(r);

    // Legend of the heights in the upper right corner.
    const int32_t th = dc.TextHeight(QStringLiteral("0"));
    const QString heading = Bbk("BBK8", QStringLiteral("mounting height"));
    // The legend width comes from one sample text that covers the line sample, the height label
    // and the heading.
    const int32_t legendWidth = dc.TextWidth(Bbk("BBK2", QStringLiteral("WWWWWW mounting height")));
    const int32_t lx = r.right - legendWidth - th / 2;
    int32_t ly = r.top + Round(1.5 * th);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    // A white box behind the legend, 1.8 text rows plus 1.2 per height, hides the grid lines and
    // curves under it.
    FillBox(dc, {lx - th / 4, r.top + th / 4, r.right - th / 4, r.top + Round((1.8 + 1.2 * f.Count) * th)}, 0xFFFFFF);
    dc.TextOut(lx, ly, heading);
    const int32_t sample = dc.TextWidth(QStringLiteral("WWW"));
    for (int k = 0; k < f.Count; ++k) {
        ly += Round(1.2 * th);
        std::vector<Point> line;
        // The sample is drawn as 31 points rather than one segment so that the dashed styles of
        // StrokeFloorCurve show as on the curves.
        for (int i = 0; i <= 30; ++i)
            line.push_back({lx + i * sample / 30, ly - th / 3});
        StrokeFloorCurve(dc, s, k, line, bold);
        dc.TextOut(lx + sample + th / 2, ly, LocaleFixed(f.Heights[k], 2) + QStringLiteral(" m"));
    }

    // Placement above the diagram.
    const int32_t y1 = r.top - Round(2.5 * th), y2 = r.top - Round(1.25 * th);
    // The tilt comes from the record's measurement when useFileTilt is set, otherwise from the
    // settings.
    const double tilt = s.useFileTilt ? record.MeasurementTilt : s.tilt;
    auto degrees = [](double v) { return QStringLiteral(" : ") + LocaleFixed(v, 1) + QChar(0x00B0); };
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(r.left, y1, Bbk("BBK4", QStringLiteral("tilt")) + degrees(tilt));
    dc.TextOut(r.left, y2, Bbk("BBK5", QStringLiteral("swivel angle")) + degrees(s.swivel));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    dc.TextOut((r.left + r.right) / 2, y1, Bbk("BBK6", QStringLiteral("orientation")) + degrees(s.orientation));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(r.right, y1, Bbk("BBK7", QStringLiteral("maintenance factor  :  ")) + LocaleFixed(s.maintenanceFactor, 1));
}

}  // namespace brisel
