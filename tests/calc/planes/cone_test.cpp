// Cone diagram numbers: half-value angles, the distance scale, diameters and illuminances.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/planes/cone.h"
#include "calc/planes/planeilluminance.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr double kPi = 3.14159265358979323846;

PhotometricRecord Rotational(const std::function<float(float)> &intensity, float flux = 1000)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 0.5, 180), [&](float, float g) { return intensity(g); });
    r.LampSets[0].TotalFlux = flux;
    return r;
}

float CosPower(float g, double n)
{
    return g < 90 ? float(500 * std::pow(std::cos(g * kPi / 180), n)) : 0.0f;
}

TEST(ConeScale, RoundMaximaAndDivisions)
{
    struct Case {
        double x, maximum;
        int divisions;
    } cases[] = {
        {5, 5, 5}, {12, 12, 6}, {13, 14, 7}, {1.7, 1.75, 7}, {0.3, 0.3, 6}, {250, 250, 5},
        {0, 1, 5}, {-3, 1, 5},
        {95, 100, 5},  // beyond the list: 100 in 5
    };
    for (const Case &c : cases) {
        const ScaleDivisions s = ConeScale(c.x);
        EXPECT_NEAR(s.Maximum, c.maximum, 1e-9 * c.maximum) << c.x;
        EXPECT_EQ(s.Divisions, c.divisions) << c.x;
    }
}

TEST(HalfValueAngles, CosinePowerBeamsAndTheLimits)
{
    for (const double n : {4.0, 10.0, 40.0}) {
        const ConeAngles a = HalfValueAngles(Rotational([n](float g) { return CosPower(g, n); }));
        const double theta = std::acos(std::pow(0.5, 1 / n)) * 180 / kPi;
        for (const float t : {a.Theta0, a.Theta90, a.Theta180, a.Theta270})
            EXPECT_NEAR(t, theta, 0.1) << n;
    }
    // Half the maximum still at 90 degrees: no cone.
    EXPECT_EQ(HalfValueAngles(Rotational([](float g) { return g <= 90 ? 100.0f : 0.0f; })).Theta0, 90.0f);
    // Narrower than the search step.
    const PhotometricRecord needle = MakeRecord(1, {0}, Angles(0, 0.05f, 180), [](float, float g) { return g < 0.01f ? 100.0f : 0.0f; });
    EXPECT_EQ(HalfValueAngles(needle).Theta0, 0.1f);
}

// The angle is where the interpolated intensity meets the share, not the 0.1° step below it:
// I = cos^n gamma meets it at acos(share^(1/n)); a Lambertian (n = 1) halves at 60° exactly.
TEST(ValueAngles, CrossingBetweenTheSearchSteps)
{
    struct Case {
        double n;
        float share;
        float step;  // of the stored gamma angles
    } cases[] = {{1, 0.5f, 5}, {1, 0.5f, 0.5f}, {1, 0.1f, 0.5f}, {4, 0.5f, 0.5f}, {10, 0.1f, 0.5f}, {40, 0.5f, 0.5f}};
    for (const Case &c : cases) {
        const PhotometricRecord r = MakeRecord(1, {0}, Angles(0, c.step, 180), [&](float, float g) { return CosPower(g, c.n); });
        const double theta = std::acos(std::pow(double(c.share), 1 / c.n)) * 180 / kPi;
        // Linear between the stored angles: the chord of the curve on a coarse grid.
        const double tolerance = c.step > 1 ? 1e-3 : 5e-3;
        const ConeAngles a = ValueAngles(r, c.share);
        for (const float t : {a.Theta0, a.Theta90, a.Theta180, a.Theta270})
            EXPECT_NEAR(t, theta, tolerance) << "n " << c.n << " share " << c.share << " step " << c.step;
    }
}

TEST(HalfValueAngles, EachPlaneOfABothPlanesDistribution)
{
    // Wider in C90/C270 than in C0/C180.
    PhotometricRecord r = MakeRecord(4, Angles(0, 15, 90), Angles(0, 0.5, 180), [](float c, float g) {
        const double n = 40 - 30 * std::sin(c * kPi / 180);
        return CosPower(g, n);
    });
    const ConeAngles a = HalfValueAngles(r);
    EXPECT_NEAR(a.Theta0, std::acos(std::pow(0.5, 1 / 40.0)) * 180 / kPi, 0.1);
    EXPECT_NEAR(a.Theta90, std::acos(std::pow(0.5, 1 / 10.0)) * 180 / kPi, 0.1);
    EXPECT_EQ(a.Theta0, a.Theta180);
    EXPECT_EQ(a.Theta90, a.Theta270);
}

TEST(ComputeCone, RowsOfDiametersAndIlluminances)
{
    const PhotometricRecord r = Rotational([](float g) { return CosPower(g, 10); }, 2000);
    ConeSettings s;  // MDIST 5: rows at 1 .. 5 m
    const ConeTable t = ComputeCone(r, s, LampSetFlux(r, 0));
    ASSERT_EQ(t.Rows.size(), 5u);
    EXPECT_TRUE(t.Cone);
    EXPECT_FALSE(t.BothPlanes);
    const double theta = t.Angles.Theta0;
    for (size_t i = 0; i < t.Rows.size(); ++i) {
        const ConeRow &row = t.Rows[i];
        const double d = double(i + 1);
        EXPECT_DOUBLE_EQ(row.Distance, d);
        EXPECT_NEAR(row.Diameter0, 2 * d * std::tan(theta * kPi / 180), 1e-9);
        EXPECT_NEAR(row.EAxis, 500 * 2 / (d * d), 1e-3);
        // The edge value is the plane illuminance at the edge of the cone.
        const PlaneLuminaire lum(r, {0, 0, d}, 2);
        EXPECT_NEAR(row.EEdge0, lum.Illuminance(d * std::tan(theta * kPi / 180), 0), 1e-3 * row.EEdge0);
    }
    s.maximumDistance = 12;
    EXPECT_EQ(ComputeCone(r, s, 1000).Rows.size(), 6u);
    EXPECT_FALSE(ComputeCone(Rotational([](float) { return 100.0f; }), s, 1000).Cone);
}

// Without a cone there are no diameters (not 2 d tan 90°), and it says why.
TEST(ComputeCone, NoConeGivesNoDiameters)
{
    const ConeSettings s;
    const ConeTable up = ComputeCone(Rotational([](float g) { return g > 90 ? 100.0f : 0.0f; }), s, 1000);
    const ConeTable wide = ComputeCone(Rotational([](float) { return 100.0f; }), s, 1000);
    EXPECT_FALSE(up.DownwardLight);
    EXPECT_TRUE(wide.DownwardLight);
    for (const ConeTable *t : {&up, &wide}) {
        EXPECT_FALSE(t->Cone);
        ASSERT_EQ(t->Rows.size(), 5u);
        for (const ConeRow &row : t->Rows) {
            EXPECT_TRUE(std::isnan(row.Diameter0));
            EXPECT_TRUE(std::isnan(row.Diameter90));
        }
    }
}

}  // namespace
