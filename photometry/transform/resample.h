// Building blocks of the distribution transformations: a new angle grid, its matrix sampled
// from the present distribution, and its installation in the record.
//
// A new matrix is always complete before it replaces the old one, so the lookups that fill it
// still see the distribution as it was.
#pragma once

#include <vector>

#include "photometry/record/photometricrecord.h"

namespace brisel {

// The stored C angles and gamma angles of a new grid, ascending.
struct NewGrid {
    std::vector<float> C;
    std::vector<float> Gamma;
};

// count angles first, first + step, ... (computed in double, so the last one does not drift).
std::vector<float> StepAngles(double first, double step, int count);
// The record's stored C angles (rows 1..Mc) and gamma angles (columns 1..Ng).
std::vector<float> StoredCAngles(const PhotometricRecord &record);
std::vector<float> StoredGammaAngles(const PhotometricRecord &record);
// round(range / step) + 1, or 0 when that is no usable count of a 16-bit grid (step not
// positive, range negative, or more than 65535 angles).
int AngleCount(double range, double step);

// Gamma angles first..last for a file that must cover more than the measured range: the
// stored angles, and on each side that grows an angle kEdgeGap degrees off the measured edge,
// then angles at step (aligned to the stored grid) out to first or last. Lookups give 0
// beyond the measured range, so the angle off the edge holds 0, and the midpoint zone of the
// edge angle grows by kEdgeGap / 2 only: the flux stays within the quadrature's own error.
constexpr double kEdgeGap = 0.01;
std::vector<float> ExtendedGammaAngles(const PhotometricRecord &record, double first, double last, double step);

// Steps for a new grid when the record's own step cannot be divided by: Dc (Dg) on an
// equidistant axis, else CStepMin (GammaStepMin), else the smallest step of the stored
// angles, else the fallback.
float CStepForGrid(PhotometricRecord &record, float fallback);
float GammaStepForGrid(PhotometricRecord &record, float fallback);

// Matrix of the grid with value(c, gamma) at every point; false when the grid is empty or
// too large to allocate.
template <class ValueFn>
bool SampleGrid(const NewGrid &grid, ValueFn value, FloatMatrix &out)
{
    const int mc = int(grid.C.size()), ng = int(grid.Gamma.size());
    if (mc < 1 || ng < 1 || mc > 65535 || ng > 65535 || !out.Create(mc + 1, ng + 1))
        return false;
    for (int j = 1; j <= ng; ++j)
        out.Set(0, j, grid.Gamma[size_t(j - 1)]);
    for (int i = 1; i <= mc; ++i) {
        const float c = grid.C[size_t(i - 1)];
        float *row = out.Row(i);
        row[0] = c;
        for (int j = 1; j <= ng; ++j)
            row[j] = value(c, grid.Gamma[size_t(j - 1)]);
    }
    return true;
}

// Replaces the matrix; Mc, Ng, FirstC, LastC, FirstGamma and LastGamma follow the grid. The
// caller sets the steps, flags and system, then calls Rebind.
void InstallGrid(PhotometricRecord &record, const NewGrid &grid, FloatMatrix &&matrix);
// BindLookups with isym, then ComputeFlux and FindMaximum.
void Rebind(PhotometricRecord &record, int isym);

}  // namespace brisel
