#include "calc/utilisation/tm5.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/calctables.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace {

constexpr double kInvalid = 20000;
constexpr int kCandidates = 11;  // SHR 0.5, 0.75, ..., 3.0
constexpr double kLimitRatio = 0.7;
constexpr double kRad = std::numbers::pi / 180;

double Candidate(int i) { return 0.5 + 0.25 * (i - 1); }

// The maximum SHR between row i and its successor, where the ratio passes 0.7; the nominal SHR
// when the two ratios are equal.
double Maximum(int i, double ratio, double next)
{
    if (ratio == next)
        return Candidate(i);
    return Candidate(i) + 0.25 * (ratio - kLimitRatio) / (ratio - next);
}

// Mean intensity of the C0 and C180 half-planes (the transverse plane of a linear luminaire).
double TransverseMean(const PhotometricRecord &r, double gamma)
{
    return 0.5 * (r.Lookup(float(gamma), 0.0f) + r.Lookup(float(gamma), 180.0f));
}

// A step of ratio method B: the illuminance in the middle of a cell (lines of luminaires 0, 1)
// over that under a luminaire (lines 2..4), from the transverse angles and the line factors.
double LineRatio(const PhotometricRecord &r, const double (&angle)[5], const double (&factor)[5])
{
    double top = 0, bottom = 0;
    for (int j = 0; j < 5; ++j)
        (j < 2 ? top : bottom) += factor[j] * TransverseMean(r, angle[j]);
    return bottom > 0 ? top / bottom : 0;
}

// Step i (1..9) of method B for the factor column (0..5 the axial classes, 6 continuous lines).
double LineRatio(const PhotometricRecord &r, int i, int column)
{
    const float *steep = tables::kSpacingAngles[i - 1];
    const double angle[5] = {tables::kSpacingLineAngles[i - 1][0], tables::kSpacingLineAngles[i - 1][1], steep[3],
                             steep[4], steep[6]};
    double factor[5];
    for (int j = 0; j < 5; ++j)
        factor[j] = tables::kSpacingLineFactors[5 * (i - 1) + j][column];
    return LineRatio(r, angle, factor);
}

// The axial class column (0..5) of q = I(45) / I(0) along the axis.
int AxialClass(double q)
{
    constexpr double bounds[5] = {0.325, 0.385, 0.46, 0.545, 0.65};
    int e = 0;
    while (e < 5 && q >= bounds[e])
        ++e;
    return e;
}

}  // namespace

float Tm5ZonalMultipliers::Multiplier(int zone) const
{
    return tables::kTm5ZonalMultipliers[std::clamp(mRow, 1, 8) * 9][std::clamp(zone, 1, 9) - 1];
}

uint8_t Tm5Byte(double value)
{
    // From 2.55 on the percentage no longer fits below the invalid mark.
    if (!(value >= 0) || value >= 3)
        return kTm5Invalid;
    return uint8_t(std::min(std::nearbyint(100 * value), double(kTm5Invalid)));
}

void Tm5Calculation::Attach(PhotometricRecord &record)
{
    *this = Tm5Calculation();
    mRecord = &record;
}

bool Tm5Calculation::RatioMethodA()
{
    const PhotometricRecord &r = *mRecord;
    double p[11] = {};
    if (r.DownwardFlux >= 0.1) {
        for (int i = 1; i <= 9; ++i) {
            double top = 0, bottom = 0;
            for (int j = 0; j < 9; ++j) {
                const double term = tables::kSpacingWeights[i - 1][j] * r.Lookup(tables::kSpacingAngles[i - 1][j], 0.0f);
                (j < 3 ? top : bottom) += term;
            }
            p[i] = bottom > 0 ? top / bottom : 0;
        }
    }
    return SelectFromRatios(p);
}

bool Tm5Calculation::RatioMethodB()
{
    const PhotometricRecord &r = *mRecord;
    const double axial = 0.5 * (r.Lookup(45.0f, 90.0f) + r.Lookup(45.0f, 270.0f));
    const double below = 0.5 * (r.Lookup(0.0f, 90.0f) + r.Lookup(0.0f, 270.0f));
    const int column = AxialClass(below > 0 ? axial / below : 0);
    double p[11] = {};
    if (r.DownwardFlux >= 0.1) {
        for (int i = 1; i <= 9; ++i)
            p[i] = LineRatio(r, i, column);
    }
    return SelectFromRatios(p);
}

bool Tm5Calculation::SelectFromRatios(const double (&p)[11])
{
    for (int i = 1; i <= 9; ++i) {
        if (p[i] > 1.2)
            return false;
    }
    int i = 1;
    while (i <= 9 && p[i] > kLimitRatio)
        ++i;
    // Even SHR 0.5 leaves the middle too dark: the closest spacing, not an extrapolation below.
    const bool closest = i == 1;
    i = std::max(i - 1, 1);
    ShrRow = i;
    ShrNominal = Candidate(i);
    ShrMaximum = closest || i > 8 ? Candidate(i) : Maximum(i, p[i], p[i + 1]);
    return true;
}

void Tm5Calculation::ComputeShrLimit()
{
    const PhotometricRecord &r = *mRecord;
    if (r.HemisphereClass == 1 || r.DownwardFlux < 0.1)
        return;
    // Steps 10 and 11 (SHR 2.75 and 3.0) beyond the tables.
    static constexpr double kFarAngles[2][5] = {{76.4, 54.0, 0, 70.0, 79.7}, {77.5, 56.3, 0, 71.6, 80.5}};
    static constexpr double kFarFactors[2][5] = {{0.111, 0.692, 1.0, 0.234, 0.032}, {0.094, 0.615, 1.0, 0.200, 0.027}};
    double t[kCandidates + 1] = {};
    for (int i = 1; i <= kCandidates; ++i)
        t[i] = i <= 9 ? LineRatio(r, i, 6) : LineRatio(r, kFarAngles[i - 10], kFarFactors[i - 10]);
    int c = 1;
    while (c <= kCandidates && t[c] > kLimitRatio)
        ++c;
    --c;
    if (c == 0)
        ShrLimit = Candidate(1);  // even the closest rows leave the middle too dark
    else if (c == kCandidates)
        ShrLimit = Candidate(kCandidates);
    else
        ShrLimit = Maximum(c, t[c], t[c + 1]);
}

void Tm5Calculation::GridMethod()
{
    const PhotometricRecord &r = *mRecord;
    constexpr double kH = 5;
    double ratios[kCandidates + 2] = {};
    int found = 0;
    for (int i = 1; i <= kCandidates && !found; ++i) {
        const double s = Candidate(i) * kH;
        double low = std::numeric_limits<double>::infinity(), high = 0;
        for (int a = 0; a < 15; ++a) {
            for (int b = 0; b < 15; ++b) {
                const double px = s + a * s / 14, py = s + b * s / 14;
                double e = 0;
                for (int lx = 0; lx < 4; ++lx) {
                    for (int ly = 0; ly < 4; ++ly) {
                        const double dx = px - lx * s, dy = py - ly * s;
                        const double d = std::hypot(dx, dy);
                        const double r2 = d * d + kH * kH;
                        double c = std::atan2(dy, dx) / kRad;
                        if (c < 0)
                            c += 360;
                        const double gamma = std::atan(d / kH) / kRad;
                        e += r.Lookup(float(gamma), float(c)) * kH / (r2 * std::sqrt(r2));
                    }
                }
                low = std::min(low, e);
                high = std::max(high, e);
            }
        }
        ratios[i] = high > 0 ? low / high : 0;
        if (ratios[i] <= kLimitRatio)
            found = i;
    }
    if (!found) {
        ShrRow = 9;
        ShrNominal = ShrMaximum = Candidate(kCandidates);
        return;
    }
    const int row = std::max(found - 1, 1);
    ShrRow = std::min(row, 9);
    ShrNominal = Candidate(row);
    ShrMaximum = found == 1 ? Candidate(1) : Maximum(row, ratios[row], ratios[row + 1]);
}

void Tm5Calculation::ComputeSpacing()
{
    ShrDone = true;
    PhotometricRecord &r = *mRecord;
    if (!r.FluxDone)
        ComputeFlux(r);
    ShrNominal = ShrMaximum = ShrLimit = 1.0;
    ShrRow = 3;
    if (r.HemisphereClass == 1 || r.DownwardFlux <= 0)
        return;
    if ((r.Isym == 1 && RatioMethodA()) || (r.Isym == 4 && RatioMethodB()))
        return;
    GridMethod();
}

void Tm5Calculation::ComputeTable()
{
    if (!ShrDone)
        ComputeSpacing();
    PhotometricRecord &r = *mRecord;
    if (!r.ZonesDone)
        ComputeZones(r);
    const double down = r.DownwardFlux;
    // The direct flux with the multipliers of SHR group shrRow; false for an invalid row.
    const auto directFlux = [&](int room, int shrRow, double &direct) {
        const float *m = tables::kTm5ZonalMultipliers[room * 9 + shrRow - 1];
        direct = 0;
        bool valid = true;
        for (int z = 0; z < 9; ++z) {
            valid = valid && m[z] <= 1;
            direct += m[z] * (r.ZoneFlux[2 * z] + r.ZoneFlux[2 * z + 1]);
        }
        return valid;
    };
    for (int room = 0; room < kTm5RoomCount; ++room) {
        double direct = 0;
        const bool valid = directFlux(room, ShrRow, direct);
        Fd[room] = valid ? direct / 1000 : kInvalid;
        Fw[room] = valid ? (down - direct) / 1000 : kInvalid;
        Fu[room] = valid ? r.UpwardFlux / 1000 : kInvalid;
        for (int c = 0; c < kTm5CombinationCount; ++c) {
            const float *t = tables::kTm5TransferFactors[c * 9 + room];
            Uf[room][c] = t[0] * Fd[room] + t[1] * Fw[room] + t[2] * Fu[room];
        }
        // BZ: upward-only light and no downward flux have no class. The classes are defined at
        // SHR 1.0, where their limits were derived, whatever spacing the table uses.
        Bz[room] = kTm5Invalid;
        double classDirect = 0;
        if (r.HemisphereClass != 1 && down > 0 && directFlux(room, 3, classDirect)) {
            const double x = classDirect / down;
            Bz[room] = 1;
            for (int n = 10; n >= 2; --n) {
                if (tables::kBzLimits[room][n - 2] > x) {
                    Bz[room] = uint8_t(n);
                    break;
                }
            }
        }
    }
    TableDone = true;
}

void Tm5Calculation::StoreResults()
{
    ClearUpperVectorHalves();
    if (!TableDone)
        ComputeTable();
    ComputeShrLimit();
    PhotometricRecord &r = *mRecord;
    for (int room = 0; room < kTm5RoomCount; ++room) {
        for (int c = 0; c < kTm5CombinationCount; ++c)
            r.Tm5UfPercent[c][room] = Tm5Byte(Uf[room][c]);
        r.Tm5UfPercent[9][room] = Tm5Byte(Fd[room]);
        r.Tm5Classes[room] = r.Tm5ClassCopy[room] = Bz[room];
    }
    r.Tm5ShrNominal = float(ShrNominal);
    r.Tm5ShrMaximum = float(ShrMaximum);
    r.Tm5ShrLimit = float(ShrLimit);
}

}  // namespace brisel
