#include "output/planningaidlegend.h"

#include <algorithm>
#include <vector>

#include "output/curvestyle.h"
#include "output/drawstate.h"
#include "output/polargeometry.h"
#include "output/roaddiagramtext.h"
#include "photometry/mathutil.h"

namespace brisel {

void StrokePlanningCurve(TSimpleDC &dc, const PlanningAidSettings &settings, int c,
                         std::span<const TPoint> points)
{
    const int32_t bold = DrawingState().boldLineWidth;
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    if (settings.CMODE == 0 || c == 0) {
        dc.Pen().SetColor(settings.CMODE == 0 ? settings.COLS[std::clamp(c, 0, 2)] : 0);
        dc.Polyline(points);
        return;
    }
    dc.Pen().SetColor(0);
    const int32_t unit = std::max<int32_t>(bold, 1);
    if (c == 1)
        dc.DashedPolyline(points, 8 * unit, 3 * unit);
    else
        dc.DashedPolyline(points, 3 * unit, std::max<int32_t>(unit / 2, 1));
}

QString PlanningArrangementText(const PlanningAidSettings &s)
{
    switch (RoadArrangementIndex(s.Center, s.dblLum, s.PosMode)) {
    case 0:
    case 4: return QStringLiteral("Leuchtenanordnung mittig");
    case 2: return QStringLiteral("Leuchtenanordnung zweiseitig");
    case 3: return QStringLiteral("Leuchtenanordnung zweiseitig versetzt");
    default: return QStringLiteral("Leuchtenanordnung einseitig");
    }
}

QString PlanningSurfaceText(const tplanaid &aid, const QString &between)
{
    return QString::fromUtf8("gültig für Straßenbelag") + between +
           RoadSurfaceText(aid.surface, aid.q0, QStringLiteral(" / qo = "));
}

void DrawPlanningAidLegend(TSimpleDC &dc, const tplanaid &aid, const TRect &plot, int32_t th)
{
    const PlanningAidSettings &s = aid.settings;
    const int32_t rows[3] = {plot.top - int32_t(RoundEven(3.75 * th)), plot.top - int32_t(RoundEven(2.5 * th)),
                             plot.top - int32_t(RoundEven(1.25 * th))};
    dc.Pen().SetColor(0);

    std::vector<TLegendLine> left;
    if (s.NUMHGT > 1)
        left.push_back({QStringLiteral("Fahrbahnbreite"), LocaleFixed(s.W[1], 2), QStringLiteral("m")});
    else
        left.push_back({QString::fromUtf8("Lichtpunkthöhe"), LocaleFixed(s.H[1], 2), QStringLiteral("m")});
    if (!s.Center)
        left.push_back({QString::fromUtf8("Lichtpunktüberhang"), LocaleFixed(s.OvrHang, 1), QStringLiteral("m")});
    DrawLegendBlock(dc, plot.left, rows, left);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(plot.left, rows[2], PlanningArrangementText(s));

    // Middle: the aiming angles.
    const int32_t middle = (plot.left + plot.right) / 2 -
                           dc.TextWidth(QString::fromUtf8("Lichtpunktüberhang  :  X.XX m")) / 2;
    const QString angles[3] = {QStringLiteral("Anstellwinkel"), QStringLiteral("Schwenkwinkel"),
                               QStringLiteral("Orientierung")};
    const double values[3] = {s.TILT, s.DC0, s.ORI};
    DrawAngleBlock(dc, middle, rows, angles, values);

    // Right: maintenance factor, the method, the surface for luminance quantities.
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(plot.right, rows[0], QStringLiteral("Verminderungsfaktor  :  ") + LocaleFixed(s.vFact, 1));
    dc.TextOut(plot.right, rows[1], QString::fromUtf8("berechnet gemäß DIN 5044"));
    if (aid.quantity >= 3)
        dc.TextOut(plot.right, rows[2], PlanningSurfaceText(aid, QStringLiteral(" :  ")));
}

}  // namespace brisel
