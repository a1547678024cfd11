#include "photometry/record/evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "photometry/common/mathutil.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace {

constexpr double kTwoPi = 2 * kPi;
// Zone limits of the CIE flux code, degrees.
constexpr long double kCieLimit1 = 41.41L, kCieLimit2 = 60.0L, kCieLimit3 = 75.52L, kCieLimit4 = 90.0L;

// Cosines of the borders of the midpoint zones of a record's gamma nodes: the first node, the
// midpoints between neighbours, the last node. Most records of a catalogue share a few gamma
// grids, and each evaluation asks again: the last grids' cosines are kept per thread.
const std::vector<double> &BorderCosines(const PhotometricRecord &r)
{
    struct Grid {
        std::vector<float> gammas;
        std::vector<double> cosines;
    };
    constexpr size_t kKept = 8;
    thread_local std::vector<Grid> grids;
    thread_local size_t next = 0;
    const int ng = r.Ng;
    const float *gammas = r.Matrix.Row(0) + 1;
    for (const Grid &grid : grids) {
        if (grid.gammas.size() == size_t(ng) && std::equal(grid.gammas.begin(), grid.gammas.end(), gammas,
                                                            [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
            return grid.cosines;
    }
    if (grids.size() < kKept)
        grids.emplace_back();
    Grid &grid = grids[next++ % grids.size()];
    grid.gammas.assign(gammas, gammas + ng);
    grid.cosines.resize(size_t(ng) + 1);
    grid.cosines[0] = CosDeg(r.GammaAngle(1));
    for (int j = 1; j < ng; ++j)
        grid.cosines[size_t(j)] = CosDeg((double(r.GammaAngle(j)) + r.GammaAngle(j + 1)) / 2);
    grid.cosines[size_t(ng)] = CosDeg(r.GammaAngle(ng));
    return grid.cosines;
}

// Flux of the midpoint zones of the gamma nodes, clipped to [g1, g2] (g1 <= g2), with the mean
// intensity of each node over the azimuth range that mean(gamma) averages.
template <typename Mean>
double MidpointZoneFlux(const PhotometricRecord &r, double g1, double g2, const Mean &mean)
{
    const int ng = r.Ng;
    if (ng < 2)
        return 0;
    const std::vector<double> &borders = BorderCosines(r);
    double sum = 0;
    for (int j = 1; j <= ng; ++j) {
        const double g = r.GammaAngle(j);
        const double lower = j == 1 ? g : (r.GammaAngle(j - 1) + g) / 2;
        const double upper = j == ng ? g : (g + r.GammaAngle(j + 1)) / 2;
        if (upper <= g1)
            continue;
        if (lower >= g2)
            break;
        const double a = std::max(lower, g1), b = std::min(upper, g2);
        if (b > a) {
            const double cosA = a == lower ? borders[size_t(j - 1)] : CosDeg(a);
            const double cosB = b == upper ? borders[size_t(j)] : CosDeg(b);
            sum += mean(g) * std::fabs(cosB - cosA);
        }
    }
    return kTwoPi * sum;
}

double MidpointZoneFlux(const PhotometricRecord &r, double g1, double g2)
{
    return MidpointZoneFlux(r, g1, g2, [&r](double g) { return r.MeanLookup(float(g)); });
}

// Zone flux of a B or A record: 1-degree nodes with the azimuthal mean of Lookup.
double SampledZoneFlux(const PhotometricRecord &r, double a, double b)
{
    const double s = r.GammaStepMin > 0.0005f ? r.GammaStepMin : 5.0;
    const int n = std::max<int>(1, int(RoundEven(360.0 / s)));
    const int nodes = int(RoundEven(b - a)) + 1;
    double sum = 0;
    for (int k = 0; k < nodes; ++k) {
        const double g = a + k;
        double mean = 0;
        for (int i = 0; i < n; ++i)
            mean += r.Lookup(float(g), float(i * s));
        mean /= n;
        // The first and the last node have half slices inside [a, b].
        const double sliceLower = k == 0 ? a : g - 0.5;
        const double sliceUpper = k == nodes - 1 ? b : g + 0.5;
        sum += mean * std::fabs(CosDeg(sliceUpper) - CosDeg(sliceLower));
    }
    return kTwoPi * sum;
}

// Flux from gamma a to b (a < b) over slices of at most a degree, with mean(gamma) the
// intensity averaged over the azimuth range at each slice's middle: light that ends at a zone
// border stays out of the zone beyond it.
template <typename Mean>
double MidSliceFlux(double a, double b, const Mean &mean)
{
    const int n = std::max(1, int(std::ceil(b - a - 1e-9)));
    const double step = (b - a) / n;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const double lower = a + k * step;
        sum += mean(lower + step / 2) * std::fabs(CosDeg(lower + step) - CosDeg(lower));
    }
    return kTwoPi * sum;
}

// Mean of Lookup at gamma over the azimuths c1 .. c2 (c1 < c2), at the midpoints of steps of
// at most a degree: exact for intensities linear between planes on whole degrees.
double SectorMean(const PhotometricRecord &r, double gamma, double c1, double c2)
{
    const int n = std::max(1, int(std::ceil(c2 - c1 - 1e-9)));
    const double step = (c2 - c1) / n;
    thread_local std::vector<float> cs, values;
    cs.resize(size_t(n));
    values.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        cs[size_t(i)] = float(c1 + (i + 0.5) * step);
    r.LookupAlongC(float(gamma), cs, values.data());
    double sum = 0;
    for (const float value : values)
        sum += value;
    return sum / n;
}

void NormaliseReferenceFlux(PhotometricRecord &r)
{
    if (RoundEven(r.ReferenceFlux) == 0 || r.ReferenceFlux > 1000)
        r.ReferenceFlux = 1000;
}

void ComputeFluxC(PhotometricRecord &r)
{
    const double total = MidpointZoneFlux(r, r.GammaAngle(1), r.GammaAngle(r.Ng));
    r.LuminaireFlux = float(total);
    r.LOR = float(total / 10);
    const int caseOfSplit = r.LastGamma <= 90 ? 0 : (r.FirstGamma >= 90 ? 1 : 2);
    if (caseOfSplit == 0) {
        r.UpwardFlux = 0;
        r.DownwardFlux = float(total);
    } else if (caseOfSplit == 1) {
        r.UpwardFlux = float(total);
        r.DownwardFlux = 0;
    } else {
        const double down = MidpointZoneFlux(r, r.GammaAngle(1), 90.0);
        r.DownwardFlux = float(down);
        r.UpwardFlux = float(total - down);
    }
    ComputeZones(r);
    r.FluxDone = true;
    if (total != 0)
        r.DownwardFraction = float(r.DownwardFlux / total);
    else if (caseOfSplit == 2)
        r.DownwardFraction = 0;

    if (RoundEven(100.0 * r.LastGamma) <= 9000)
        r.HemisphereClass = 0;
    else
        r.HemisphereClass = RoundEven(100.0 * r.FirstGamma) < 9000 ? 2 : 1;
    if (r.HemisphereClass == 2 && total != 0) {
        if (r.DownwardFlux / total > kOneHemisphereShare)
            r.HemisphereClass = 0;
        else if (r.UpwardFlux / total > kOneHemisphereShare)
            r.HemisphereClass = 1;
    }
}

void ComputeFluxB(PhotometricRecord &r)
{
    const int mc = r.Mc, ng = r.Ng;
    const double divisor = (r.Isym == 0 || r.Isym == 2) ? 360.0 : 180.0;
    const auto rowMean = [&](double h) {
        double sum = 0;
        for (int i = 1; i <= mc; ++i) {
            double w = 0;
            if (i > 1)
                w += (r.CAngle(i) - double(r.CAngle(i - 1))) / 2;
            if (i < mc)
                w += (r.CAngle(i + 1) - double(r.CAngle(i))) / 2;
            sum += w * r.RawLookup(float(h), r.CAngle(i));
        }
        return sum / divisor;
    };
    double total = 0;
    for (int j = 1; j <= ng && ng >= 2; ++j) {
        const double h = r.GammaAngle(j);
        const double lower = j == 1 ? h : (r.GammaAngle(j - 1) + h) / 2;
        const double upper = j == ng ? h : (h + r.GammaAngle(j + 1)) / 2;
        total += rowMean(h) * std::fabs(CosDeg(upper + 90) - CosDeg(lower + 90));
    }
    total *= kTwoPi;
    if (r.Isym == 2 || r.Isym == 4)
        total *= 2;
    r.LuminaireFlux = float(total);
    r.LOR = float(total / 10);
    r.DownwardFlux = float(total);
    r.UpwardFlux = 0;
    r.DownwardFraction = 1;
    r.HemisphereClass = 0;
    r.FluxDone = true;
}

// Orders g1, g2 and clips them to the measured gamma range; false when nothing of it is left.
bool ClipToMeasured(const PhotometricRecord &r, double &g1, double &g2)
{
    if (g1 > g2)
        std::swap(g1, g2);
    if (g1 > r.LastGamma || g2 < r.FirstGamma)
        return false;
    g1 = std::max(g1, double(r.FirstGamma));
    g2 = std::min(g2, double(r.LastGamma));
    return RoundEven(100 * g1) != RoundEven(100 * g2);
}

}  // namespace

void ComputeFlux(PhotometricRecord &record)
{
    ClearUpperVectorHalves();
    NormaliseReferenceFlux(record);
    if (record.PhotometricSystem == 0)
        ComputeFluxC(record);
    else
        ComputeFluxB(record);
}

double ZoneFlux(const PhotometricRecord &r, double g1, double g2)
{
    return ClipToMeasured(r, g1, g2) ? MidpointZoneFlux(r, g1, g2) : 0;
}

double SectorFlux(const PhotometricRecord &r, double g1, double g2, double c1, double c2)
{
    if (g1 > g2)
        std::swap(g1, g2);
    if (c2 <= c1)
        return 0;
    if (c2 - c1 >= 360 && r.PhotometricSystem == 0)
        return ZoneFlux(r, g1, g2);
    const double share = std::min(c2 - c1, 360.0) / 360;
    const auto mean = [&r, c1, c2](double g) { return SectorMean(r, g, c1, c2); };
    if (r.PhotometricSystem != 0) {
        const double a = std::max(g1, 0.0), b = std::min(g2, 180.0);
        return b > a ? share * MidSliceFlux(a, b, mean) : 0;
    }
    return ClipToMeasured(r, g1, g2) ? share * MidpointZoneFlux(r, g1, g2, mean) : 0;
}

void ComputeZones(PhotometricRecord &r)
{
    ClearUpperVectorHalves();
    for (int i = 1; i <= 36; ++i) {
        if (r.PhotometricSystem == 0)
            r.ZoneFlux[i - 1] = float(ZoneFlux(r, 5.0 * (i - 1), 5.0 * i));
        else
            r.ZoneFlux[i - 1] = i <= 18 ? float(SampledZoneFlux(r, 5.0 * (i - 1), 5.0 * i)) : 0.0f;
    }
    r.ZonesDone = true;
}

void ComputeCieFluxCode(PhotometricRecord &r)
{
    std::fill(std::begin(r.CieFluxCode), std::end(r.CieFluxCode), uint8_t(0));
    if (RoundEven(1000.0 * r.LOR) == 0)
        ComputeFlux(r);
    if (RoundEven(1000.0 * r.LOR) == 0)
        return;
    const auto toByte = [](double v) { return uint8_t(std::clamp<int64_t>(RoundEven(v), 0, 255)); };
    const double f90 = ZoneFlux(r, 0, double(kCieLimit4));
    if (RoundEven(10 * f90) != 0) {
        r.CieFluxCode[0] = toByte(100 * ZoneFlux(r, 0, double(kCieLimit1)) / f90);
        r.CieFluxCode[1] = toByte(100 * ZoneFlux(r, 0, double(kCieLimit2)) / f90);
        r.CieFluxCode[2] = toByte(100 * ZoneFlux(r, 0, double(kCieLimit3)) / f90);
        if (r.LuminaireFlux != 0)
            r.CieFluxCode[3] = toByte(100.0 * r.DownwardFlux / r.LuminaireFlux);
    }
    r.CieFluxCode[4] = toByte(r.LOR);
}

void NormaliseAbsolutePhotometry(PhotometricRecord &r)
{
    // The total alone: zones and split follow when a caller evaluates the record.
    double flux = 0;  // lm per 1000 lm of lamp set 1
    if (r.PhotometricSystem == 0 && r.Ng >= 2) {
        flux = MidpointZoneFlux(r, r.GammaAngle(1), r.GammaAngle(r.Ng));
    } else {
        ComputeFlux(r);
        flux = r.LuminaireFlux;
    }
    if (!(flux > 0))
        return;
    const double factor = 1000.0 / flux;
    for (int i = 1; i <= r.Mc; ++i) {
        float *row = r.Matrix.Row(i);
        for (int j = 1; j <= r.Ng; ++j)
            row[j] = float(row[j] * factor);
    }
    LampSet &lamps = r.LampSets[0];
    lamps.TotalFlux = float(lamps.TotalFlux * flux / 1000.0);
    lamps.FluxPerLamp = lamps.TotalFlux / std::max<int>(lamps.Count, 1);
    r.FluxDone = false;
    r.ZonesDone = false;
}

void ComputeClassCode(PhotometricRecord &r)
{
    const double lor = r.LOR;
    r.UpwardSpreadRatio = (r.UpwardFlux > 10 && lor != 0 && r.DownwardFraction != 1)
        ? float(r.UpperPlaneFlux[3] / lor / 10 / (1 - r.DownwardFraction)) : 0.0f;
    r.DownwardSpreadRatio = (r.DownwardFlux != 0 && lor != 0 && r.DownwardFraction != 0)
        ? float(r.DirectFlux[3] / lor / 10 / r.DownwardFraction) : 0.0f;

    const int64_t b = RoundEven(100.0 * r.DownwardFraction);
    const char first = b >= 90 ? 'A' : b >= 60 ? 'B' : b >= 40 ? 'C' : b >= 10 ? 'D' : 'E';
    const int64_t d = RoundEven(100.0 * r.DownwardSpreadRatio);
    const char second = d > 70 ? '6' : d > 60 ? '5' : d > 50 ? '4' : d > 40 ? '3' : d > 30 ? '2' : '1';
    const int64_t f = RoundEven(100.0 * r.UpwardSpreadRatio);
    const char third = f > 90 ? '4' : f > 70 ? '3' : f > 50 ? '2' : f == 0 ? '0' : '1';
    const char code[3] = {first, second, third};
    r.ClassCode.Assign(std::string_view(code, 3));
}

double LuminousAreaBottom(const PhotometricRecord &r)
{
    const double d = r.LuminousDims[dDiameter];
    if (d != 0)
        return kPi * d * d / 4 / 1e6;
    return double(r.LuminousDims[dLength]) * r.LuminousDims[dWidth] / 1e6;
}

std::array<double, 4> LuminousSideHeights(const PhotometricRecord &r)
{
    // Element by element: the packed record's array is not aligned for a reference to it.
    const double c0 = r.LuminousDims[dHeightC0], c90 = r.LuminousDims[dHeightC90];
    const double c180 = r.LuminousDims[dHeightC180], c270 = r.LuminousDims[dHeightC270];
    if (c90 == 0 && c180 == 0 && c270 == 0)
        return {c0, c0, c0, c0};
    return {c0, c90, c180, c270};
}

bool HasLuminousArea(const PhotometricRecord &r)
{
    const auto h = LuminousSideHeights(r);
    const double d = r.LuminousDims[dDiameter];
    const double along = d != 0 ? d : r.LuminousDims[dLength], across = d != 0 ? d : r.LuminousDims[dWidth];
    return LuminousAreaBottom(r) + (h[0] + h[2]) * along + (h[1] + h[3]) * across != 0;
}

double ProjectedArea(const PhotometricRecord &r, double gamma, double c)
{
    const auto h = LuminousSideHeights(r);
    const double d = r.LuminousDims[dDiameter];
    const double sinG = std::fabs(SinDeg(gamma)), cosG = std::fabs(CosDeg(gamma));
    const double cosC = CosDeg(c), sinC = SinDeg(c);
    // The faces turned towards C: C0 or C180, and C90 or C270.
    const double hAlong = cosC >= 0 ? h[0] : h[2], hAcross = sinC >= 0 ? h[1] : h[3];
    if (d != 0) {
        if (h[0] == d && h[1] == d && h[2] == d && h[3] == d)
            return kPi * d * d / 4 / 1e6;  // a sphere
        // A vertical cylinder whose side height runs from face to face with the azimuth.
        const double side = cosC * cosC * hAlong + sinC * sinC * hAcross;
        return sinG * side * d / 1e6 + cosG * kPi * d * d / 4 / 1e6;
    }
    const double length = r.LuminousDims[dLength], width = r.LuminousDims[dWidth];
    return cosG * width * length / 1e6 + sinG * (std::fabs(cosC) * hAlong * length + std::fabs(sinC) * hAcross * width) / 1e6;
}

bool LuminanceAvailable(PhotometricRecord &r)
{
    if (!r.FluxDone)
        ComputeFlux(r);
    return r.HemisphereClass != 1 && HasLuminousArea(r);
}

double Luminance(const PhotometricRecord &r, double gamma, double c)
{
    // Below a square micrometre the area is a rounding residue of cos(90 degrees).
    const double area = ProjectedArea(r, gamma, c);
    if (area < 1e-12)
        return 0;
    return r.Lookup(float(gamma), float(c)) / area * r.LampSets[0].TotalFlux / 1000;
}

}  // namespace brisel
