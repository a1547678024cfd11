// Data tables of the glare and utilisation calculations, generated at build time by
// brisel-tablegen from the room models documented in tools/tablegen/roommodels.h.
#pragma once

namespace brisel::tables {

// LiTG flux factors: row = room index (0.6 ... 5.0) * 36 + 5-degree zone (18 lower zones to the
// work plane, 18 upper zones to the ceiling); column = distribution class 1..5.
extern const float kLitgFluxFactors[360][5];
// Direct part of each lower 5-degree zone on the reference plane of the UGR room
// (X index * 6 + Y index, sizes 2, 3, 4, 6, 8, 12 H).
extern const float kUgrFloorFactors[36][18];
// The 15 UGR reference tables BK00 ... BK12, BKBF, BKFF in the layout of the uncorrected
// tables (X index * 6 + Y index).
extern const float kUgrReferenceTables[15][36];

}  // namespace brisel::tables
