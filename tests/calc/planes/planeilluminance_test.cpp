// Illuminance on planes: analytic point values, the isolux grid and lines, the floor curves.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/planes/isoluxcalc.h"
#include "calc/planes/planeilluminance.h"
#include "calc/planes/isolinechecks.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rotationally symmetric records of the given cd/klm over gamma and lamp flux.
PhotometricRecord Rotational(const std::function<float(float)> &intensity, float flux, float gammaStep = 1)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, gammaStep, 180), [&](float, float g) { return intensity(g); });
    r.LampSets[0].TotalFlux = flux;
    return r;
}

PhotometricRecord Isotropic(float flux)
{
    return Rotational([](float) { return float(1000 / (4 * kPi)); }, flux);
}

// I = I0 cos(gamma) below, nothing above: 1000 lm of luminaire flux per 1000 lm of lamp flux.
PhotometricRecord Lambertian(float flux)
{
    return Rotational([](float g) { return g < 90 ? float(1000 / kPi * std::cos(g * kPi / 180)) : 0.0f; }, flux, 0.5f);
}

TEST(PlaneIlluminance, IsotropicSourceAtThreeMetres)
{
    const PhotometricRecord r = Isotropic(10000);
    const PlaneLuminaire lum(r, {0, 0, 3}, LampSetFlux(r, 0) / 1000);
    const double expected[] = {88.42, 75.49, 50.93, 31.26, 19.10, 12.04};
    for (int d = 0; d <= 5; ++d) {
        EXPECT_NEAR(lum.Illuminance(d, 0), expected[d], 0.005) << d;
        // The same in every direction on the plane.
        EXPECT_NEAR(lum.Illuminance(d * 0.6, -d * 0.8), expected[d], 0.005) << d;
    }
}

TEST(PlaneIlluminance, LambertianFollowsCosineToTheFourth)
{
    const PhotometricRecord r = Lambertian(1000);
    const PlaneLuminaire lum(r, {0, 0, 2}, 1.0);
    const double e0 = 1000 / kPi / 4;
    EXPECT_NEAR(e0, 79.58, 0.005);
    for (const double x : {0.0, 0.5, 1.0, 2.0, 3.0, 4.0}) {
        const double cosGamma = 2 / std::hypot(2, x);
        EXPECT_NEAR(lum.Illuminance(x, 0), e0 * std::pow(cosGamma, 4), 0.002 * e0) << x;
    }
    // The maintenance factor and the flux scale linearly.
    const PlaneLuminaire scaled(r, {0, 0, 2}, 3 * 0.8);
    EXPECT_NEAR(scaled.Illuminance(1, 1), 2.4 * lum.Illuminance(1, 1), 1e-9);
}

TEST(PlaneIlluminance, OrientationTurnsCZeroFromXTowardsY)
{
    // Only the C0 half-plane region (C within 10 degrees of 0) gives light.
    PhotometricRecord r = MakeRecord(0, Angles(0, 5, 355), Angles(0, 5, 180),
                          [](float c, float) { return c <= 10 || c >= 350 ? 100.0f : 0.0f; });
    struct Case {
        double orientation, x, y;
    } lit[] = {{0, 2, 0}, {90, 0, 2}, {180, -2, 0}, {270, 0, -2}};
    for (const Case &c : lit) {
        const PlaneLuminaire lum(r, {0, 0, 2, 0, 0, c.orientation}, 1);
        EXPECT_GT(lum.Illuminance(c.x, c.y), 1) << c.orientation;
        EXPECT_EQ(lum.Illuminance(-c.x, -c.y), 0) << c.orientation;
        double gamma, cAngle;
        lum.Direction(c.x, c.y, gamma, cAngle);
        EXPECT_NEAR(gamma, 45, 1e-6);
        EXPECT_NEAR(std::fmod(cAngle + 1, 360) - 1, 0, 1e-6);
    }
    // C = 90 lies to the left of C = 0 seen from above.
    double gamma, c;
    PlaneLuminaire(r, {0, 0, 2}, 1).Direction(0, 2, gamma, c);
    EXPECT_NEAR(c, 90, 1e-6);
}

TEST(IsoluxCalc, RotationalDistributionGivesCentredCircles)
{
    const PhotometricRecord r = Isotropic(10000);
    for (const int cp : {0, 1}) {
        IsoluxSettings s;
        s.origin = uint8_t(cp);  // default area 32 m x 24 m, height 6 m
        s.maintenanceFactor = 1;
        IsoObject iso;
        ASSERT_TRUE(ComputeIsolux(r, s, 32, 24, LampSetFlux(r, 0), iso));
        const double cx = cp == 1 ? 0 : 16, cy = cp == 1 ? 0 : 12;
        // The brightest cell centre lies half a cell (32 / 120 m) off in x, and in y for CP 1.
        const double offset = cp == 1 ? std::hypot(32.0 / 120, 24.0 / 90) : 32.0 / 120;
        EXPECT_NEAR(iso.Stats().Max, 10000 / (4 * kPi) * 6 / std::pow(36 + offset * offset, 1.5), 1e-3);
        ASSERT_FALSE(iso.Lines().empty());
        for (const IsoLine &line : iso.Lines()) {
            // Lines close to the flat peak span a few cells only; bilinear resampling of the
            // cells squares them a little (2-3 % at 90 % of the peak).
            if (line.Level > 0.8 * iso.Stats().Max)
                continue;
            double lo = 1e9, hi = 0;
            int quadrants[4] = {};
            for (const IsoPoint &p : line.Points) {
                if (p.weight == 0)
                    continue;  // runs along the edge
                const double radius = std::hypot(p.x - cx, p.y - cy);
                lo = std::min(lo, radius);
                hi = std::max(hi, radius);
                ++quadrants[(p.x >= cx ? 0 : 1) + (p.y >= cy ? 0 : 2)];
            }
            ASSERT_LT(lo, 1e9) << line.Level;
            EXPECT_LT((hi - lo) / hi, 0.01) << "CP " << cp << " level " << line.Level;
            // The true radius of the level: E = I h / (h^2 + r^2)^1.5.
            const double radius = std::sqrt(std::pow(10000 / (4 * kPi) * 6 / line.Level, 2.0 / 3) - 36);
            EXPECT_NEAR((hi + lo) / 2, radius, 0.02 * radius + 0.05) << line.Level;
            if (cp == 1)  // a quarter of the circle only
                EXPECT_EQ(quadrants[1] + quadrants[2] + quadrants[3], 0);
            else
                EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]);
        }
        ExpectClosedAndApart(iso.Lines(), 32, 24, "CP " + std::to_string(cp));
    }
}

TEST(IsoluxCalc, LevelsAutomaticFromTheSeriesAndUserAboveTheMinimum)
{
    IsoluxSettings s;
    GridStats stats;
    stats.Min = 2;
    stats.Max = 500;
    EXPECT_EQ(IsoluxLevels(s, stats), (std::vector<float>{2, 5, 10, 20, 50, 100, 200, 500}));
    s.isoLineMode = 1;
    s.isoLines = {1, 2, 3.5, 300, 0};
    EXPECT_EQ(IsoluxLevels(s, stats), (std::vector<float>{3.5, 300}));
}

TEST(IsoluxCalc, CellsThatCannotBeComputedStayZeroAndAreCounted)
{
    PhotometricRecord r = Rotational([](float g) { return g < 30 ? NAN : 100.0f; }, 1000);
    IsoluxSettings s;
    IsoObject iso;
    int failed = 0;
    ASSERT_TRUE(ComputeIsolux(r, s, s.length, s.width, 1000, iso, &failed));
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, 60 * 45);
    EXPECT_EQ(iso.Stats().Min, 0);
    EXPECT_GT(iso.Stats().Max, 0);
    ExpectClosedAndApart(iso.Lines(), s.length, s.width, "holes");
}

TEST(IsoluxCalc, RefusesAnAreaWithoutSize)
{
    const PhotometricRecord r = Isotropic(1000);
    IsoluxSettings s;
    s.length = 0;
    IsoObject iso;
    EXPECT_FALSE(ComputeIsolux(r, s, s.length, s.width, 1000, iso));
    EXPECT_TRUE(iso.Lines().empty());
}

TEST(FloorCurves, PointCountsAndRanges)
{
    const PhotometricRecord r = Isotropic(1000);
    struct Case {
        int distix, points;
        double start, end;
    } cases[] = {{0, 301, -1, 5}, {3, 301, -5, 25}, {4, 301, -10, 50}, {6, 481, -20, 100}};
    for (const Case &c : cases) {
        FloorCurveSettings s;
        s.rangeIndex = c.distix;
        const FloorCurves f = ComputeFloorCurves(r, s, 1000);
        EXPECT_EQ(f.Points, c.points);
        EXPECT_EQ(f.XMin, c.start);
        EXPECT_EQ(f.XMax, c.end);
        EXPECT_EQ(f.Count, 3);
        EXPECT_EQ(f.Values[2].size(), size_t(c.points));
    }
}

TEST(FloorCurves, IsotropicValuesHeightsAndSkippedCurves)
{
    const PhotometricRecord r = Isotropic(10000);
    FloorCurveSettings s;
    s.maintenanceFactor = 1;
    s.mountingHeights[0] = 3;
    s.mountingHeights[1] = 0;  // skipped
    s.mountingHeights[2] = 6;
    const FloorCurves f = ComputeFloorCurves(r, s, 10000);
    // Points every 0.02 m from -1 m: x = 0 is point 50, x = 2 m point 150.
    EXPECT_NEAR(f.Values[0][50], 88.42, 0.005);
    EXPECT_NEAR(f.Values[0][150], 50.93, 0.005);
    EXPECT_NEAR(f.Max[0], 88.42, 0.005);
    EXPECT_NEAR(f.Min[0], 12.04, 0.005);  // at x = 5 m
    EXPECT_TRUE(f.Values[1].empty());
    EXPECT_NEAR(f.Values[2][50], 88.42 / 4, 0.005);
    EXPECT_NEAR(f.Emax(), 88.42, 0.005);
}

TEST(FloorCurves, TiltMovesTheMaximumToHTanAOnTheCTwoSeventySide)
{
    // A narrow beam straight down: the maximum follows the luminaire's axis.
    PhotometricRecord r = Rotational([](float g) { return float(1000 * std::exp(-g * g / 2)); }, 1000, 0.25f);
    for (const double a : {10.0, 20.0, 30.0}) {
        FloorCurveSettings s;
        s.rangeIndex = 1;  // -2 .. 10 m
        s.heightCount = 1;
        s.mountingHeights[0] = 4;
        s.useFileTilt = false;
        s.tilt = a;
        s.orientation = 90;  // C = 270 along +x
        const FloorCurves f = ComputeFloorCurves(r, s, 1000);
        const auto peak = std::max_element(f.Values[0].begin(), f.Values[0].end()) - f.Values[0].begin();
        const double x = f.XMin + double(peak) * (f.XMax - f.XMin) / (f.Points - 1);
        EXPECT_NEAR(x, 4 * std::tan(a * kPi / 180), 0.04) << a;  // one point step
        // The light falls where the luminaire's C = 270 half-plane lies.
        const PlaneLuminaire lum(r, {0, 0, 4, a, 0, 90}, 1);
        double gamma, c;
        lum.Direction(x + 1, 0, gamma, c);
        EXPECT_NEAR(c, 270, 1e-6);
    }
}

TEST(FloorCurves, UpwardDirectionsOfATiltedLuminaireGetTheirIntensity)
{
    // Light only above the horizontal: a luminaire tilted by 100 degrees sends it to the floor.
    PhotometricRecord r = Rotational([](float g) { return g > 90 ? 200.0f : 0.0f; }, 1000);
    FloorCurveSettings s;
    s.heightCount = 1;
    s.mountingHeights[0] = 2;
    s.useFileTilt = false;
    s.tilt = 100;
    s.orientation = 90;
    const FloorCurves f = ComputeFloorCurves(r, s, 1000);
    EXPECT_GT(f.Max[0], 0);
}

}  // namespace

namespace {

TEST(FloorCurveScale, NiceMaximaAndDivisions)
{
    struct Case {
        double emax, maximum;
        int divisions;
    } cases[] = {{200, 200, 4}, {201, 300, 6}, {5, 5, 5}, {88.42, 100, 5}, {0.7, 1, 5},
                 {0, 1, 5},     {-4, 1, 5},    {31, 50, 5}};
    for (const Case &c : cases) {
        const ScaleDivisions s = FloorCurveScale(c.emax);
        EXPECT_NEAR(s.Maximum, c.maximum, 1e-9 * c.maximum) << c.emax;
        EXPECT_EQ(s.Divisions, c.divisions) << c.emax;
    }
}

}  // namespace
