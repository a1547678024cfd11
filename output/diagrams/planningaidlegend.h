// Curve styles and legend of the planning-aid drawings.
#pragma once

#include <QString>

#include <span>

#include "calc/road/planningaid.h"
#include "output/surface/drawingsurface.h"

namespace brisel {

// Curve c (0-2) with the bold pen: CMODE 0 solid in COLS, else black, solid, long dashes,
// short dashes.
void StrokePlanningCurve(DrawingSurface &dc, const PlanningAidSettings &settings, int c,
                         std::span<const Point> points);

// "luminaires in the centre" ... "luminaires on both sides, staggered".
QString PlanningArrangementText(const PlanningAidSettings &settings);
// "valid for road surface" + between + "R 3 / qo = 0.07".
QString PlanningSurfaceText(const PlanningAidTable &aid, const QString &between);

// The three legend rows above the plot (3.75, 2.5 and 1.25 text heights of th above it).
void DrawPlanningAidLegend(DrawingSurface &dc, const PlanningAidTable &aid, const Rect &plot, int32_t th);

}  // namespace brisel
