/*
 * Computes horizontal illuminance from one placed luminaire. PlaneLuminaire inverts the placement
 * once; each plane point is then mapped into the luminaire's frame, and its direction and distance
 * feed the record's intensity lookup. ComputePlane fills the isolux cells with these values, and
 * ComputeFloorCurves samples them along x for up to three heights. FloorCurveScale chooses an axis
 * for those curves.
 */
#include "calc/planes/planeilluminance.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

PlaneLuminaire::PlaneLuminaire(const PhotometricRecord &record, const LuminairePlacement &placement, double factor)
    : mRecord(record), mPlacement(placement), mFactor(factor)
{
    // World frame: the plane is y = 0 with plane x along world z and plane y along world x.
    const Matrix4 m = Matrix4::Placement({placement.y, placement.h, placement.x}, placement.tilt,
                                         placement.orientation - 90, placement.swivel);
    m.Inverse(mToLuminaire);  // identity when singular
}

void PlaneLuminaire::Direction(double x, double y, double &gamma, double &c) const
{
    const Vec3 v = mToLuminaire.Transform({y, 0, x});
    const double q = std::hypot(v.x, v.z);
    // Below the luminaire v.y is negative, so gamma is 0 straight down and 90 in the luminaire's
    // horizontal plane.
    gamma = std::atan2(q, -v.y) / kDegToRad;
    // atan2 lies in (-180, 180], so c starts in [180, 540), and one subtraction brings it into [0,
    // 360).
    c = 360 - std::atan2(v.z, v.x) / kDegToRad;
    if (c >= 360)
        c -= 360;
}

double PlaneLuminaire::Illuminance(double x, double y) const
{
    const Vec3 v = mToLuminaire.Transform({y, 0, x});
    double r2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // At the luminaire's own position r2 is taken as 0.01 so the division below never divides by
    // zero.
    if (r2 == 0)
        r2 = 0.01;
    // The cosine of incidence is h / r, from the mounting height. Example: straight below at h 6
    // m, r2 is 36, and 100 cd/klm with factor 16 gives 1600 / 36 ≈ 44.4 lx.
    const double cosEps = std::sqrt(mPlacement.h * mPlacement.h / r2);
    double gamma, c;
    Direction(x, y, gamma, c);
    return mRecord.Lookup(float(gamma), float(c)) * mFactor * cosEps / r2;
}

double AppliedTilt(const PhotometricRecord &record, bool useFileTilt, double wantedTilt)
{
    // Example: a wanted tilt of 10 degrees with a measurement tilt of 5 applies 5.
    return useFileTilt ? 0.0 : wantedTilt - record.MeasurementTilt;
}

int ComputePlane(const PhotometricRecord &record, IsoObject &iso, const LuminairePlacement &placement, double factor)
{
    const PlaneLuminaire luminaire(record, placement, factor);
    Grid &cells = iso.Cells();
    int failed = 0;
    for (int j = 1; j <= iso.Ny(); ++j)
        for (int i = 1; i <= iso.Nx(); ++i) {
            // Cells are 1-based, and cell (i, j) is sampled at its centre.
            const double e = luminaire.Illuminance((i - 0.5) * iso.Dx(), (j - 0.5) * iso.Dy());
            const bool ok = std::isfinite(e);
            cells.Put(i, j, ok ? float(e) : 0.0f);
            failed += !ok;
        }
    return failed;
}

float FloorCurves::Emax() const
{
    float e = 0;
    for (int k = 0; k < Count; ++k)
        if (!Values[k].empty())
            e = std::max(e, Max[k]);
    return e;
}

FloorCurves ComputeFloorCurves(const PhotometricRecord &record, const FloorCurveSettings &s, double flux)
{
    FloorCurves f;
    FloorCurveRange(s.rangeIndex, f.XMin, f.XMax);
    // A 100 m range gives 401 points, while a 40 m range gives only 161 and so takes the minimum
    // of 301; that minimum also keeps Points - 1 from being zero.
    f.Points = int(std::max<int64_t>(301, RoundEven(4 * (f.XMax - f.XMin)) + 1));
    f.Count = std::clamp(int(s.heightCount), 1, 3);
    const double factor = flux / 1000 * s.maintenanceFactor;
    for (int k = 0; k < f.Count; ++k) {
        const double h = s.mountingHeights[k];
        f.Heights[k] = h;
        // The height is recorded first, so a skipped slot still shows it while its curve stays
        // empty.
        if (!(h > 0))
            continue;
        // The luminaire stands at plane (0, 0), so each curve runs along x through its foot.
        const PlaneLuminaire luminaire(record, {0, 0, h, AppliedTilt(record, s.useFileTilt, s.tilt), s.swivel, s.orientation},
                                       factor);
        std::vector<float> &v = f.Values[k];
        v.resize(size_t(f.Points));
        double min = 1e10, max = 0, sum = 0;
        for (int i = 0; i < f.Points; ++i) {
            const double x = f.XMin + i * (f.XMax - f.XMin) / (f.Points - 1);
            const double e = luminaire.Illuminance(x, 0);
            v[size_t(i)] = std::isfinite(e) ? float(e) : 0.0f;
            min = std::min(min, double(v[size_t(i)]));
            max = std::max(max, double(v[size_t(i)]));
            sum += v[size_t(i)];
        }
        f.Min[k] = float(min);
        f.Max[k] = float(max);
        f.Average[k] = float(sum / f.Points);
    }
    return f;
}

ScaleDivisions FloorCurveScale(double emax)
{
    if (!(emax > 0) || !std::isfinite(emax))
        return {1, 5};
    // This p puts emax / p in [10, 100). Example emax 340: floor(2.53 - 1) = 1, p = 10, and 34
    // first fits 50, giving 500 in 5 divisions; 950 fits no step and gives 1000 in 5.
    const double p = std::pow(10.0, double(Floor(std::log10(emax) - 1)));
    static constexpr ScaleDivisions steps[] = {{10, 5}, {20, 4}, {30, 6}, {50, 5}};
    for (const ScaleDivisions &s : steps)
        if (s.Maximum >= emax / p * (1 - 1e-12))
            return {s.Maximum * p, s.Divisions};
    return {100 * p, 5};
}

}  // namespace brisel
