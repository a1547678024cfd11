/*
 * Re-samples a record onto a new C-gamma grid. Each entry point checks validity and the system,
 * then counts planes and gamma angles with AngleCount. It builds a NewGrid and fills a matrix
 * through the record's own Lookup while the old matrix is still installed. Only then does it call
 * InstallGrid, set steps, range and system, and finish with Rebind, so any failure before
 * InstallGrid leaves the record unchanged.
 */
#include "photometry/transform/regrid.h"

#include <algorithm>

#include "photometry/common/mathutil.h"
#include "photometry/transform/resample.h"

namespace brisel {

namespace {

bool RoundsToZero(float step) { return RoundEven(100.0 * step) == 0; }

// Sampled with the record's own lookup at every point of the grid.
bool SampleLookup(const PhotometricRecord &record, const NewGrid &grid, FloatMatrix &matrix)
{
    return SampleGrid(grid, [&](float c, float g) { return record.Lookup(g, c); }, matrix);
}

}  // namespace

bool ConvertToC(PhotometricRecord &record, int isym, float lastGamma, float firstGamma, float gammaStep,
                float cStep)
{
    // System 0 is the C system this converts to, so a record already in it is refused.
    if (!record.Valid || record.PhotometricSystem == 0 || isym < 0 || isym > 4)
        return false;
    // First angle and range of the planes by the symmetry.
    static constexpr float kStart[5] = {0, 0, 0, 90, 0};
    static constexpr float kRange[5] = {0, 0, 180, 180, 90};
    int mc = 1;
    // For isym 0 with cStep 15, AngleCount(360, 15) gives 25 angles 0..360; one fewer keeps 360
    // from repeating 0, leaving 24 planes. For isym 2 or 3 it gives 13 planes over 180 degrees,
    // for isym 4 it gives 7 planes over 0..90, and isym 1 keeps a single plane at 0.
    if (isym == 0)
        mc = AngleCount(360, cStep) - 1;
    else if (isym != 1)
        mc = AngleCount(kRange[isym], cStep);
    const int ng = AngleCount(double(lastGamma) - firstGamma, gammaStep);
    if (mc < 1 || ng < 1)
        return false;
    const NewGrid grid{StepAngles(kStart[isym], cStep, mc), StepAngles(firstGamma, gammaStep, ng)};
    FloatMatrix matrix;
    if (!SampleLookup(record, grid, matrix))
        return false;

    InstallGrid(record, grid, std::move(matrix));
    record.LastGamma = lastGamma;
    // The new axes are equidistant, so the flags that mark uneven axes are cleared.
    record.GridFlags = 0;
    record.PhotometricSystem = 0;
    record.Dg = gammaStep;
    record.Dc = cStep;
    Rebind(record, isym);
    return true;
}

bool Regrid(PhotometricRecord &record, float gammaStep, float cStep)
{
    if (!record.Valid || record.PhotometricSystem != 0)
        return false;
    if (RoundsToZero(cStep))
        cStep = 15;
    if (gammaStep <= 0)
        gammaStep = GammaStepForGrid(record, 5);
    // An unsymmetric record already at these steps counts as done, and its matrix is not
    // re-sampled.
    if (record.Isym == 0 && record.Dc == cStep && record.Dg == gammaStep)
        return true;
    const float firstGamma = record.FirstGamma, lastGamma = record.LastGamma;
    const int n = AngleCount(360, cStep) - 1;
    const int ng = AngleCount(double(lastGamma) - firstGamma, gammaStep);
    if (n < 1 || ng < 1)
        return false;
    const NewGrid grid{StepAngles(0, cStep, n), StepAngles(firstGamma, gammaStep, ng)};
    FloatMatrix matrix;
    if (!SampleLookup(record, grid, matrix))
        return false;

    InstallGrid(record, grid, std::move(matrix));
    record.FirstGamma = firstGamma;
    record.LastGamma = lastGamma;
    record.PhotometricSystem = 0;
    // CStep and GammaStep here read the angles that InstallGrid just stored.
    const float dc = record.CStep();
    record.Dc = record.Mc > 1 ? dc : cStep;  // one plane: keep a step the lookup can divide by
    record.Dg = record.GammaStep();
    Rebind(record, 0);
    return true;
}

void ExtendGamma(PhotometricRecord &record, float lastGamma)
{
    if (!record.Valid || record.PhotometricSystem != 0 || lastGamma <= record.GammaAngle(record.Ng))
        return;
    // The gamma step falls back to 5 only when the record offers no usable step of its own.
    const float step = GammaStepForGrid(record, 5);
    const NewGrid grid{StoredCAngles(record), ExtendedGammaAngles(record, record.FirstGamma, lastGamma, step)};
    // Ng is 16 bits wide, so a longer angle list is dropped before anything is sampled.
    if (grid.Gamma.size() > 65535)
        return;
    FloatMatrix matrix;
    if (!SampleLookup(record, grid, matrix))
        return;

    // InstallGrid sets LastGamma to the new last angle, so the old value is saved first.
    const float formerLast = record.LastGamma;
    InstallGrid(record, grid, std::move(matrix));
    // Lookups above the former last angle keep answering 0.
    record.LastGamma = formerLast;
    record.Dg = record.GammaStep();
    record.GammaStepMin = step;  // the angle off the edge is no step of the grid
    Rebind(record, record.Isym);
}

bool EnsureCSystem(PhotometricRecord &record)
{
    if (!record.Valid)
        return false;
    if (record.PhotometricSystem == 0)
        return true;
    // For example, GammaStepMin 2.5 and CStepMin 5 give 2.5 for both axes: 144 planes and
    // AngleCount(90, 2.5) = 37 gamma columns.
    float step = std::min(record.GammaStepMin, record.CStepMin);
    if (RoundsToZero(step) || step < 0)
        step = 5;
    // The arguments are in order lastGamma 90 and firstGamma 0, with symmetry 0 for a full circle.
    return ConvertToC(record, 0, 90, 0, step, step);
}

}  // namespace brisel
