// Builds small records in memory for tests: a grid and an intensity function of (C, gamma).
#pragma once

#include <functional>
#include <vector>

#include "photometry/record/photometricrecord.h"

namespace brisel::test {

using IntensityFn = std::function<float(float c, float gamma)>;

// Equidistant angles first, first + step, ..., last.
std::vector<float> Angles(float first, float step, float last);

// A C-system record with the given stored planes and gamma angles; the grid flags and steps
// follow from the angles (as a reader sets them).
PhotometricRecord MakeRecord(int isym, const std::vector<float> &cAngles, const std::vector<float> &gammas,
                  const IntensityFn &intensity);

// A record in the B (system 1) or A (system 2) photometric system: rows are the vertical
// angles, columns the horizontal angles, intensity(h, v) at each point.
PhotometricRecord MakeBRecord(int system, int isym, const std::vector<float> &verticals,
                   const std::vector<float> &horizontals, const IntensityFn &intensity);

}  // namespace brisel::test
