#include <gtest/gtest.h>

#include <cmath>

#include "calc/road/roadcalc.h"
#include "calc/road/roadpoints.h"
#include "support/recordbuilder.h"
#include "support/roadhandsum.h"

namespace brisel {
namespace {

constexpr double kDeg = M_PI / 180.0;

// A rotationally symmetric record of constant intensity (cd/klm).
PhotometricRecord Isotropic(float cdPerKlm)
{
    return test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [=](float, float) { return cdPerKlm; });
}

RoadCalculation Calc(double h, double s, double w)
{
    RoadCalcSettings settings;
    settings.mountingHeight = h;
    settings.spacing = s;
    settings.width = w;
    settings.maintenanceFactor = 0.8;
    return MakeRoadCalc(settings, 2000.0);  // 500 cd/klm -> 800 cd
}

TEST(RoadCalcTest, GridsAreSizedByWhatTheyHold)
{
    struct Case {
        double s, w;
        int nx0, ny0;
    };
    const Case cases[] = {{25, 8, 10, 3}, {25, 10, 10, 5}, {31, 9.5, 11, 5}, {80, 40, 27, 15}, {300, 100, 100, 35}};
    const PhotometricRecord record = Isotropic(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.s << " W " << c.w);
        RoadCalculation calc = Calc(6, c.s, c.w);
        ASSERT_TRUE(ComputeRoadGrids(record, calc));
        EXPECT_EQ(calc.nx0, c.nx0);
        EXPECT_EQ(calc.ny0(), c.ny0);
        EXPECT_EQ(calc.columns, 3 * c.nx0);
        EXPECT_EQ(calc.rows, 6 * c.ny0);
        EXPECT_EQ(calc.settings.origin, 1);
        for (const RoadGrid *grid : {&calc.E, &calc.L1, &calc.L2})
            ASSERT_EQ(grid->values.size(), size_t(calc.columns * calc.rows));
        // The far corner was written (a fixed-size grid would have lost it).
        EXPECT_GT(calc.E.At(calc.columns - 1, calc.rows - 1), 0.0f);
    }
}

TEST(RoadCalcTest, NonPositiveOrOversizedGeometryIsRefused)
{
    struct Case {
        double h, s, w;
        const char *named;
    };
    // Each message names the bound that is crossed.
    const Case cases[] = {{0, 25, 8, "Mounting height 0 m is not above 0 m; nothing is computed."},
                          {-6, 25, 8, "Mounting height -6 m is not above 0 m"},
                          {std::nan(""), 25, 8, "Mounting height nan m is not above 0 m"},
                          {150, 25, 8, "Mounting height 150 m is above 100 m"},
                          {6, 0, 8, "Spacing 0 m is below 0.1 m"},
                          {6, -25, 8, "Spacing -25 m is below 0.1 m"},
                          {6, 1e9, 8, "Spacing 1000000000 m is above 1000 m"},
                          {6, 25, 0, "Road width 0 m is not above 0 m"},
                          {6, 25, INFINITY, "Road width inf m is above 200 m"}};
    const PhotometricRecord record = Isotropic(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        RoadCalculation calc = Calc(c.h, c.s, c.w);
        EXPECT_FALSE(ComputeRoadGrids(record, calc));
        EXPECT_NE(calc.error.find(c.named), std::string::npos) << calc.error;
        EXPECT_EQ(calc.columns, 0);
        EXPECT_TRUE(calc.E.values.empty());
        EXPECT_FALSE(ComputeSurroundRatio(record, calc));
        EXPECT_FALSE(ComputeThresholdIncrement(record, calc));
        EXPECT_EQ(RoadStatistics(calc, kRoadIlluminance, 1).average, 0.0);
    }
}

// S = 100 m, h = 4 m: the luminaires of the field stand at x = 0 and x = 100 (the next ones
// lie outside -60 .. 160). E at every standard point is I h / d^3 summed over both by hand,
// for luminaires 1.5 m in over the road and 1.5 m behind the kerb (a negative overhang).
TEST(RoadCalcTest, IlluminanceOfIsotropicLuminairesMatchesTheHandSum)
{
    const PhotometricRecord record = Isotropic(500);
    for (const double overhang : {1.5, -1.5}) {
        RoadCalculation calc = Calc(4, 100, 8);
        calc.settings.overhang = overhang;
        ASSERT_TRUE(ComputeRoadGrids(record, calc));
        const double intensity = 500 * 2.0 * 0.8;
        for (int k = 0; k < calc.nx0; ++k) {
            for (int p = 0; p < calc.rows2; ++p) {
                const double x = 100.0 * (k + 0.5) / calc.nx0, y = 8.0 * (p + 0.5) / calc.rows2;
                double e = 0.0;
                for (double footX : {0.0, 100.0}) {
                    const double d = std::sqrt((x - footX) * (x - footX) + (y - overhang) * (y - overhang) + 16.0);
                    e += intensity * 4.0 / (d * d * d);
                }
                ASSERT_NEAR(calc.E.At(3 * k + 1, 3 * p + 1), e, 1e-4 * e) << overhang << " K " << k << " P " << p;
            }
        }
    }
}

// With a constant r-table every luminaire adds q0 / Q0 x I r / h^2, whatever beta and tan gamma.
TEST(RoadCalcTest, LuminanceWithAConstantTableMatchesTheHandSum)
{
    RoadSurface::Table cells{};
    cells[0][0] = 0.05f;
    for (int c = 1; c < RoadSurface::kColumns; ++c)
        cells[0][c] = RoadSurface().Cells()[0][c];
    for (int r = 1; r < RoadSurface::kRows; ++r) {
        cells[r][0] = RoadSurface().Cells()[r][0];
        for (int c = 1; c < RoadSurface::kColumns; ++c)
            cells[r][c] = 0.02f;
    }
    const RoadSurface surface(cells);
    const PhotometricRecord record = Isotropic(500);
    const RoadLight light{record, 1.6, surface, 0.07 / surface.ReferenceQ0()};
    // Feet 3, 20 and 90 m away along the road from x = 0 (the last beyond tan gamma = 12).
    const std::vector<RoadLuminaire> lums = {{-3, 1, 6, 0, 0, 0}, {20, 1, 6, 0, 0, 180}, {90, 7, 6, 0, 0, 0}};
    const RoadField field{lums, std::vector<uint32_t>(lums.size(), 7u), {{-60, 2}, {85, 6}}};
    const std::vector<double> xs = {0.0, 10.0}, ys = {2.0, 6.0};
    float l1[4], l2[4];
    EvaluateRoadPoints(light, field, xs, ys, nullptr, {l1, l2});
    for (size_t i = 0; i < xs.size(); ++i) {
        for (size_t j = 0; j < ys.size(); ++j) {
            double l = 0.0;
            for (const RoadLuminaire &lum : lums) {
                if (std::hypot(xs[i] - lum.x, ys[j] - lum.y) / 6.0 <= 12.0)
                    l += 0.07 / 0.05 * 800.0 * 0.02 / 36.0;
            }
            EXPECT_NEAR(l1[i * 2 + j], l, 1e-5 * l);
            EXPECT_NEAR(l2[i * 2 + j], l, 1e-5 * l);
        }
    }
}

// The luminance of the road calculation at standard points that only the luminaire at x = 0
// reaches (the one at 100 m is beyond tan gamma = 12 for h = 4): I / h^2 r(beta, t) q0 / Q0
// with beta from the directions of observer and luminaire foot.
TEST(RoadCalcTest, LuminanceUsesTheAngleBetweenObserverAndLuminaireFoot)
{
    const PhotometricRecord record = Isotropic(500);
    RoadCalculation calc = Calc(4, 100, 8);
    calc.q0 = 0.09;
    ASSERT_TRUE(ComputeRoadGrids(record, calc));
    const RoadSurface r3;
    for (int k = 0; k < 4; ++k) {
        for (int p = 0; p < calc.rows2; ++p) {
            const double x = 100.0 * (k + 0.5) / calc.nx0, y = 8.0 * (p + 0.5) / calc.rows2;
            const double t = std::hypot(x, y) / 4.0;
            struct Seen {
                const RoadGrid &grid;
                double ox, oy;
            };
            for (const Seen &seen : {Seen{calc.L1, -60, 2}, Seen{calc.L2, 160, 6}}) {
                // Angle between the directions point -> observer and point -> foot, seen
                // from above: beta is 180 degrees less that angle.
                const double toObserver = std::atan2(seen.oy - y, seen.ox - x);
                const double toFoot = std::atan2(0 - y, 0 - x);
                double angle = std::fabs(toObserver - toFoot) / kDeg;
                if (angle > 180)
                    angle = 360 - angle;
                const double l = 800.0 / 16.0 * r3.Coefficient(180.0 - angle, t) * 0.09 / 0.07;
                EXPECT_NEAR(seen.grid.At(3 * k + 1, 3 * p + 1), l, 1e-4 * l) << "K " << k << " P " << p;
            }
        }
    }
}

TEST(RoadCalcTest, BetaAtAPointDependsOnWhereFootAndObserverLie)
{
    const RoadObserver observer{-60, 0};
    struct Case {
        double footX, footY;
        double beta;
    };
    const Case cases[] = {{10, 0, 0}, {10.004, 0.003, 0}, {20, 0, 0}, {0, 0, 180}, {10, 5, 90}, {5, -5, 135}};
    for (const Case &c : cases)
        EXPECT_NEAR(RoadBeta(10, 0, c.footX, c.footY, observer), c.beta, 1e-9) << c.footX << ", " << c.footY;
}

TEST(RoadCalcTest, LuminaireFrameGivesCAndGammaOfTheTurnedLuminaire)
{
    struct Case {
        double tilt, swivel, orientation;
        double vx, vy, vz;
        double c, gamma;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 0, 1, 0, 45},
        {0, 0, 0, 0, 1, 1, 90, 45},
        {0, 0, 0, 0, 0, 1, 0, 0},
        {0, 0, 0, 1, 0, -1, 0, 135},        // above the horizontal keeps its light
        {0, 0, 0, 0, -1, 0, 270, 90},       // horizontal: c = 0 no longer divides
        {0, 0, 180, 1, 0, 1, 180, 45},      // turned round
        {0, 0, 90, 0, 1, 1, 0, 45},         // C0 now points across the road
        {10, 0, 0, 0, std::tan(10 * kDeg), 1, 0, 0},  // tilt turns the axis towards +y
    };
    for (const Case &c : cases) {
        const LuminaireFrame::Direction d = LuminaireFrame(c.tilt, c.swivel, c.orientation).Toward(c.vx, c.vy, c.vz);
        EXPECT_NEAR(d.c, c.c, 1e-9);
        EXPECT_NEAR(d.gamma, c.gamma, 1e-9);
        EXPECT_NEAR(d.d2, c.vx * c.vx + c.vy * c.vy + c.vz * c.vz, 1e-12);
    }
}

TEST(RoadCalcTest, ArrangementsPlaceTheLuminaireRows)
{
    RoadArrangement a;
    a.width = 10;
    a.spacing = 30;
    a.height = 8;
    a.overhang = 1;
    a.farOverhang = 1;
    a.orientation = 20;
    struct Lum {
        double x, y, orientation;
    };
    auto place = [&](const RoadArrangement &arrangement, double xmax) {
        std::vector<Lum> out;
        for (const RoadLuminaire &l : BuildLuminaireRows(arrangement, -60, xmax))
            out.push_back({l.x, l.y, l.orientation});
        return out;
    };
    auto expect = [](const std::vector<Lum> &got, const std::vector<Lum> &want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << i;
            EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << i;
            EXPECT_DOUBLE_EQ(got[i].orientation, want[i].orientation) << i;
        }
    };
    expect(place(a, 30), {{-60, 1, 20}, {-30, 1, 20}, {0, 1, 20}, {30, 1, 20}});
    a.posMode = 1;
    expect(place(a, 0), {{-60, 1, 20}, {-60, 9, 200}, {-30, 1, 20}, {-30, 9, 200}, {0, 1, 20}, {0, 9, 200}});
    a.posMode = 2;  // the far-row luminaire after x = 0 would stand at 15 > xmax
    expect(place(a, 10), {{-60, 1, 20}, {-45, 9, 200}, {-30, 1, 20}, {-15, 9, 200}, {0, 1, 20}});
    a.posMode = 0;
    a.center = true;
    expect(place(a, 0), {{-60, 5, 20}, {-30, 5, 20}, {0, 5, 20}});
    a.twin = true;
    a.twinDistance = 2;
    expect(place(a, 0), {{-60, 7, 20}, {-60, 3, 200}, {-30, 7, 20}, {-30, 3, 200}, {0, 7, 20}, {0, 3, 200}});
}

// One luminaire 50 m ahead of the eye, 2 m to its side, 10 m high: elevation 9.65 degrees.
TEST(RoadCalcTest, VeilingLuminanceOfOneLuminaireMatchesTheHandValue)
{
    const PhotometricRecord record = Isotropic(500);
    const double g = 8.5, dx = 50, dy = 2;
    const double sight = std::atan(g / dx) + 1 * kDeg, side = std::atan(dy / dx);
    const double glare = std::atan(std::hypot(std::tan(sight), std::tan(side))) / kDeg;
    const double e = 800.0 / (dx * dx + dy * dy + g * g);
    const double lv = 10 * std::cos(glare * kDeg) * e / (glare * glare);
    EXPECT_NEAR(VeilingLuminance(record, {{50, 0, 10, 0, 0, 0}}, 0, 2, 1, 1.6), lv, 1e-9 * lv);
    EXPECT_NEAR(VeilingLuminance(record, {{-50, 0, 10, 0, 0, 0}}, 0, 2, -1, 1.6), lv, 1e-9 * lv);
    // Behind the eye, or more than 20 degrees above its horizon: nothing.
    EXPECT_EQ(VeilingLuminance(record, {{-50, 0, 10, 0, 0, 0}}, 0, 2, 1, 1.6), 0.0);
    EXPECT_EQ(VeilingLuminance(record, {{20, 0, 10, 0, 0, 0}}, 0, 2, 1, 1.6), 0.0);
    // Within 500 m ahead of the eye only.
    EXPECT_GT(VeilingLuminance(record, {{499, 0, 10, 0, 0, 0}}, 0, 2, 1, 1.6), 0.0);
    EXPECT_EQ(VeilingLuminance(record, {{501, 0, 10, 0, 0, 0}}, 0, 2, 1, 1.6), 0.0);

}

// TI = 65 Lv / Lav^0.8 up to Lav = 5 cd/m2 and 95 Lv / Lav^1.05 above (CIE 140); the values
// by hand for Lv = 1 cd/m2.
TEST(RoadCalcTest, ThresholdIncrementChangesFormulaAbove5CdPerM2)
{
    struct Case {
        double lav, ti;
    };
    for (const Case &c : {Case{1, 65}, Case{5, 17.936486}, Case{5.0000001, 17.530935}, Case{7.86, 10.902596}})
        EXPECT_NEAR(ThresholdIncrement(1.0, c.lav), c.ti, 1e-6) << c.lav;
    EXPECT_TRUE(std::isnan(ThresholdIncrement(1.0, 0.0)));

    // A road's TI follows its observer's Lav across 5 cd/m2 with the same veiling luminance.
    const PhotometricRecord record = Isotropic(500);
    RoadCalculation calc = Calc(10, 40, 8);
    ASSERT_TRUE(ComputeRoadGrids(record, calc));
    RoadStatistics(calc, kRoadLuminance, 1);
    calc.Lav1 = 4.0;
    ASSERT_TRUE(ComputeThresholdIncrement(record, calc));
    const double veiling = calc.TI1 * std::pow(4.0, 0.8) / 65.0;
    EXPECT_GT(veiling, 0.0);
    calc.Lav1 = 8.0;
    ASSERT_TRUE(ComputeThresholdIncrement(record, calc));
    EXPECT_NEAR(calc.TI1, 95.0 * veiling / std::pow(8.0, 1.05), 1e-9 * calc.TI1);
}

// Opposite rows of one luminaire (the far row turned round) look the same from both
// observers' places: each observer sees the other's luminance grid turned by 180 degrees, and
// so the same Lav, Uo and Ul. The distribution throws forward (C0 side) and tilts.
TEST(RoadCalcTest, OppositeRowsLookAlikeFromBothObservers)
{
    const PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180), [](float c, float g) {
        return g >= 90 ? 0.0f : float(300.0 + 200.0 * std::cos(c * kDeg) * std::sin(g * kDeg));
    });
    for (double h : {6.0, 10.0}) {
        RoadCalculation calc = Calc(h, 35, 9);
        calc.settings.arrangement = 1;
        calc.settings.overhang = 1.5;
        calc.settings.useFileTilt = false;
        calc.settings.tilt = 15;
        ASSERT_TRUE(ComputeRoadGrids(record, calc));
        for (int i = 0; i < calc.columns; ++i)
            for (int j = 0; j < calc.rows; ++j)
                ASSERT_NEAR(calc.L2.At(i, j), calc.L1.At(calc.columns - 1 - i, calc.rows - 1 - j), 1e-5 * calc.L1.At(i, j))
                    << h << ": " << i << ", " << j;
        const RoadStats l1 = RoadStatistics(calc, kRoadLuminance, 1), l2 = RoadStatistics(calc, kRoadLuminance, 2);
        EXPECT_NEAR(l2.average, l1.average, 1e-6 * l1.average);
        EXPECT_NEAR(l2.uo, l1.uo, 1e-6);
        EXPECT_NEAR(l2.ul, l1.ul, 1e-6);
    }
}

// A luminaire that sends no light onto the road: averages 0, no uniformity, SR or TI.
TEST(RoadCalcTest, DarkRoadHasNoRatios)
{
    const PhotometricRecord record = Isotropic(0);
    RoadCalculation calc = Calc(6, 25, 8);
    ASSERT_TRUE(ComputeRoadGrids(record, calc));
    ASSERT_TRUE(ComputeSurroundRatio(record, calc));
    const RoadStats e = RoadStatistics(calc, kRoadIlluminance, 1);
    const RoadStats l = RoadStatistics(calc, kRoadLuminance, 2);
    ASSERT_TRUE(ComputeThresholdIncrement(record, calc));
    EXPECT_EQ(e.average, 0.0);
    EXPECT_EQ(l.average, 0.0);
    EXPECT_EQ(calc.Lav1, 0.0);
    for (double none : {e.g1, e.g2, l.uo, l.ul, calc.SR, calc.TI1, calc.TI2})
        EXPECT_TRUE(std::isnan(none)) << none;
}

// The intensity towards the eye is that of the direction from the luminaire to the eye in
// the luminaire's own frame, also for a turned luminaire looked at from the O1 side.
TEST(RoadCalcTest, VeilingLuminanceLooksUpTheDirectionTowardsTheEye)
{
    const PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 180),
                                           [](float c, float) { return 100.0f + c; });
    const double g = 8.5, dx = 50;
    const double glare = std::atan(g / dx) / kDeg + 1;
    auto lv = [&](double intensity) {
        return 10 * std::cos(glare * kDeg) * intensity / (dx * dx + g * g) / (glare * glare);
    };
    struct Case {
        double orientation;
        double c;  // plane that looks at the eye at x = 0 from x = 50
    };
    for (const Case &c : {Case{0, 180}, Case{90, 90}, Case{270, 270}, Case{180, 0}})
        EXPECT_NEAR(VeilingLuminance(record, {{50, 0, 10, 0, 0, c.orientation}}, 0, 0, 1, 1.0),
                    lv(100 + c.c), 1e-6 * lv(100 + c.c)) << c.orientation;
}

TEST(RoadCalcTest, SurroundRatioOfIsotropicLuminairesMatchesTheHandSum)
{
    const PhotometricRecord record = Isotropic(500);
    struct Case {
        double w;
        double strip;
    };
    for (const Case &c : {Case{8, 4}, Case{12, 5}}) {
        RoadCalculation calc = Calc(4, 100, c.w);
        calc.settings.overhang = 1.0;
        ASSERT_TRUE(ComputeSurroundRatio(record, calc));
        const int nx0 = 34, ny0 = c.w == 8 ? 3 : 5;
        double inside = 0, outside = 0;
        for (int i = 0; i < nx0; ++i) {
            for (int j = 0; j < ny0; ++j) {
                const double x = 100.0 * (i + 0.5) / nx0, o = (j + 0.5) * c.strip / ny0;
                auto e = [&](double y) { return test::IsotropicRoadIlluminance(800, 4, 1, {0, 100}, x, y); };
                inside += e(o) + e(c.w - o);
                outside += e(-o) + e(c.w + o);
            }
        }
        EXPECT_NEAR(calc.SR, outside / inside, 1e-5) << c.w;
    }
    RoadCalculation dark = Calc(6, 25, 8);
    ASSERT_TRUE(ComputeSurroundRatio(Isotropic(0), dark));
    EXPECT_TRUE(std::isnan(dark.SR));
}

// Statistics read only the standard points (3 K + 1, 3 P + 1): every other cell holds a value
// that would show in any of them.
TEST(RoadCalcTest, StatisticsReadTheStandardPointsOnly)
{
    RoadCalculation calc = Calc(6, 25, 8);
    calc.nx0 = 10;
    calc.rows2 = 6;
    calc.columns = 30;
    calc.rows = 18;
    for (RoadGrid *grid : {&calc.E, &calc.L1, &calc.L2}) {
        grid->Resize(30, 18);
        std::fill(grid->values.begin(), grid->values.end(), 1000.0f);
    }
    for (int k = 0; k < 10; ++k) {
        for (int p = 0; p < 6; ++p) {
            calc.E.At(3 * k + 1, 3 * p + 1) = float(10 + k);        // 10 .. 19, average 14.5
            calc.L1.At(3 * k + 1, 3 * p + 1) = p == 1 ? float(1 + k) : 5.0f;  // observer row of O1
            calc.L2.At(3 * k + 1, 3 * p + 1) = p == 4 ? 4.0f : 2.0f;           // observer row of O2
        }
    }
    const RoadStats e = RoadStatistics(calc, kRoadIlluminance, 1);
    EXPECT_DOUBLE_EQ(e.average, 14.5);
    EXPECT_DOUBLE_EQ(e.minimum, 10);
    EXPECT_DOUBLE_EQ(e.maximum, 19);
    EXPECT_DOUBLE_EQ(e.g1, 10 / 14.5);
    EXPECT_DOUBLE_EQ(e.g2, 10.0 / 19.0);

    const RoadStats l1 = RoadStatistics(calc, kRoadLuminance, 1);
    EXPECT_DOUBLE_EQ(calc.Lav1, (5.0 * 50 + 55) / 60);
    EXPECT_DOUBLE_EQ(calc.Lav2, (2.0 * 50 + 40) / 60);
    EXPECT_DOUBLE_EQ(l1.minimum, 1);
    EXPECT_DOUBLE_EQ(l1.uo, 1 / calc.Lav1);
    EXPECT_DOUBLE_EQ(l1.ul, 0.1);
    const RoadStats l2 = RoadStatistics(calc, kRoadLuminance, 2);
    EXPECT_DOUBLE_EQ(l2.average, calc.Lav2);
    EXPECT_DOUBLE_EQ(l2.uo, 2 / calc.Lav2);
    EXPECT_DOUBLE_EQ(l2.ul, 1.0);

    // Emin = 0: g1 shows none, g2 is 0; Lmin = 0 on a lit road: Uo 0.
    calc.E.At(1, 1) = 0;
    calc.L2.At(1, 1) = 0;
    EXPECT_TRUE(std::isnan(RoadStatistics(calc, kRoadIlluminance, 1).g1));
    EXPECT_EQ(RoadStatistics(calc, kRoadIlluminance, 1).g2, 0.0);
    EXPECT_EQ(RoadStatistics(calc, kRoadLuminance, 2).uo, 0.0);
    // No light at all: averages 0, no uniformity.
    for (RoadGrid *grid : {&calc.E, &calc.L1, &calc.L2})
        std::fill(grid->values.begin(), grid->values.end(), 0.0f);
    const RoadStats dark = RoadStatistics(calc, kRoadIlluminance, 1);
    EXPECT_EQ(dark.average, 0.0);
    EXPECT_TRUE(std::isnan(dark.g1));
    EXPECT_TRUE(std::isnan(dark.g2));
    const RoadStats darkL = RoadStatistics(calc, kRoadLuminance, 2);
    EXPECT_EQ(darkL.average, 0.0);
    EXPECT_TRUE(std::isnan(darkL.uo));
    EXPECT_TRUE(std::isnan(darkL.ul));
}

TEST(RoadCalcTest, WideRoadWithLongSpacingComputes)
{
    const PhotometricRecord record = Isotropic(500);
    RoadCalculation calc = Calc(12, 80, 40);
    calc.settings.arrangement = 2;
    ASSERT_TRUE(ComputeRoadGrids(record, calc));
    ASSERT_TRUE(ComputeSurroundRatio(record, calc));
    const RoadStats e = RoadStatistics(calc, kRoadIlluminance, 1);
    RoadStatistics(calc, kRoadLuminance, 2);
    ASSERT_TRUE(ComputeThresholdIncrement(record, calc));
    EXPECT_GT(e.minimum, 0.0);
    EXPECT_GT(calc.Lav2, 0.0);
    EXPECT_GT(calc.TI2, 0.0);
    EXPECT_GT(calc.SR, 0.0);
}

}  // namespace
}  // namespace brisel
