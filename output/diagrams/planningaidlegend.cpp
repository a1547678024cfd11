/*
 * Strokes the planning-aid curves in their three styles and builds the legend texts that both the
 * diagram and the table share. The diagram and its key use StrokePlanningCurve with the same curve
 * index, so a key sample matches its curve. The arrangement and surface texts serve both the
 * legend and the table's own legend lines. DrawPlanningAidLegend gathers texts and values into a
 * RoadLegend and leaves its layout to DrawRoadLegend.
 */
#include "output/diagrams/planningaidlegend.h"

#include <algorithm>
#include <vector>

#include "output/diagrams/curvestyle.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/surface/drawstate.h"
#include "photometry/common/mathutil.h"

namespace brisel {

void StrokePlanningCurve(DrawingSurface &dc, const PlanningAidSettings &settings, int c,
                         std::span<const Point> points)
{
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    // With curve style 0 each curve is solid in its own colour, with the index clamped to the
    // three colours. In any other style curve 0 is solid black.
    if (settings.curveStyle == 0 || c == 0) {
        dc.Pen().SetColor(settings.curveStyle == 0 ? settings.curveColours[std::clamp(c, 0, 2)] : 0);
        dc.Polyline(points);
        return;
    }
    dc.Pen().SetColor(0);
    // The dash unit is the bold width, at least 1, so a zero line width still gives dashes. With
    // bold 6, curve 1 passes 48 and 18 and curve 2 passes 18 and 3.
    const int32_t unit = std::max<int32_t>(bold, 1);
    if (c == 1)
        dc.DashedPolyline(points, 8 * unit, 3 * unit);
    else
        dc.DashedPolyline(points, 3 * unit, std::max<int32_t>(unit / 2, 1));
}

QString PlanningArrangementText(const PlanningAidSettings &s)
{
    // The planning aid has no double luminaire: a centred arrangement is just "centre".
    const int arrangement = RoadArrangementIndex(s.centred, s.twinLuminaire, s.arrangement);
    return RoadArrangementText(arrangement == 4 ? 0 : arrangement);
}

QString PlanningSurfaceText(const PlanningAidTable &aid, const QString &between)
{
    return RoadText("SRFVMsg", "valid for road surface") + between +
           RoadSurfaceText(aid.surface, aid.q0, QStringLiteral(" / qo = "));
}

void DrawPlanningAidLegend(DrawingSurface &dc, const PlanningAidTable &aid, const Rect &plot, int32_t th)
{
    const PlanningAidSettings &s = aid.settings;
    const int32_t rows[3] = {plot.top - int32_t(RoundEven(3.75 * th)), plot.top - int32_t(RoundEven(2.5 * th)),
                             plot.top - int32_t(RoundEven(1.25 * th))};
    dc.Pen().SetColor(0);

    RoadLegend legend;
    // The legend names the dimension the curves hold fixed, at its middle value (index 1),
    // matching CurveRun.
    if (s.heightCount > 1)
        legend.left.push_back({RoadText("FBBMSG", "road width"), LocaleFixed(s.roadWidths[1], 2), QStringLiteral("m")});
    else
        legend.left.push_back({RoadText("LPHMSG", "mounting height"), LocaleFixed(s.mountingHeights[1], 2), QStringLiteral("m")});
    if (!s.centred)
        legend.left.push_back({RoadText("LPUMsg", "overhang"), LocaleFixed(s.overhang, 1), QStringLiteral("m")});
    legend.arrangement = PlanningArrangementText(s);

    // Middle: the aiming angles.
    legend.middleAnchor = RoadText("LPUMsg", "overhang") + QStringLiteral("  :  X.XX m");
    legend.angles[0] = RoadText("AWMSG", "tilt angle");
    legend.angles[1] = RoadText("SWMSG", "rotation angle");
    legend.angles[2] = RoadText("OriMsg", "orientation");
    legend.values[0] = s.tilt;
    legend.values[1] = s.swivel;
    legend.values[2] = s.orientation;

    // Right: maintenance factor, the method, the surface for luminance quantities.
    legend.right[0] = RoadText("VMMsg", "maintenance factor") + QStringLiteral("  :  ") + LocaleFixed(s.maintenanceFactor, 1);
    legend.right[1] = RoadMethodText(s.standard);
    // The road surface matters only for the luminance quantities 3-5.
    if (aid.quantity >= 3)
        legend.right[2] = PlanningSurfaceText(aid, QStringLiteral(" :  "));
    DrawRoadLegend(dc, plot, rows, legend);
}

}  // namespace brisel
