/*
 * Numeric helpers with guarded edges, taking and giving angles in degrees. Rounding and floor map
 * non-finite input to 0. Logarithm and power raise their argument to at least 1e-10 and give 1 for
 * a non-finite result. The inverse sine and cosine clamp their input into [-1, 1].
 */
#include "photometry/common/mathutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisel {

int64_t RoundEvenSlow(double x)
{
    if (!std::isfinite(x))
        return 0;
    // 9.2e18 lies just below INT64_MAX (about 9.22e18), so the cast below stays in range; beyond
    // it the result saturates.
    constexpr double limit = 9.2e18;
    if (x >= limit)
        return std::numeric_limits<int64_t>::max();
    if (x <= -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(x));  // default rounding mode: halves to even
}

int64_t Floor(double x)
{
    if (!std::isfinite(x))
        return 0;
    return static_cast<int64_t>(std::floor(x));
}

double Log10(double x)
{
    const double r = std::log10(std::max(x, 1e-10));
    return std::isfinite(r) ? r : 1.0;
}

double Power(double e, double b)
{
    const double r = std::pow(std::max(b, 1e-10), e);
    return std::isfinite(r) ? r : 1.0;
}

int Decimals(int n, double x)
{
    if (x == 0 || std::fabs(x) < 1e-10)
        return 0;
    // For n = 3 and x = 0.05, f is -2, giving 3 + 2 - 1 = 4 decimals ("0.0500"). For x = 12.3, f
    // is 1, giving 1 decimal.
    const int64_t f = Floor(Log10(std::fabs(x)));
    return f < n ? static_cast<int>(n - f - 1) : 0;
}

double Tangent(double angle)
{
    // The angle is compared at hundredths of a degree, so 90.004 counts as 90. Because of fabs,
    // -90 also gives +1e8.
    const int64_t r = RoundEven(100 * std::fabs(angle));
    if (r == 9000)
        return 1e8;
    if (r == 27000)
        return -1e8;
    return std::sin(angle * kDegToRad) / std::cos(angle * kDegToRad);
}

double ArcSin(double x)
{
    return std::asin(std::clamp(x, -1.0, 1.0)) / kDegToRad;
}

double ArcCos(double x)
{
    return std::acos(std::clamp(x, -1.0, 1.0)) / kDegToRad;
}

double SinDeg(double a)
{
    return std::sin(a * kDegToRad);
}

double CosDeg(double a)
{
    return std::cos(a * kDegToRad);
}

int Sign(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

bool Divides(int64_t a, int64_t b)
{
    return a != 0 && a <= b && b % a == 0;
}

}  // namespace brisel
