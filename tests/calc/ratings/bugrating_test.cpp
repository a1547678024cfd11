// BUG rating: zone lumens against solid-angle integrals, the street side, and the ratings on
// both sides of each limit of the published tables.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/ratings/bugrating.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

PhotometricRecord FullSphere(float cStep, const IntensityFn &intensity)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, cStep, 360 - cStep), Angles(0, 1, 180), intensity);
    r.LampSets[0].TotalFlux = 1000;
    return r;
}

// Flux of intensity i0 (constant) between two gammas over half the azimuth.
double IsotropicHalf(double i0, double g1, double g2)
{
    return kPi * i0 * (std::cos(g1 * kDeg) - std::cos(g2 * kDeg));
}

// Flux of i0 cos(gamma) between two gammas below the horizontal over half the azimuth.
double LambertHalf(double i0, double g1, double g2)
{
    return kPi / 2 * i0 * (std::pow(std::sin(g2 * kDeg), 2) - std::pow(std::sin(g1 * kDeg), 2));
}

void ExpectZones(const BugZones &z, const BugZones &expected, double tolerance)
{
    EXPECT_NEAR(z.FL, expected.FL, tolerance);
    EXPECT_NEAR(z.FM, expected.FM, tolerance);
    EXPECT_NEAR(z.FH, expected.FH, tolerance);
    EXPECT_NEAR(z.FVH, expected.FVH, tolerance);
    EXPECT_NEAR(z.BL, expected.BL, tolerance);
    EXPECT_NEAR(z.BM, expected.BM, tolerance);
    EXPECT_NEAR(z.BH, expected.BH, tolerance);
    EXPECT_NEAR(z.BVH, expected.BVH, tolerance);
    EXPECT_NEAR(z.UL, expected.UL, tolerance);
    EXPECT_NEAR(z.UH, expected.UH, tolerance);
}

BugZones HalfZones(const std::function<double(double, double)> &half, bool upward)
{
    BugZones z;
    z.FL = z.BL = half(0, 30);
    z.FM = z.BM = half(30, 60);
    z.FH = z.BH = half(60, 80);
    z.FVH = z.BVH = half(80, 90);
    z.UL = upward ? 2 * half(90, 100) : 0;
    z.UH = upward ? 2 * half(100, 180) : 0;
    return z;
}

TEST(BugZones, IsotropicAndLambertianAgainstSolidAngleIntegrals)
{
    // 1000 lm / 4 pi sr all round; at 2000 lm lamp flux every zone doubles.
    const double i0 = 1000 / (4 * kPi);
    const PhotometricRecord sphere = FullSphere(15, [i0](float, float) { return float(i0); });
    const auto isotropic = [&](double g1, double g2) { return 2 * IsotropicHalf(i0, g1, g2); };
    ExpectZones(ComputeBugZones(sphere, 2000), HalfZones(isotropic, true), 0.05);

    // The same intensity in B photometry, H and V from -90 to 90: the hemisphere about the axis
    // (gamma 0) alone, nothing beyond its border at 90 degrees.
    const PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 1, 90), Angles(-90, 1, 90), [i0](float, float) { return float(i0); });
    ExpectZones(ComputeBugZones(b, 2000), HalfZones(isotropic, false), 0.5);

    const double l0 = 1000 / kPi;  // 1000 lm below the horizontal
    const PhotometricRecord lambert = FullSphere(15, [l0](float, float g) { return g < 90 ? float(l0 * std::cos(g * kDeg)) : 0.0f; });
    const auto lambertian = [&](double g1, double g2) { return LambertHalf(l0, g1, g2); };
    ExpectZones(ComputeBugZones(lambert, 1000), HalfZones(lambertian, false), 0.05);
}

TEST(BugZones, StreetSideIsAroundC90)
{
    // i0 (1 + sin C): the half around C90 gets (pi + 2) / pi of the even share, the half around
    // C270 (pi - 2) / pi.
    const double i0 = 100;
    const PhotometricRecord r = FullSphere(1, [i0](float c, float g) { return g < 90 ? float(i0 * (1 + std::sin(c * kDeg))) : 0.0f; });
    const BugZones z = ComputeBugZones(r, 1000);
    const double even = IsotropicHalf(i0, 0, 30);
    EXPECT_NEAR(z.FL, even * (kPi + 2) / kPi, 0.05);
    EXPECT_NEAR(z.BL, even * (kPi - 2) / kPi, 0.05);
}

TEST(BugRating, EachLimitFromBothSides)
{
    // The published limits: at the limit the rating holds, just above it the next one follows.
    struct Case {
        double BugZones::*zone;
        double lumens;
        int b, u, g;
    } cases[] = {
        {&BugZones::BL, 110, 0, 0, 0},     {&BugZones::BL, 111, 1, 0, 0},
        {&BugZones::BM, 220, 0, 0, 0},     {&BugZones::BM, 221, 1, 0, 0},
        {&BugZones::BL, 500, 1, 0, 0},     {&BugZones::BM, 1000, 1, 0, 0},
        {&BugZones::BM, 1001, 2, 0, 0},    {&BugZones::BM, 5000, 3, 0, 0},
        {&BugZones::BM, 5001, 4, 0, 0},    {&BugZones::BM, 8500, 4, 0, 0},
        {&BugZones::BM, 8501, 5, 0, 0},
        {&BugZones::BL, 1000, 2, 0, 0},    {&BugZones::BL, 1001, 3, 0, 0},
        {&BugZones::BL, 5000, 4, 0, 0},    {&BugZones::BL, 5001, 5, 0, 0},
        {&BugZones::BH, 110, 0, 0, 0},     {&BugZones::BH, 111, 1, 0, 1},
        {&BugZones::BH, 500, 1, 0, 1},     {&BugZones::BH, 501, 2, 0, 2},
        {&BugZones::BH, 5000, 4, 0, 4},    {&BugZones::BH, 5001, 5, 0, 5},
        {&BugZones::UL, 0, 0, 0, 0},       {&BugZones::UL, 0.01, 0, 1, 0},
        {&BugZones::UH, 10, 0, 1, 0},      {&BugZones::UH, 11, 0, 2, 0},
        {&BugZones::UL, 50, 0, 2, 0},      {&BugZones::UL, 51, 0, 3, 0},
        {&BugZones::UH, 500, 0, 3, 0},     {&BugZones::UH, 501, 0, 4, 0},
        {&BugZones::UL, 1000, 0, 4, 0},    {&BugZones::UL, 1001, 0, 5, 0},
        {&BugZones::FVH, 10, 0, 0, 0},     {&BugZones::FVH, 11, 0, 0, 1},
        {&BugZones::BVH, 100, 0, 0, 1},    {&BugZones::BVH, 101, 0, 0, 2},
        {&BugZones::FVH, 225, 0, 0, 2},    {&BugZones::FVH, 226, 0, 0, 3},
        {&BugZones::BVH, 500, 0, 0, 3},    {&BugZones::BVH, 501, 0, 0, 4},
        {&BugZones::FVH, 750, 0, 0, 4},    {&BugZones::FVH, 751, 0, 0, 5},
        {&BugZones::FH, 660, 0, 0, 0},     {&BugZones::FH, 661, 0, 0, 1},
        {&BugZones::FH, 1800, 0, 0, 1},    {&BugZones::FH, 1801, 0, 0, 2},
        {&BugZones::FH, 7500, 0, 0, 3},    {&BugZones::FH, 7501, 0, 0, 4},
        {&BugZones::FH, 12000, 0, 0, 4},   {&BugZones::FH, 12001, 0, 0, 5},
        // Forward light below 60 degrees counts for nothing.
        {&BugZones::FL, 1e6, 0, 0, 0},     {&BugZones::FM, 1e6, 0, 0, 0},
    };
    for (const Case &c : cases) {
        BugZones z;
        z.*c.zone = c.lumens;
        const BugRating r = RateBug(z);
        EXPECT_EQ(r.b, c.b) << c.lumens;
        EXPECT_EQ(r.u, c.u) << c.lumens;
        EXPECT_EQ(r.g, c.g) << c.lumens;
    }
    EXPECT_EQ(BugText({1, 0, 2}), "B1-U0-G2");
}

}  // namespace
