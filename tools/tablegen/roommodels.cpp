#include "tools/tablegen/roommodels.h"

#include "calc/common/viewfactor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brisel::tablegen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180;
constexpr int kGammaSteps = 25;  // 0.2 degree in a 5 degree zone
constexpr int kCSteps = 360;

// Relative intensity of class n in the direction (gamma, C), gamma from the vertical.
double ClassWeight(int n, double sinGamma, double sinC)
{
    if (n == 1)
        return 1;
    const double cos2Alpha = 1 - sinGamma * sinGamma * sinC * sinC;
    return std::pow(cos2Alpha, 0.5 * (n - 1));
}

// The flux-weighted mean of landed(dx, dy) over zone z of class n, the offsets for height 1.
template <typename Landed>
double ZoneMean(int z, int n, Landed landed)
{
    const double g0 = 5.0 * (z < 18 ? z : 35 - z);  // upper zones mirrored onto 0..90
    double sum = 0, weight = 0;
    for (int i = 0; i < kGammaSteps; ++i) {
        const double g = (g0 + (i + 0.5) * 5.0 / kGammaSteps) * kRad;
        const double t = std::tan(g);
        for (int j = 0; j < kCSteps; ++j) {
            const double c = (j + 0.5) * 360.0 / kCSteps * kRad;
            const double w = std::sin(g) * ClassWeight(n, std::sin(g), std::sin(c));
            sum += w * landed(t * std::cos(c), t * std::sin(c));
            weight += w;
        }
    }
    return sum / weight;
}

// Part of the positions spread evenly over [m, length - m] whose shift by d stays in [0, length].
double Overlap(double length, double m, double d)
{
    const double lo = std::clamp(m + d, 0.0, length);
    const double hi = std::clamp(length - m + d, 0.0, length);
    return std::max(hi - lo, 0.0) / (length - 2 * m);
}

}  // namespace

double LinearClassRatio(int n)
{
    constexpr double ratios[kLitgClasses] = {2 * kPi, kPi * kPi / 2, 4 * kPi / 3, 3 * kPi * kPi / 8, 16 * kPi / 15};
    return ratios[n - 1];
}

double LitgZoneFactor(double k, int z, int n)
{
    const double x = 1.625 * k, y = 2.6 * k;
    const double h = z < 18 ? 1.0 : kLitgCeilingHeight;
    return ZoneMean(z, n, [&](double dx, double dy) {
        return Overlap(x, kLitgWallSetBack, h * dx) * Overlap(y, kLitgWallSetBack, h * dy);
    });
}

double UgrFloorFactor(int x, int y, int z)
{
    return ZoneMean(z, 1, [&](double dx, double dy) {
        int inside = 0;
        for (int i = 0; i < x; ++i) {
            const double px = i + 0.5 + dx;
            for (int j = 0; j < y; ++j) {
                const double py = j + 0.5 + dy;
                inside += px >= 0 && px <= x && py >= 0 && py <= y;
            }
        }
        return double(inside) / (x * y);
    });
}

double UgrReferenceValue(int n, int x, int y)
{
    static constexpr double start[kUgrReferenceCount] = {20.0, 19.0, 18.0, 17.0, 16.0, 15.0, 14.0, 13.0,
                                                         12.0, 11.0, 10.0, 9.0,  8.0,  11.9, 12.7};
    constexpr double kFull = 4.8;
    const double k = double(x) * y / (x + y);
    const double g = std::max(0.0, std::log(kFull / k) / std::log(kFull));
    return 20 - (20 - start[n]) * g;
}

namespace {

// Squared distance in spacings and count of the neighbours of the spacing columns.
constexpr double kSpacingDistance2[9] = {0.5, 2.5, 4.5, 0, 1, 2, 4, 5, 8};
constexpr int kSpacingCount[9] = {4, 8, 4, 1, 4, 4, 2, 4, 1};

}  // namespace

double SpacingAngle(int i, int j)
{
    return std::atan(std::sqrt(kSpacingDistance2[j]) * (0.5 + 0.25 * i)) / kRad;
}

double SpacingWeight(int i, int j)
{
    const double c = std::cos(SpacingAngle(i, j) * kRad);
    return kSpacingCount[j] * c * c * c;
}

namespace {

// Method B: transverse distance (in spacings) and count of the lines, the axial position (in
// spacings, along the four luminaires of a line) of the point they are seen from, and the axial
// exponent n of each class, cos^n 45 = q.
constexpr double kLineDistance[5] = {1.5, 0.5, 0, 1, 2};
constexpr int kLineCount[5] = {2, 2, 1, 2, 1};
constexpr double kLinePointAxial[5] = {1.5, 1.5, 1, 1, 1};
constexpr double kClassQ[kSpacingClassColumns - 1] = {0.30, 0.355, 0.4225, 0.5025, 0.5975, 0.70710678};

// Illuminance at height 1 below, relative to the transverse intensity, of the four luminaires of a
// line at transverse distance d, the point at axial position y, spacing s, axial exponent n.
double LineIlluminance(double s, double d, double y, double n)
{
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        const double a = k * s - y;
        const double transverse2 = 1 + d * d, r2 = transverse2 + a * a;
        sum += std::pow(transverse2 / r2, 0.5 * n) / (r2 * std::sqrt(r2));
    }
    return sum;
}

}  // namespace

double SpacingLineAngle(int i, int j)
{
    return std::atan(kLineDistance[j] * (0.5 + 0.25 * i)) / kRad;
}

double SpacingLineFactor(int i, int j, int column)
{
    if (column == kSpacingClassColumns - 1) {
        const double c = std::cos(SpacingLineAngle(i, j) * kRad);
        return kLineCount[j] * c * c;
    }
    const double s = 0.5 + 0.25 * i;
    const double n = -2 * std::log2(kClassQ[column]);
    return kLineCount[j] * LineIlluminance(s, kLineDistance[j] * s, kLinePointAxial[j] * s, n) /
           LineIlluminance(s, 0, s, n);
}

namespace {

// Part of zone z's flux on the work plane of a square room of the given side with n x n
// luminaires at the centres of their cells.
double SquareArrayMultiplier(double side, int n, int z)
{
    // The array and the room are products of their two axes: the landed part is the product of
    // the parts per axis.
    const auto axis = [&](double d) {
        int inside = 0;
        for (int i = 0; i < n; ++i) {
            const double p = (i + 0.5) * side / n + d;
            inside += p >= 0 && p <= side;
        }
        return double(inside) / n;
    };
    // Two 5-degree halves, each weighted by its solid angle (the intensity is flat in the zone).
    double sum = 0, weight = 0;
    for (int half = 0; half < 2; ++half) {
        const double g1 = (10 * z + 5 * half) * kRad, g2 = g1 + 5 * kRad;
        const double w = std::cos(g1) - std::cos(g2);
        sum += w * ZoneMean(2 * z + half, 1, [&](double dx, double dy) { return axis(dx) * axis(dy); });
        weight += w;
    }
    return sum / weight;
}

}  // namespace

double Tm5ZonalMultiplier(int r, int s, int z)
{
    const double side = 2 * kTm5RoomIndex[r];
    const double count = std::max(1.0, side / (0.5 + 0.25 * s));
    const int n = int(count);
    const double f = count - n;
    const double m = SquareArrayMultiplier(side, n, z);
    return f > 1e-9 ? (1 - f) * m + f * SquareArrayMultiplier(side, n + 1, z) : m;
}

std::array<double, 3> Tm5TransferFactors(int c, int r)
{
    const double side = 2 * kTm5RoomIndex[r];
    const int *rho = kTm5Reflectances[c];
    const RoomTransfer t = ThreeSurfaceTransfer(side, side, 1, rho[2] / 100.0, rho[1] / 100.0, rho[0] / 100.0);
    return {t[rsFloor][rsFloor], t[rsFloor][rsWalls], t[rsFloor][rsCeiling]};
}

double BzDirectRatio(int n, int r)
{
    const auto intensity = [n](double theta) {
        const double c = std::cos(theta), s = std::sin(theta);
        switch (n) {
        case 1: return std::pow(c, 4);
        case 2: return std::pow(c, 3);
        case 3: return c * c;
        case 4: return std::pow(c, 1.5);
        case 5: return c;
        case 6: return 1 + 2 * c;
        case 7: return 2 + c;
        case 8: return 1.0;
        case 9: return 1 + s;
        default: return s;
        }
    };
    double direct = 0, down = 0;
    for (int z = 0; z < 9; ++z) {
        double flux = 0;  // zone flux, midpoint sum over 0.1 degree
        for (int i = 0; i < 100; ++i) {
            const double g = (10 * z + (i + 0.5) * 0.1) * kRad;
            flux += intensity(g) * std::sin(g) * 0.1 * kRad;
        }
        // The BZ classes use SHR 1.0; computed once per room index.
        static double multipliers[kTm5RoomIndices][9] = {};
        static bool done[kTm5RoomIndices] = {};
        if (!done[r]) {
            for (int k = 0; k < 9; ++k)
                multipliers[r][k] = Tm5ZonalMultiplier(r, 2, k);
            done[r] = true;
        }
        direct += multipliers[r][z] * flux;
        down += flux;
    }
    return direct / down;
}

double BzLimit(int n, int r)
{
    return (BzDirectRatio(n - 1, r) + BzDirectRatio(n, r)) / 2;
}

}  // namespace brisel::tablegen
