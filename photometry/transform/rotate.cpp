#include "photometry/transform/rotate.h"

#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/common/mathutil.h"
#include "photometry/transform/resample.h"

namespace brisel {

namespace {

// Row-major 3 x 3 matrix of the turn (single precision, as the turned directions are).
struct PlaneRotation {
    float m[9];
};

PlaneRotation RotationMatrix(float t1, float t2, float r)
{
    const float rad = float(kDegToRad);
    const float d = r * rad, l = -t1 * rad, f = t2 * rad;
    const float sd = std::sin(d), cd = std::cos(d), sl = std::sin(l), cl = std::cos(l);
    const float sf = std::sin(f), cf = std::cos(f);
    return {{cd * cf - sd * sl * sf, sd * cf + cd * sl * sf, -cl * sf,
             -sd * cl, cd * cl, sl,
             sd * sl * cf + cd * sf, sd * sf - cd * sl * cf, cl * cf}};
}

// Azimuth of (x, y) in [0, 360): the arc tangent corrected by quadrant.
float Azimuth(float x, float y)
{
    float c = x != 0 ? std::atan(y / x) / float(kDegToRad) : 0.0f;
    if (x < 0)
        c += 180;
    else if (x == 0)
        c += y > 0 ? 90 : (y < 0 ? 270 : 0);
    else if (y < 0)
        c += 360;
    while (c >= 360)
        c -= 360;
    while (c < 0)
        c += 360;
    return c;
}

// The intensity that the turned distribution has at (c, gamma): the former distribution in
// the direction that the turn brings there.
float TurnedIntensity(const PhotometricRecord &record, const PlaneRotation &rot, float c, float gamma)
{
    const float rad = float(kDegToRad);
    const float sg = std::sin(gamma * rad);
    const float x = std::cos(c * rad) * sg, y = std::sin(c * rad) * sg, z = -std::cos(gamma * rad);
    const float *m = rot.m;
    const float xr = m[0] * x + m[1] * y + m[2] * z;
    const float yr = m[3] * x + m[4] * y + m[5] * z;
    const float zr = m[6] * x + m[7] * y + m[8] * z;
    const float s = std::sqrt(xr * xr + yr * yr);
    const float gammaR = s != 0 ? std::atan(zr / s) / rad + 90.0f : (zr > 0 ? 180.0f : 0.0f);
    return record.Lookup(gammaR, Azimuth(xr, yr));
}

// Azimuth c - turn in [0, 360).
float TurnedBack(float c, float turn)
{
    float a = std::fmod(c - turn, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// A turn about the vertical axis only relabels the planes: the full circle at the record's C
// step over the stored gamma angles, each value the stored one where the turn maps a grid
// plane onto a stored plane. Nothing is rescaled.
void TurnAboutVertical(PhotometricRecord &record, float turn)
{
    if (record.Isym == 1)
        return;  // rotationally symmetric: every turn leaves it as it is
    const int n = AngleCount(360, CStepForGrid(record, 15)) - 1;
    if (n < 1)
        return;
    NewGrid grid{StepAngles(0, 360.0 / n, n), StoredGammaAngles(record)};
    FloatMatrix matrix;
    if (!SampleGrid(grid, [&](float c, float g) { return record.Lookup(g, TurnedBack(c, turn)); }, matrix))
        return;
    const float firstGamma = record.FirstGamma, lastGamma = record.LastGamma;
    InstallGrid(record, grid, std::move(matrix));
    // The lookups treat the stored gamma range as measured: keep it.
    record.FirstGamma = firstGamma;
    record.LastGamma = lastGamma;
    record.Dc = float(360.0 / n);
    record.GridFlags = uint8_t(record.GridFlags & 1);
    Rebind(record, 0);
}

// Light output ratio of value sampled on grid, as a record of that grid (like record) has it.
template <class ValueFn>
float LorOnGrid(const PhotometricRecord &record, const NewGrid &grid, ValueFn value)
{
    PhotometricRecord probe = record;
    FloatMatrix matrix;
    if (!SampleGrid(grid, value, matrix))
        return 0;
    InstallGrid(probe, grid, std::move(matrix));
    probe.GridFlags = 0;
    Rebind(probe, 0);
    return probe.LOR;
}

// The tilted distribution: each new direction takes the intensity of the direction rot brings it
// to. turn is the turn about the vertical axis alone, done when nothing is tilted.
void TurnBy(PhotometricRecord &record, const PlaneRotation &rot, bool tilted, float turn)
{
    if (!record.Valid || record.PhotometricSystem != 0)
        return;
    ComputeFlux(record);
    if (!tilted) {
        TurnAboutVertical(record, turn);
        return;
    }

    // Gamma 0..180 in whole steps of about the record's own step.
    const int ng = AngleCount(180, GammaStepForGrid(record, 180));
    const int n = record.Isym == 1 ? 24 : AngleCount(360, CStepForGrid(record, 15)) - 1;
    if (ng < 2 || n < 1)
        return;
    NewGrid grid{StepAngles(0, 360.0 / n, n), StepAngles(0, 180.0 / (ng - 1), ng)};
    // The light output ratio to keep is the one the untilted distribution has on the new
    // grid: on its own gamma range the quadrature gives a different figure for the same light.
    const float lor0 = LorOnGrid(record, grid, [&](float c, float g) { return record.Lookup(g, c); });
    FloatMatrix matrix;
    if (!SampleGrid(grid, [&](float c, float g) { return TurnedIntensity(record, rot, c, g); }, matrix))
        return;

    InstallGrid(record, grid, std::move(matrix));
    record.Dc = float(360.0 / n);
    record.Dg = float(180.0 / (ng - 1));
    record.GridFlags = 0;
    Rebind(record, 0);
    // A tilt that leaves no light at the new grid points has nothing to scale.
    if (record.LOR != lor0 && record.LOR != 0 && lor0 != 0)
        ScaleIntensities(record, lor0 / record.LOR);
}

}  // namespace

void Rotate(PhotometricRecord &record, float t1, float t2, float r)
{
    TurnBy(record, RotationMatrix(t1, t2, r), t1 != 0 || t2 != 0, r);
}

void RotateBack(PhotometricRecord &record, float t1, float t2, float r)
{
    // The turn is a rotation: its inverse is its transpose.
    const PlaneRotation rot = RotationMatrix(t1, t2, r);
    const float *m = rot.m;
    TurnBy(record, {{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}}, t1 != 0 || t2 != 0, -r);
}

void ScaleIntensities(PhotometricRecord &record, float factor)
{
    if (!record.Valid)
        return;
    for (int i = 1; i <= record.Mc; ++i) {
        for (int j = 1; j <= record.Ng; ++j)
            record.SetValue(i, j, record.Value(i, j) * factor);
    }
    ComputeFlux(record);
    record.FindMaximum();
}

}  // namespace brisel
