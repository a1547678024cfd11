// Distributions for the diagram tests, built in memory and evaluated (flux, maximum) as a
// loaded product is.
#pragma once

#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

#include <cmath>

namespace brisel::test {

inline double Cos(double degrees)
{
    return std::cos(degrees * M_PI / 180);
}

inline PhotometricRecord Evaluated(PhotometricRecord record)
{
    ComputeFlux(record);
    record.FindMaximum();
    return record;
}

// Rotationally symmetric downlight: a cosine lobe, nothing above the horizontal.
inline PhotometricRecord RotationalDirect(double peak = 400)
{
    return Evaluated(MakeRecord(1, {0}, Angles(0, 5, 180), [peak](float, float g) {
        return g <= 90 ? float(peak * std::pow(Cos(g), 1.5)) : 0.0f;
    }));
}

// Rotationally symmetric spot: a beam of about 10° whose peak lies far out on the scale.
inline PhotometricRecord NarrowBeam()
{
    return Evaluated(MakeRecord(1, {0}, Angles(0, 1, 180), [](float, float g) {
        return g <= 90 ? float(20000 * std::pow(Cos(g), 200)) : 0.0f;
    }));
}

// Quadrant-symmetric direct-indirect fitting: wide across (C90), narrower along (C0), and a
// broad upward lobe.
inline PhotometricRecord QuadrantDirectIndirect()
{
    return Evaluated(MakeRecord(4, Angles(0, 15, 90), Angles(0, 5, 180), [](float c, float g) {
        const double across = 0.6 + 0.4 * std::pow(std::sin(c * M_PI / 180), 2);
        if (g <= 90)
            return float(320 * std::pow(Cos(g), 2.0 / across));
        return float(180 * std::pow(std::fabs(Cos(g)), 1.2));
    }));
}

// No symmetry: a lobe tilted towards C0 (a wall washer), lower hemisphere only.
inline PhotometricRecord Asymmetric()
{
    return Evaluated(MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), [](float c, float g) {
        const double tilt = 35 * Cos(c);
        const double off = g - tilt;
        return float(std::fabs(off) < 90 ? 500 * std::pow(Cos(off), 3) * (0.3 + 0.7 * Cos(g)) : 0);
    }));
}

// Rotationally symmetric uplight.
inline PhotometricRecord Indirect()
{
    return Evaluated(MakeRecord(1, {0}, Angles(0, 5, 180), [](float, float g) {
        return g >= 90 ? float(250 * std::pow(std::fabs(Cos(g)), 1.3)) : 0.0f;
    }));
}

}  // namespace brisel::test
