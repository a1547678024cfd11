// Grid rules shared by the readers of files that list their angles (IES, TM14) and the writers.
#pragma once

#include <vector>

namespace brisel {

class PhotometricRecord;

// The angle is the whole number of degrees, compared at two decimals.
bool NearAngle(float angle, int degrees);
// Symmetry of a C-system file from its first and last C angle: 0-90 gives 4, 0-180 gives 2,
// 90-270 gives 3, anything else 0.
int IsymFromCRange(float first, float last);

// Stored planes a writer lists: all of them, except that a full circle closed by a plane at
// the first angle + 360 (read from LTLI or TM14 files) lists that plane once, as its first.
int PlanesToWrite(const PhotometricRecord &record);

// A C-system grid of the given planes (the first `planes` C angles; 0 for a single plane)
// and gamma angles, with Isym: counts, first and last angles and the steps (Dc 0 when the
// planes are not equidistant; a single plane gets Dc 15). False when the matrix cannot be had.
bool CreateCGrid(PhotometricRecord &record, int isym, int planes, const std::vector<float> &cAngles,
                 const std::vector<float> &gammas);

// A B-system grid: rows carry the file's vertical angles, columns its horizontal ones.
// False when the matrix cannot be had.
bool CreateBaGrid(PhotometricRecord &record, const std::vector<float> &vertical, const std::vector<float> &horizontal);
// After the intensities of such a grid: Mc, Ng, first and last angles, the symmetry from the
// first vertical and horizontal angle, and the steps.
void FinishBaGrid(PhotometricRecord &record);

}  // namespace brisel
