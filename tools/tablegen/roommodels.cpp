#include "tools/tablegen/roommodels.h"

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

}  // namespace brisel::tablegen
