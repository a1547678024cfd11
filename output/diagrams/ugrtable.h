// The UGR table of a luminaire (calc/glare/ugr.h) as the glare tab, data sheets and graphic files show
// it: 19 rooms x (view C0: five reflectance combinations | view C90: the same) for the
// luminaire's lamp flux at the luminaire spacing of the settings (named in the heading), the
// observer-position variation and the reference match. A record without a table (no downward
// light or no luminous area) draws the frame only.
#pragma once

#include "calc/glare/ugrsettings.h"
#include "output/diagrams/diagramroutine.h"

namespace brisel {

void DrawUgrTable(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile, bool print,
                  const UgrSettings &settings, Rect &frame);

}  // namespace brisel
