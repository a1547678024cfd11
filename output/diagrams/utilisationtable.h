// The LiTG utilisation table ("utilization factors"): eta x LOR in per cent for the ten room
// indices and the last eight reflectance combinations of calc/utilisation/litgefficiency.h. The routine
// runs the efficiency calculation itself (with the cavity when more than 5 % goes up).
#pragma once

#include "output/diagrams/diagramroutine.h"

namespace brisel {

void DrawUtilisationTable(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile, bool print,
                          Rect &frame);

}  // namespace brisel
