// Re-sampling a distribution onto a new grid: B/A to C, a new full circle, a longer gamma range.
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

// Converts a B or A record into the C-gamma system with symmetry code isym (0..4): planes by
// the symmetry at cStep (0..360, one plane, 0..180, 90..270, 0..90) and gamma angles
// first..last at gammaStep. False, with the record unchanged, for a C record, an invalid
// record, an unknown symmetry code or steps and ranges that give no grid.
bool ConvertToC(PhotometricRecord &record, int isym, float lastGamma, float firstGamma, float gammaStep,
                float cStep);

// Re-samples a C record onto a full circle at cStep (15 when it rounds to 0) with gamma angles
// from FirstGamma at gammaStep (the record's own step when it is 0). Nothing happens to an
// unsymmetric record that already has these steps, nor to a B or A record. True when the
// record is (now) such a full circle.
bool Regrid(PhotometricRecord &record, float gammaStep, float cStep);

// Adds gamma columns up to lastGamma at the record's gamma step, holding what the distribution
// gives there (0 beyond its last gamma angle, which LastGamma keeps). C records only; nothing
// happens when lastGamma is not beyond the last stored gamma angle.
void ExtendGamma(PhotometricRecord &record, float lastGamma);

// Converts a B or A record to C over gamma 0..90 at the smaller of GammaStepMin and CStepMin
// (5 when that rounds to 0), the first step of the folding operations. True when the record
// is (now) in the C system.
bool EnsureCSystem(PhotometricRecord &record);

}  // namespace brisel
