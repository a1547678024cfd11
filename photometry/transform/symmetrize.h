// Folding a distribution into a symmetry form, and new steps with the symmetry kept.
//
// The folds sample the full circle (Regrid) and keep the planes of the symmetric range; with
// averaging a plane takes the mean of the directions the symmetry makes equal. A B or A
// record is converted to C first (EnsureCSystem). Dc stays at the step of the full circle.
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

// Rotational symmetry (Isym 1): with averaging the mean over the azimuth, else the plane C0
// (C180 for a record symmetric to C90-C270). Nothing happens to a rotational record.
void MakeRotational(PhotometricRecord &record, bool averaging);
// Symmetry to the C0-C180 plane (Isym 2), planes 0..180 at cStep.
void MakeSymmetricC0C180(PhotometricRecord &record, bool averaging, float cStep);
// Symmetry to the C90-C270 plane (Isym 3), planes 90..270 at cStep.
void MakeSymmetricC90C270(PhotometricRecord &record, bool averaging, float cStep);
// Symmetry to both planes (Isym 4), planes 0..90 at cStep.
void MakeSymmetricQuadrant(PhotometricRecord &record, bool averaging, float cStep);

// New grid steps with the symmetry kept (restored with averaging).
void ChangeSteps(PhotometricRecord &record, float gammaStep, float cStep);
// New symmetry (0..4) at the present C step: 0 is the full circle.
void ChangeSymmetry(PhotometricRecord &record, int isym, bool averaging);

}  // namespace brisel
