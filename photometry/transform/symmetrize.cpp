#include "photometry/transform/symmetrize.h"

#include <algorithm>

#include "photometry/record/evaluation.h"
#include "photometry/common/mathutil.h"
#include "photometry/transform/regrid.h"
#include "photometry/transform/resample.h"

namespace brisel {

namespace {

// C step when the caller has none: the record's own, 15 degrees for a single plane.
float PresentCStep(PhotometricRecord &record) { return CStepForGrid(record, 15); }

// The directions that symmetry isym makes equal to C (C itself first).
int MirrorAngles(int isym, float c, float out[4])
{
    out[0] = c;
    switch (isym) {
    case 2:
        out[1] = 360 - c;
        return 2;
    case 3:
        out[1] = 180 - c < 0 ? 540 - c : 180 - c;
        return 2;
    default:
        out[1] = 360 - c;
        out[2] = 180 - c;
        out[3] = c + 180;
        return 4;
    }
}

// Folds into symmetry isym (2, 3 or 4) from the full circle at cStep.
void Fold(PhotometricRecord &record, int isym, bool averaging, float cStep)
{
    if (!EnsureCSystem(record))
        return;
    if (record.Isym == isym && RoundEven(10.0 * record.Dc) == RoundEven(10.0 * cStep))
        return;
    if (!Regrid(record, record.Dg, cStep))
        return;

    // Kept planes of the full circle of a planes: the first, how many, the end angles.
    const int a = record.Mc;
    const int first = isym == 3 ? a / 4 : 0;
    const int b = std::max(2, isym == 4 ? a / 4 + 1 : a / 2 + 1);
    const float firstC = isym == 3 ? 90 : 0;
    const float lastC = isym == 2 ? 180 : (isym == 3 ? 270 : 90);
    NewGrid grid{{}, StoredGammaAngles(record)};
    for (int k = 1; k <= b; ++k)
        grid.C.push_back(k == 1 ? firstC : (k == b ? lastC : record.CAngle(first + k)));

    const auto value = [&](float c, float g) {
        if (!averaging)
            return record.Lookup(g, c);
        float mirrors[4];
        const int n = MirrorAngles(isym, c, mirrors);
        float sum = 0;
        for (int k = 0; k < n; ++k)
            sum += record.Lookup(g, mirrors[k]);
        return sum / float(n);
    };
    FloatMatrix matrix;
    if (!SampleGrid(grid, value, matrix))
        return;

    const float fullCircleStep = record.Dc;
    InstallGrid(record, grid, std::move(matrix));
    record.CStep();  // a step that does not divide the range leaves uneven end planes
    record.Dc = fullCircleStep;
    Rebind(record, isym);
}

}  // namespace

void MakeRotational(PhotometricRecord &record, bool averaging)
{
    if (!record.Valid || record.Isym == 1 || !EnsureCSystem(record))
        return;
    const float plane = record.Isym == 3 ? 180 : 0;
    const NewGrid grid{{0}, StoredGammaAngles(record)};
    FloatMatrix matrix;
    const auto value = [&](float, float g) { return averaging ? record.MeanLookup(g) : record.Lookup(g, plane); };
    if (!SampleGrid(grid, value, matrix))
        return;

    InstallGrid(record, grid, std::move(matrix));
    record.Dc = 0;
    record.GridFlags &= uint8_t(~2);
    Rebind(record, 1);
}

void MakeSymmetricC0C180(PhotometricRecord &record, bool averaging, float cStep) { Fold(record, 2, averaging, cStep); }

void MakeSymmetricC90C270(PhotometricRecord &record, bool averaging, float cStep) { Fold(record, 3, averaging, cStep); }

void MakeSymmetricQuadrant(PhotometricRecord &record, bool averaging, float cStep) { Fold(record, 4, averaging, cStep); }

void ChangeSteps(PhotometricRecord &record, float gammaStep, float cStep)
{
    if (!EnsureCSystem(record))
        return;
    const int isym = record.Isym;
    if (!Regrid(record, gammaStep, cStep))
        return;
    switch (isym) {
    case 1: MakeRotational(record, true); break;
    case 2: MakeSymmetricC0C180(record, true, record.Dc); break;
    case 3: MakeSymmetricC90C270(record, true, record.Dc); break;
    case 4: MakeSymmetricQuadrant(record, true, record.Dc); break;
    default: break;
    }
    record.FindMaximum();
    ComputeFlux(record);
}

void ChangeSymmetry(PhotometricRecord &record, int isym, bool averaging)
{
    if (!EnsureCSystem(record))
        return;
    switch (isym) {
    case 0: Regrid(record, record.Dg, PresentCStep(record)); break;
    case 1: MakeRotational(record, averaging); break;
    case 2: MakeSymmetricC0C180(record, averaging, PresentCStep(record)); break;
    case 3: MakeSymmetricC90C270(record, averaging, PresentCStep(record)); break;
    case 4: MakeSymmetricQuadrant(record, averaging, PresentCStep(record)); break;
    default: break;
    }
}

}  // namespace brisel
