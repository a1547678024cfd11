#include "calc/tm5.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/calctables.h"
#include "photometry/evaluation.h"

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

}  // namespace

float TM5ZonalOBJ::Multiplier(int zone) const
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

void TM5OBJ::Attach(TLUM32 &record)
{
    *this = TM5OBJ();
    mRecord = &record;
}

bool TM5OBJ::RatioMethodA()
{
    const TLUM32 &r = *mRecord;
    double p[10] = {};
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
    for (int i = 1; i <= 9; ++i) {
        if (p[i] > 1.2)
            return false;
    }
    int i = 1;
    while (i <= 9 && p[i] > kLimitRatio)
        ++i;
    i = std::max(i - 1, 1);
    ShrRow = i;
    ShrNominal = Candidate(i);
    ShrMaximum = i > 8 ? Candidate(i) : Maximum(i, p[i], p[i + 1]);
    return true;
}

void TM5OBJ::GridMethod()
{
    const TLUM32 &r = *mRecord;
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

void TM5OBJ::ComputeSpacing()
{
    ShrDone = true;
    TLUM32 &r = *mRecord;
    if (!r.FluxDone)
        ComputeFlux(r);
    ShrNominal = ShrMaximum = ShrLimit = 1.0;
    ShrRow = 3;
    if (r.HemisphereClass == 1 || r.DownwardFlux <= 0)
        return;
    if (r.Isym == 1 && RatioMethodA()) {
        ShrLimit = ShrMaximum;
        return;
    }
    GridMethod();
    ShrLimit = ShrMaximum;
}

void TM5OBJ::ComputeTable()
{
    if (!ShrDone)
        ComputeSpacing();
    TLUM32 &r = *mRecord;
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

void TM5OBJ::StoreResults()
{
    if (!TableDone)
        ComputeTable();
    TLUM32 &r = *mRecord;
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
