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

// TM5 zonal multipliers: row = room index row (0.75 ... 5) * 9 + SHR group (0.5 ... 2.5),
// column = 10-degree zone.
extern const float kTm5ZonalMultipliers[81][9];
// TM5 transfer factors: row = combination * 9 + room index row; work-plane flux per unit first
// fall on the work plane, the walls, the ceiling.
extern const float kTm5TransferFactors[81][3];
// BZ limits: row = room index row, column n - 2: the direct-ratio limit of BZ n.
extern const float kBzLimits[9][9];
// Spacing ratio method A: per step (SHR 0.5 ... 2.5) the angles (degrees) and weights of three
// luminaire groups seen from the middle of a cell, then six seen from under a luminaire.
extern const float kSpacingAngles[9][9];
extern const float kSpacingWeights[9][9];
// Spacing ratio method B, linear luminaires: per step the transverse angles (degrees) of the
// lines of luminaires at 1.5 and 0.5 spacings from the middle of a cell; per step five rows (the
// lines at 1.5, 0.5 spacings from the middle of a cell, at 0, 1, 2 spacings from under a
// luminaire) of factors for the axial classes 1..6 and, column 7, for continuous lines.
extern const float kSpacingLineAngles[9][2];
extern const float kSpacingLineFactors[45][7];

}  // namespace brisel::tables
