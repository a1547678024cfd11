// EU energy class: directionality, the useful flux of spots by hand, F_TM and the class limits.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/ratings/energyclass.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// i0 cos^n(gamma) below the horizontal, rotationally symmetric.
PhotometricRecord CosinePower(double n, double i0)
{
    return MakeRecord(1, {0}, Angles(0, 0.5, 180),
                      [=](float, float g) { return g < 90 ? float(i0 * std::pow(std::cos(g * kDeg), n)) : 0.0f; });
}

// Flux of i0 cos^n within the cone of half angle theta: 2 pi i0 (1 - cos^(n+1) theta) / (n + 1).
double CosinePowerCone(double n, double i0, double theta)
{
    return 2 * kPi * i0 * (1 - std::pow(std::cos(theta * kDeg), n + 1)) / (n + 1);
}

TEST(EnergyClass, UsefulFluxOfSpotsAndOfAnAllRoundSource)
{
    // cos^10: beam angle 2 x 21.4 degrees, below 90: the 90 degree cone.
    const PhotometricRecord narrow = CosinePower(10, 1000);
    ASSERT_TRUE(DirectionalDistribution(narrow));
    const EnergyClassResult n = ComputeEnergyClass(narrow, {2000, 10, std::nullopt, true});
    EXPECT_TRUE(n.directional);
    EXPECT_EQ(n.coneAngle, 90);
    EXPECT_NEAR(n.usefulFlux, 2 * CosinePowerCone(10, 1000, 45), 0.002 * n.usefulFlux);

    // cos^1.5: beam angle 2 x 50.9 degrees: the 120 degree cone, which holds 1 - 0.5^2.5 = 82 %.
    const PhotometricRecord wide = CosinePower(1.5, 1000);
    const EnergyClassResult w = ComputeEnergyClass(wide, {1000, 10, std::nullopt, true});
    EXPECT_TRUE(w.directional);
    EXPECT_EQ(w.coneAngle, 120);
    EXPECT_NEAR(w.usefulFlux, CosinePowerCone(1.5, 1000, 60), 0.002 * w.usefulFlux);

    // The same narrow beam pointing up: the cone turns with it.
    const PhotometricRecord up = MakeRecord(1, {0}, Angles(0, 0.5, 180), [](float, float g) {
        return g > 90 ? float(1000 * std::pow(std::cos((180 - g) * kDeg), 10)) : 0.0f;
    });
    const EnergyClassResult u = ComputeEnergyClass(up, {2000, 10, std::nullopt, true});
    EXPECT_TRUE(u.directional);
    EXPECT_EQ(u.coneAngle, 90);
    EXPECT_NEAR(u.usefulFlux, n.usefulFlux, 0.002 * n.usefulFlux);

    // All round: a quarter of the flux within 120 degrees, the total counts.
    const PhotometricRecord sphere = MakeRecord(1, {0}, Angles(0, 0.5, 180), [](float, float) { return 100.0f; });
    EXPECT_FALSE(DirectionalDistribution(sphere));
    const EnergyClassResult s = ComputeEnergyClass(sphere, {1000, 10, std::nullopt, true});
    EXPECT_FALSE(s.directional);
    EXPECT_NEAR(s.usefulFlux, 4 * kPi * 100, 0.5);
}

TEST(EnergyClass, FactorsByDirectionalityAndMains)
{
    const PhotometricRecord spot = CosinePower(10, 1000);
    const double cone = CosinePowerCone(10, 1000, 45), total = CosinePowerCone(10, 1000, 90);
    struct Case {
        std::optional<bool> directional;
        bool mains;
        double usefulFlux, factor;
    } cases[] = {
        {std::nullopt, true, cone, 1.176},
        {true, false, cone, 1.089},
        {false, true, total, 1.000},
        {false, false, total, 0.926},
    };
    for (const Case &c : cases) {
        const EnergyClassResult r = ComputeEnergyClass(spot, {1000, 5, c.directional, c.mains});
        EXPECT_NEAR(r.etaTm, c.usefulFlux / 5 * c.factor, 0.003 * r.etaTm) << c.factor;
    }
    // No on-mode power: a useful flux but no class.
    const EnergyClassResult none = ComputeEnergyClass(spot, {1000, 0, std::nullopt, true});
    EXPECT_EQ(none.energyClass, 0);
    EXPECT_GT(none.usefulFlux, 0);
}

TEST(EnergyClass, ClassLimitsFromBothSides)
{
    struct Case {
        double etaTm;
        char energyClass;
    } cases[] = {
        {210, 'A'}, {209.99, 'B'}, {185, 'B'}, {184.99, 'C'}, {160, 'C'}, {159.99, 'D'},
        {135, 'D'}, {134.99, 'E'}, {110, 'E'}, {109.99, 'F'}, {85, 'F'}, {84.99, 'G'}, {0, 'G'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnergyClassOf(c.etaTm), c.energyClass) << c.etaTm;
}

}  // namespace
