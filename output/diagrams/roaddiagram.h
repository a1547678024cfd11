// The road diagram: E (illuminance mode) or L of one observer (luminance mode) over one
// luminaire spacing, with axes, legend, summary line and the value table of the standard
// points. The routine contract of diagramroutine.h with the road calculation as settings
// record: its settings, flux, mode and observer set by the caller; the routine computes the
// grids, statistics, SR (illuminance) and TI (luminance) into it. A geometry the calculation
// refuses is drawn as its message. The iso-line levels are those of the isolux settings.
//
// With EN 13201-3 as the settings' standard the diagram shows that standard's field and grid
// (the luminance of the observer in lane 1, or lane 2 for observer 2), the legend names the
// method and the lanes, and a line below the summary the EN 13201-2 classes the installation
// meets (judged on the worst lane). DIN 5044 draws as it always has.
#pragma once

#include "calc/planes/isoluxsettings.h"
#include "calc/road/roadcalc.h"
#include "output/diagrams/diagramroutine.h"

#include <QString>

namespace brisel {

void DrawRoadDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile, bool print,
                     RoadCalculation &calc, const IsoluxSettings &levels, Rect &frame);

// The summary: illuminance mode two lines (averages and extremes; uniformities and SR), luminance
// mode one (averages, uniformities and TI of the observer).
QStringList RoadSummaryTexts(const RoadCalculation &calc, const RoadStats &stats);

}  // namespace brisel
