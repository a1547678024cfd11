/*
 * Supplies the angle lists, step choices and matrix installation that the transformations share.
 * Angle lists come from a start and a step, from the record's stored rows and columns, or from the
 * stored gammas widened by edge angles. The step helpers read the record's list step without
 * leaving GridFlags changed. InstallGrid followed by Rebind puts a sampled matrix in place and
 * updates lookups, flux and maximum.
 */
#include "photometry/transform/resample.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

// Steps that round to 0 at two decimals cannot be divided by.
constexpr float kMinStep = 0.005f;

// uneven marks an axis that is not equidistant, so its stated step is passed over. For example, Dg
// 0 with GammaStepMin 2.5 returns 2.5.
float StepForGrid(float step, bool uneven, float stepMin, float listStep, float fallback)
{
    if (!uneven && step >= kMinStep)
        return step;
    if (stepMin >= kMinStep)
        return stepMin;
    return listStep >= kMinStep ? listStep : fallback;
}

}  // namespace

std::vector<float> StepAngles(double first, double step, int count)
{
    // A negative count gives an empty vector, and the loop does not run.
    std::vector<float> angles(size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        angles[size_t(k)] = float(first + step * k);
    return angles;
}

std::vector<float> StoredCAngles(const PhotometricRecord &record)
{
    std::vector<float> angles;
    for (int i = 1; i <= record.Mc; ++i)
        angles.push_back(record.CAngle(i));
    return angles;
}

std::vector<float> StoredGammaAngles(const PhotometricRecord &record)
{
    std::vector<float> angles;
    for (int j = 1; j <= record.Ng; ++j)
        angles.push_back(record.GammaAngle(j));
    return angles;
}

std::vector<float> ExtendedGammaAngles(const PhotometricRecord &record, double first, double last, double step)
{
    std::vector<float> angles;
    const double low = record.GammaAngle(1), high = record.GammaAngle(record.Ng);
    const double tolerance = step / 1000;
    if (first < low - kEdgeGap) {
        // With low 10, first 0 and step 5, ceil(2 - 1e-6) = 2 gives 0 and 5, then the edge angle
        // 9.99. The 1e-6 keeps a quotient a hair above 2 from adding a step.
        for (double a = low - step * std::ceil((low - first) / step - 1e-6); a < low - kEdgeGap - tolerance; a += step)
            angles.push_back(float(std::max(a, first)));
        angles.push_back(float(low - kEdgeGap));
    }
    const std::vector<float> stored = StoredGammaAngles(record);
    angles.insert(angles.end(), stored.begin(), stored.end());
    if (last > high + kEdgeGap) {
        angles.push_back(float(high + kEdgeGap));
        // Steps stay aligned to high. Angles not above the edge angle are skipped, which can
        // happen only for steps near kEdgeGap.
        for (double a = high + step; a < last + tolerance; a += step) {
            if (a > high + kEdgeGap + tolerance)
                angles.push_back(float(std::min(a, last)));
        }
        // The last angle is added when the steps miss it; step 7 from 90, for example, ends at 174
        // and then 180 is added.
        if (angles.back() < float(last))
            angles.push_back(float(last));
    }
    return angles;
}

int AngleCount(double range, double step)
{
    // The negated tests also reject NaN.
    if (!(step > 0) || !(range >= 0))
        return 0;
    const double steps = range / step;
    // Below 65534.5 the rounded count stays at most 65535 angles; for example, AngleCount(360, 15)
    // = 25.
    return steps < 65534.5 ? int(RoundEven(steps)) + 1 : 0;
}

float CStepForGrid(PhotometricRecord &record, float fallback)
{
    const uint8_t flags = record.GridFlags;
    const float listStep = record.CStep();  // CStep also sets the flag bit: keep the record's
    record.GridFlags = flags;
    // Bit 2 of the flags marks an uneven C axis and bit 1 an uneven gamma axis.
    return StepForGrid(record.Dc, flags & 2, record.CStepMin, listStep, fallback);
}

float GammaStepForGrid(PhotometricRecord &record, float fallback)
{
    const uint8_t flags = record.GridFlags;
    const float listStep = record.GammaStep();
    record.GridFlags = flags;
    return StepForGrid(record.Dg, flags & 1, record.GammaStepMin, listStep, fallback);
}

void InstallGrid(PhotometricRecord &record, const NewGrid &grid, FloatMatrix &&matrix)
{
    // front and back need a non-empty grid, which a successful SampleGrid guarantees.
    record.Matrix = std::move(matrix);
    record.Mc = uint16_t(grid.C.size());
    record.Ng = uint16_t(grid.Gamma.size());
    record.FirstC = grid.C.front();
    record.LastC = grid.C.back();
    record.FirstGamma = grid.Gamma.front();
    record.LastGamma = grid.Gamma.back();
}

void Rebind(PhotometricRecord &record, int isym)
{
    record.BindLookups(isym);
    ComputeFlux(record);
    record.FindMaximum();
}

}  // namespace brisel
