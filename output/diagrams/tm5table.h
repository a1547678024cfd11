// The TM5 table: utilisation factors x 100 for the nine reflectance combinations, the direct
// ratios and the BZ classes across the nine room indices, with the spacing-to-height ratios
// below. The routine runs the TM5 calculation on the record itself.
#pragma once

#include "output/diagrams/diagramroutine.h"

namespace brisel {

void DrawTm5Table(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile, bool print,
                  Rect &frame);

}  // namespace brisel
