// The planning-aid diagram: one quantity over the spacing, a curve per height or width.
#include "output/diagrams/planningaiddiagrams.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/road/roadcalcsettings.h"
#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/planningaidlegend.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/surface/drawstate.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

// Turns a computed position or size into device units through RoadEven's rounding (RoundEven),
// then to int32; every coordinate in this file goes through it.
int32_t Round(double v) { return int32_t(RoundEven(v)); }

// Nice maximum of a curve scale: 10, 20, 30, 50 or 100 x 10^e with 5, 4, 6, 5, 5 divisions.
NiceScale CurveScale(double largest)
{
    // The negated test also catches zero, negative values and NaN. A diagram without light gets
    // the scale 0 to 1 with 5 divisions, which keeps the later divisions by scale.maximum finite.
    if (!(largest > 0.0))
        return {1.0, 5};
    // unit is a tenth of the decade of largest. For 37.2, floor(log10) is 1 and unit is 1, so 37.2
    // passes 10, 20 and 30 and stops at 50 with 5 divisions (step 10). For 0.45, unit is 0.01 and
    // the result is 0.5 with 5 divisions.
    const double unit = std::pow(10.0, std::floor(std::log10(largest)) - 1.0);
    static constexpr double kMaxima[] = {10, 20, 30, 50, 100};
    static constexpr int32_t kDivisions[] = {5, 4, 6, 5, 5};
    // The factor 1 + 1e-12 lets a largest that equals a nice value, up to the rounding of pow,
    // keep that value instead of jumping to the next one.
    for (size_t i = 0; i < std::size(kMaxima); ++i)
        if (largest <= kMaxima[i] * unit * (1.0 + 1e-12))
            return {kMaxima[i] * unit, kDivisions[i]};
    // Fallback for a largest that rounding leaves above 100 x unit.
    return {100.0 * unit, 5};
}

// Height j and width k of curve c.
std::pair<int, int> CurveRun(const PlanningAidSettings &settings, int c)
{
    // Index 1 is the middle of the three heights or widths. With three heights, curve 2 is height
    // 2 at width 1; otherwise curve 2 is width 2 at height 1.
    return settings.heightCount > 1 ? std::pair{c, 1} : std::pair{1, c};
}

// The 17 values of curve c: heights at the middle width when heights vary, else widths at
// the middle height; a ratio over no light is drawn at 0.
std::vector<double> CurveValues(const PlanningAidTable &aid, int c)
{
    // The same index pair that CurveRun gives the legend and the target-class marks, so the marks
    // land on the drawn curves.
    const auto [j, k] = CurveRun(aid.settings, c);
    std::vector<double> values(kPlanningSpacings);
    for (int l = 0; l < kPlanningSpacings; ++l) {
        const double value = aid.Quantity(j, k, l);
        // A ratio over no light can come out NaN or infinite. Setting it to 0 also keeps
        // max_element and the shared scale finite.
        values[size_t(l)] = std::isfinite(value) ? value : 0.0;
    }
    return values;
}

// The chosen lighting class: a mark on each curve at the largest spacing that meets it, and a
// box in the lower left of the plot (where the falling curves leave room) naming those
// spacings. An M class needs EN 13201-3's TI and REI.
void DrawTargetClass(DrawingSurface &dc, const PlanningAidTable &aid, const Rect &plot, const std::vector<double> (&curves)[3],
                     double maximum, int32_t th)
{
    // Called after the curves are stroked, so its white box covers any curve that passes through
    // the lower left of the plot.
    const PlanningAidSettings &s = aid.settings;
    const QString name = QString::fromStdString(s.targetClass);
    QString line, spacings;
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    // A class name beginning with 'M' is checked against the standard. Under any other method only
    // the message line is written: spacings stays empty, so no marks are drawn and the box has one
    // row.
    if (name.startsWith(QLatin1Char('M')) && s.standard != kRoadStandardEn13201) {
        line = name + QStringLiteral(": ") + RoadText("PACLMMsg", "M classes need EN 13201-3");
    } else {
        line = name + QStringLiteral(" (EN 13201-2) ") + RoadText("PACLSMsg", "met up to a spacing of");
        const bool heightsVary = s.heightCount > 1;
        for (int c = 0; c < 3; ++c) {
            const auto [j, k] = CurveRun(s, c);
            // A negative l means no spacing meets the class. It is listed as "-" and gets no mark.
            const int l = LargestSpacingMeeting(aid, j, k, s.targetClass);
            spacings += (c ? QStringLiteral("   ") : QString()) + LocaleFixed(heightsVary ? s.mountingHeights[c] : s.roadWidths[c], 2)
                    + QStringLiteral(" m: ") + (l < 0 ? QStringLiteral("-") : LocaleFixed(aid.Spacing(l), 2) + QStringLiteral(" m"));
            if (l < 0)
                continue;
            // Spacing index l sits at l/16 of the plot width, the same mapping as the curve
            // points. For example, l = 8 is the middle.
            const int32_t x = plot.left + Round(double(l) * plot.Width() / (kPlanningSpacings - 1));
            // Uses the diagram's scale maximum, so the mark lies on the stroked curve value at
            // that spacing.
            const int32_t y = plot.bottom - Round(plot.Height() * curves[c][size_t(l)] / maximum);
            // The radius is a third of the text height, at least 1, so that the mark stays visible
            // with a very small font.
            dc.Circle(x, y, std::max<int32_t>(1, th / 3));
        }
    }
    const int32_t margin = dc.TextWidth(QStringLiteral("l"));
    // The box is (rows + 0.5) text heights tall. With two rows that is 2.5 th: the text starts
    // th/4 from the top and leaves th/4 below the second line.
    const int rows = spacings.isEmpty() ? 1 : 2;
    // The box is as wide as the wider of the two lines plus one margin on each side, and its
    // bottom sits on the plot's bottom edge.
    const Rect box{plot.left, plot.bottom - Round((rows + 0.5) * th),
                    plot.left + std::max(dc.TextWidth(line), dc.TextWidth(spacings)) + 2 * margin, plot.bottom};
    FillBox(dc, box, 0xFFFFFF);
    dc.FrameRect(box);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(box.left + margin, box.top + th / 4, line);
    if (rows == 2)
        dc.TextOut(box.left + margin, box.top + th / 4 + th, spacings);
}

}  // namespace

// The record, page and print flag are not used; everything comes from the planning-aid table,
// whose Quantity values must already be computed.
void DrawPlanningAidDiagram(PhotometricRecord &, DeviceContext &target, const Rect &, bool metafile, bool,
                            PlanningAidTable &aid, Rect &frame)
{
    // The caller's rectangle is kept for the metafile mapping, while frame is narrowed to the road
    // layout aspect and handed back as the area actually used.
    const Rect given = frame;
    frame = FitFrameToAspect(frame, kRoadLayoutAspect);
    const Rect f = frame;
    const int32_t h = f.Height();
    const PlanningAidSettings &s = aid.settings;
    const QString caption = PlanningAidQuantityText(aid);

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.5 * f.Width()), caption, metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(RoadFontHeight(f.Width(), 160));
    if (s.framed)
        dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    const int32_t th = dc.TextHeight(QStringLiteral("A"));

    Rect plot;
    // The plot is 0.78 h tall and 0.91 x 4/3 h wide. Its left edge is 0.46 wp left of the frame
    // centre, so 0.54 wp lies to the right, leaving more room on the left for value labels and the
    // turned caption. With h = 3000 the plot is 3640 x 2340.
    const int32_t wp = Round(0.91 * 4.0 / 3.0 * h);
    plot.top = f.top + Round(0.12 * h);
    plot.bottom = plot.top + Round(0.78 * h);
    plot.left = (f.left + f.right) / 2 - Round(0.46 * wp);
    plot.right = plot.left + wp;

    std::vector<double> curves[3];
    double largest = 0.0;
    // All three curves share one scale, taken from the largest of their 51 values.
    for (int c = 0; c < 3; ++c) {
        curves[c] = CurveValues(aid, c);
        largest = std::max(largest, *std::max_element(curves[c].begin(), curves[c].end()));
    }
    const NiceScale scale = CurveScale(largest);
    const double step = scale.maximum / scale.rings;
    // The label decimals follow the step: 10 gives none, 0.5 gives one, 0.04 gives two.
    const int decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : 2;

    // Value grid and labels, each label centred on its line.
    dc.Pen().SetWidth(thin);
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    for (int32_t i = 0; i <= scale.rings; ++i) {
        const int32_t y = plot.bottom - Round(double(i) * plot.Height() / scale.rings);
        dc.Line(plot.left - Round(0.005 * h), y, plot.right, y);
        // Each label is right-aligned 0.01 h left of the plot, with its top th/2 above the line so
        // that it is centred on it.
        dc.TextOut(plot.left - Round(0.01 * h), y - th / 2, LocaleFixed(i * step, decimals));
    }

    // Spacing axis.
    double start = 0, end = 0;
    PlanningAidSpacing(s, start, end);
    // Eight axis intervals cover the sixteen spacing steps, so each tick falls on every second
    // spacing. A 5 to 25 m range gives an eighth of 2.5 and one decimal; 10 to 50 m gives 5 and
    // none.
    const double eighth = (end - start) / 8.0;
    const int xDecimals = eighth - std::floor(eighth) > 0.1 ? 1 : 0;
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int i = 0; i <= 8; ++i) {
        const int32_t x = plot.left + Round(double(i) * wp / 8.0);
        dc.Line(x, plot.bottom, x, plot.bottom + Round(0.005 * h));
        QString label = LocaleFixed(start + i * eighth, xDecimals);
        // Only the last tick label carries the unit.
        if (i == 8)
            label += QStringLiteral(" m");
        dc.TextOut(x, plot.bottom + Round(0.005 * h) + th / 2, label);
    }
    const QString spacingCaption = RoadText("LPDMSG", "spacing");
    const int32_t centre = (plot.left + plot.right) / 2;
    dc.TextOut(centre, plot.bottom + 2 * th, spacingCaption);
    // The arrow is as long as "WWWWW" and starts one "W" to the right of the caption's end, at
    // half the text height.
    ArrowH(dc, dc.TextWidth(QStringLiteral("WWWWW")),
           {centre + dc.TextWidth(spacingCaption) / 2 + dc.TextWidth(QStringLiteral("W")), plot.bottom + 2 * th + th / 2},
           false);

    // Quantity caption, turned by 90 degrees.
    dc.Font().SetEscapement(900);
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    // The caption is placed half a text height inside the frame's left edge, centred on the plot's
    // middle height.
    dc.TextOut(f.left + th / 2, (plot.top + plot.bottom) / 2, caption);
    // The escapement is reset so that all later text runs horizontally.
    dc.Font().SetEscapement(0);

    // Curves: 17 values spread to 301 points.
    for (int c = 0; c < 3; ++c) {
        std::vector<Point> points(301);
        for (int k = 0; k <= 300; ++k) {
            // at is the position in spacing steps, 0 to 16. Point k = 10 gives at = 0.533, so v =
            // value 0 + 0.533 x (value 1 − value 0).
            const double at = 16.0 * k / 300.0;
            // Clamping l to 15 keeps l + 1 inside the 17 values. At k = 300, at is 16, l is 15 and
            // the factor is 1, giving exactly the last value.
            const int l = std::min(int(at), kPlanningSpacings - 2);
            const double v = curves[c][size_t(l)] + (at - l) * (curves[c][size_t(l) + 1] - curves[c][size_t(l)]);
            // Point k lies at k/300 of the plot width, so point 300 falls on plot.right.
            points[size_t(k)] = {plot.left + Round(double(k) * wp / 300.0),
                                 plot.bottom - Round(plot.Height() * v / scale.maximum)};
        }
        StrokePlanningCurve(dc, s, c, points);
    }
    if (!s.targetClass.empty())
        DrawTargetClass(dc, aid, plot, curves, scale.maximum, th);

    // Key in the upper right corner of the plot.
    const bool heightsVary = s.heightCount > 1;
    // The key's width comes from a fixed sample text, so it is the same whichever caption the key
    // shows.
    const int32_t keyWidth = dc.TextWidth(QString::fromUtf8("WWWWWW Montagehöhe"));
    // The key is 4.5 text heights tall: a th/4 top margin, the caption row, three curve rows, and
    // th/4 below.
    const Rect key{plot.right - keyWidth, plot.top, plot.right, plot.top + Round(4.5 * th)};
    FillBox(dc, key, 0xFFFFFF);
    dc.Pen().SetWidth(thin);
    dc.FrameRect(key);
    const int32_t margin = dc.TextWidth(QStringLiteral("l"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(key.right - margin, key.top + th / 4,
               heightsVary ? RoadText("LPHMSG", "mounting height") : RoadText("FBBMSG", "road width"));
    const int32_t sample = dc.TextWidth(QStringLiteral("WWWWW"));
    for (int c = 0; c < 3; ++c) {
        const int32_t y = key.top + th / 4 + (c + 1) * th;
        // Each curve's line sample runs from the key's left margin at the middle of its row, in
        // the same style StrokePlanningCurve gives the full curve.
        StrokePlanningCurve(dc, s, c, LegendSample(key.left + margin, y + th / 2, sample));
        dc.TextOut(key.right - margin, y, LocaleFixed(heightsVary ? s.mountingHeights[c] : s.roadWidths[c], 2) + QStringLiteral(" m"));
    }

    DrawPlanningAidLegend(dc, aid, plot, th);
    // The pen is reset after the curve strokes and the plot frame is drawn last, so its edges lie
    // over the white boxes and curves.
    dc.Pen().SetWidth(bold);
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.FrameRect(plot);
}

QString PlanningAidQuantityText(const PlanningAidTable &aid)
{
    const bool byLane = aid.settings.standard == kRoadStandardEn13201;
    // Observer 1 is always named 1. Observer 2 is named by the lane count under EN 13201 (lanes 3
    // gives 3, the last lane) and as 2 otherwise.
    const int seen = aid.observer == 2 ? (byLane ? int(aid.settings.lanes) : 2) : 1;
    const QString seenBy = QStringLiteral("  ") + RoadObserverText(seen, byLane);
    // Only the luminance quantities 3-5 carry the observer. Quantity 0 and any unknown value fall
    // to the average illuminance.
    switch (aid.quantity) {
    case 1: return RoadText("PAG1Msg", "uniformity g1  ( E min / E average )");
    case 2: return RoadText("PAG2Msg", "uniformity g2  ( E min / E max )");
    case 3: return RoadText("PALMMsg", "average luminance in cd / m²") + seenBy;
    case 4: return RoadText("PAU0Msg", "overall uniformity Uo") + seenBy;
    case 5: return RoadText("PAULMsg", "longitudinal uniformity Ul") + seenBy;
    default: return RoadText("PAEMMsg", "average illuminance in lx");
    }
}

}  // namespace brisel
