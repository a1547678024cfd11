// The planning-aid drawings: the diagram of one quantity over the spacing (three curves for
// three mounting heights or three road widths) and the table of the quantity for all
// 3 widths x 3 heights x 17 spacings. Both follow the diagram routine contract
// (diagramroutine.h) with the planning aid as settings record; its result table must be
// filled (ComputePlanningAid) and its quantity and observer set by the caller.
#pragma once

#include "calc/road/planningaid.h"
#include "output/diagrams/diagramroutine.h"

namespace brisel {

void DrawPlanningAidDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                            bool print, PlanningAidTable &aid, Rect &frame);
// Draws into the full width of the frame, 18 text lines high; frame out ends at the used
// bottom, so that a second table (observer 2) can follow below it.
void DrawPlanningAidTable(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                          bool print, PlanningAidTable &aid, Rect &frame);
// The rectangle a table would take in the area, without drawing.
Rect PlanningAidTableArea(DeviceContext &target, const Rect &area);

// The caption of the aid's quantity (0-5) for its observer, as the diagram's y axis shows it;
// under EN 13201-3 observer 1 is named as that of lane 1, observer 2 as that of the last lane.
QString PlanningAidQuantityText(const PlanningAidTable &aid);

}  // namespace brisel
