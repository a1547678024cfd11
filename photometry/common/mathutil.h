// Mathematical helpers shared by evaluation, calculations and diagrams. Angles in degrees.
#pragma once

#include <cstdint>

namespace brisel {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

// Nearest integer, halves to the even neighbour (the rounding used everywhere).
int64_t RoundEvenSlow(double x);  // for any double; RoundEven uses it beyond 2^51
inline int64_t RoundEven(double x)
{
    // Adding and taking away 1.5 * 2^52 rounds in the default mode (halves to even) without a
    // library call; larger magnitudes, infinities and NaN take the full path.
    constexpr double kShift = 0x1.8p52;
    if (x > -0x1p51 && x < 0x1p51)
        return static_cast<int64_t>((x + kShift) - kShift);
    return RoundEvenSlow(x);
}
// Largest integer not above x.
int64_t Floor(double x);
// log10 and b^e with arguments below 1e-10 taken as 1e-10; a math error gives 1.
double Log10(double x);
double Power(double e, double b);
// Number of decimals that shows x with n significant digits.
int Decimals(int n, double x);
// Tangent of an angle in degrees: +-1e8 at exactly 90 and 270 degrees.
double Tangent(double angle);
// Arc sine and arc cosine in degrees, for x in [-1, 1] (clamped).
double ArcSin(double x);
double ArcCos(double x);
int Sign(double x);
// True when a != 0, a <= b and b is a multiple of a.
bool Divides(int64_t a, int64_t b);

double SinDeg(double a);
double CosDeg(double a);

}  // namespace brisel
