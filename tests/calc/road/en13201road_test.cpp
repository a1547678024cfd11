#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "calc/road/en13201road.h"
#include "calc/road/planningaid.h"
#include "calc/road/roadcalc.h"
#include "support/recordbuilder.h"
#include "support/roadhandsum.h"

namespace brisel {
namespace {

PhotometricRecord Isotropic(float cdPerKlm)
{
    return test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [=](float, float) { return cdPerKlm; });
}

// A road of the given geometry, its luminaires `overhang` in from their edges.
RoadArrangement Road(double h, double w, double s, int posMode, double overhang)
{
    RoadArrangement a;
    a.height = h;
    a.width = w;
    a.spacing = s;
    a.posMode = posMode;
    a.overhang = a.farOverhang = overhang;
    return a;
}

void ExpectList(const std::vector<double> &got, const std::vector<double> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// Points along: 10 up to S = 30 m, else the fewest at most 3 m apart, the first half a step in;
// across: three per lane at the middles of its thirds. Observers 60 m before the field at the
// lanes' centres.
TEST(En13201RoadTest, GridPointsAndObserversByHand)
{
    const En13201Grid g = En13201GridFor(30, 7, 2);
    ExpectList(g.xs, {1.5, 4.5, 7.5, 10.5, 13.5, 16.5, 19.5, 22.5, 25.5, 28.5});
    const double t = 3.5 / 3;
    ExpectList(g.ys, {t / 2, 1.5 * t, 2.5 * t, 3.5 + t / 2, 3.5 + 1.5 * t, 3.5 + 2.5 * t});

    struct Case {
        double s;
        size_t n;
    };
    for (const Case &c : {Case{12, 10}, Case{30.5, 11}, Case{36, 12}, Case{40, 14}}) {
        const En13201Grid grid = En13201GridFor(c.s, 10, 3);
        ASSERT_EQ(grid.xs.size(), c.n) << c.s;
        EXPECT_NEAR(grid.xs.front(), c.s / c.n / 2, 1e-12);
        EXPECT_EQ(grid.ys.size(), 9u);
    }

    const std::vector<RoadObserver> o = En13201Observers(10.5, 3);
    ASSERT_EQ(o.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(o[k].x, -60.0);
        EXPECT_NEAR(o[k].y, 1.75 + 3.5 * double(k), 1e-12);
    }
}

// The illuminance points across the whole carriageway: at most 1.5 m apart, at least three, the
// first half a spacing in from the edge; the luminance keeps three per lane.
TEST(En13201RoadTest, IlluminancePointsAcrossTheCarriageway)
{
    struct Case {
        double width;
        int lanes;
        size_t n;  // illuminance points across
    };
    for (const Case &c : {Case{7, 2, 5}, Case{3, 1, 3}, Case{4.5, 2, 3}, Case{4.6, 2, 4}, Case{10.5, 3, 7}, Case{12, 4, 8}}) {
        const En13201Grid g = En13201GridFor(25, c.width, c.lanes);
        ASSERT_EQ(g.eys.size(), c.n) << c.width;
        const double d = c.width / double(c.n);
        EXPECT_LE(d, 1.5 + 1e-12);
        for (size_t j = 0; j < c.n; ++j)
            EXPECT_NEAR(g.eys[j], d * (double(j) + 0.5), 1e-12) << c.width << " " << j;
        EXPECT_EQ(g.ys.size(), size_t(3 * c.lanes));
    }
}

// E on a 3 m road lit by isotropic 800 cd luminaires 4 m high every 12 m on its near edge, by
// hand on the illuminance grid: 10 points along (0.6 + 1.2 i m), 3 across (0.5, 1.5, 2.5 m),
// luminaires from 60 m before the field to 72 m (60 m beyond it).
TEST(En13201RoadTest, IlluminanceGridMatchesTheHandSum)
{
    const PhotometricRecord record = Isotropic(500);
    RoadSurface r3;
    const RoadLight light{record, 1.6, r3, 1.0};
    const En13201Result r = ComputeEn13201(light, Road(4, 3, 12, 0, 0), 2);
    ASSERT_EQ(r.e.size(), 30u);
    const std::initializer_list<double> feet = {-60, -48, -36, -24, -12, 0, 12, 24, 36, 48, 60, 72};
    double sum = 0, minimum = 1e30;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double e = test::IsotropicRoadIlluminance(800, 4, 0, feet, 0.6 + 1.2 * i, 0.5 + j);
            EXPECT_NEAR(r.e[size_t(3 * i + j)], e, 1e-5 * e) << i << " " << j;
            sum += e;
            minimum = std::min(minimum, e);
        }
    }
    EXPECT_NEAR(r.eav, sum / 30, 1e-5 * sum / 30);
    EXPECT_NEAR(r.emin, minimum, 1e-5 * minimum);
    EXPECT_NEAR(r.uoE, minimum / (sum / 30), 1e-5);
}

// TI is that of the installation when new: veiling luminance and road luminance both with the
// initial flux, so the maintenance factor, which scales the luminance, leaves TI unchanged.
TEST(En13201RoadTest, ThresholdIncrementUsesTheInitialFlux)
{
    const PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180),
                                           [](float, float g) { return g < 80 ? 300.0f + 4.0f * g : 0.0f; });
    RoadCalcSettings settings;
    settings.standard = kRoadStandardEn13201;
    En13201Result results[2];
    for (int k = 0; k < 2; ++k) {
        settings.maintenanceFactor = k == 0 ? 1.0 : 0.8;
        RoadCalculation calc = MakeRoadCalc(settings, 10000.0);
        ASSERT_TRUE(ComputeEn13201(record, calc, results[k]));
    }
    for (size_t lane = 0; lane < 2; ++lane) {
        const En13201Lane &newOne = results[0].lanes[lane], &maintained = results[1].lanes[lane];
        EXPECT_NEAR(maintained.lav, 0.8 * newOne.lav, 1e-5 * newOne.lav);
        ASSERT_GT(newOne.ti, 0.0);
        EXPECT_NEAR(maintained.ti, newOne.ti, 1e-6 * newOne.ti) << lane;
    }
}

// Opposite rows of a rotationally symmetric luminaire light both lanes of a two-lane road
// alike: each lane's observer sees the same figures.
TEST(En13201RoadTest, MirroredLanesSeeTheSameFigures)
{
    const PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180),
                                           [](float, float g) { return g < 80 ? 300.0f + 4.0f * g : 0.0f; });
    RoadSurface r3;
    const RoadLight light{record, 8.0, r3, 1.0};
    const En13201Result r = ComputeEn13201(light, Road(8, 7, 32, 1, 1), 2);
    ASSERT_EQ(r.lanes.size(), 2u);
    const En13201Lane &one = r.lanes[0], &two = r.lanes[1];
    EXPECT_NEAR(two.lav, one.lav, 1e-5 * one.lav);
    EXPECT_NEAR(two.uo, one.uo, 1e-5);
    EXPECT_NEAR(two.ul, one.ul, 1e-5);
    EXPECT_NEAR(two.ti, one.ti, 1e-5 * one.ti);
    EXPECT_GT(one.ti, 0.0);
    const RoadFigures f = r.Figures();
    EXPECT_NEAR(f.luminance, std::min(one.lav, two.lav), 1e-12);
    EXPECT_NEAR(f.ti, std::max(one.ti, two.ti), 1e-12);
    EXPECT_NEAR(f.uoE, r.emin / r.eav, 1e-12);
    // Across the road the illuminance is mirrored.
    const size_t ny = r.grid.eys.size();
    for (size_t i = 0; i < r.grid.xs.size(); ++i)
        for (size_t j = 0; j < ny; ++j)
            ASSERT_NEAR(r.e[i * ny + j], r.e[i * ny + ny - 1 - j], 1e-4 * r.e[i * ny + j]);
}

// REI by hand: luminaires 4 m high at x = 0 and 100 on one side (1 m in), strips 4 m wide
// (half of 8 m), 34 points along and 3 across each; the lower ratio of the two edges.
TEST(En13201RoadTest, EdgeIlluminanceRatioMatchesTheHandSum)
{
    const PhotometricRecord record = Isotropic(500);
    RoadSurface r3;
    const RoadLight light{record, 1.6, r3, 1.0};
    const En13201Result r = ComputeEn13201(light, Road(4, 8, 100, 0, 1), 2);
    double sums[4] = {};  // near in, near out, far in, far out
    for (int i = 0; i < 34; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double x = 100.0 * (i + 0.5) / 34, o = (j + 0.5) * 4.0 / 3;
            auto e = [&](double y) { return test::IsotropicRoadIlluminance(800, 4, 1, {0, 100}, x, y); };
            sums[0] += e(o);
            sums[1] += e(-o);
            sums[2] += e(8 - o);
            sums[3] += e(8 + o);
        }
    }
    EXPECT_NEAR(r.rei, std::min(sums[1] / sums[0], sums[3] / sums[2]), 1e-5);
    EXPECT_LT(sums[3] / sums[2], sums[1] / sums[0]);  // the far edge limits
}

TEST(En13201RoadTest, DarkRoadHasNoFigures)
{
    RoadSurface r3;
    const PhotometricRecord record = Isotropic(0);
    const RoadLight light{record, 1.0, r3, 1.0};
    const En13201Result r = ComputeEn13201(light, RoadArrangement(), 2);
    EXPECT_EQ(r.eav, 0.0);
    const RoadFigures f = r.Figures();
    for (double none : {f.uo, f.ul, f.ti, f.rei, f.uoE})
        EXPECT_TRUE(std::isnan(none));
    EXPECT_EQ(ClassifyRoad(f).p.best, "");
}

// A narrow beam between the points of the planning aid's own grid: its average rises from 18.75
// to 20 m spacing because the field then shrinks from 37.5 to 20 m and its points move from
// 1.875 m to 1 m from the luminaire feet. On EN 13201-3's grid, which scales with the spacing,
// the average falls as the spacing grows.
TEST(En13201RoadTest, PlanningAidAverageFallsWithTheSpacing)
{
    const PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 1, 180),
                                           [](float, float g) { return g <= 10 ? 20000.0f : g <= 60 ? 200.0f : 0.0f; });
    PlanningAidSettings settings;
    PlanningAidTable din = MakePlanningAid(settings, 1000.0);
    ASSERT_TRUE(ComputePlanningAid(record, din));
    EXPECT_GT(din.results[1][0][12].Eav, din.results[1][0][11].Eav);  // 20 m above 18.75 m
    settings.standard = kRoadStandardEn13201;
    PlanningAidTable en = MakePlanningAid(settings, 1000.0);
    ASSERT_TRUE(ComputePlanningAid(record, en));
    for (int j = 0; j < kPlanningHeights; ++j)
        for (int k = 0; k < kPlanningWidths; ++k)
            for (int l = 1; l < kPlanningSpacings; ++l)
                ASSERT_LT(en.results[j][k][l].Eav, en.results[j][k][l - 1].Eav) << j << k << l;
}

// The class search answers with one of the 17 spacings: the largest whose run meets the class.
TEST(En13201RoadTest, PlanningAidFindsTheLargestSpacingMeetingAClass)
{
    PlanningAidSettings settings;
    settings.standard = kRoadStandardEn13201;
    settings.arrangement = 1;
    PlanningAidTable aid = MakePlanningAid(settings, 20000.0);
    ASSERT_TRUE(ComputePlanningAid(Isotropic(300), aid));
    for (const char *name : {"P1", "P4", "C3"}) {
        for (int j = 0; j < kPlanningHeights; ++j) {
            for (int k = 0; k < kPlanningWidths; ++k) {
                const int l = LargestSpacingMeeting(aid, j, k, name);
                for (int m = l + 1; m < kPlanningSpacings; ++m)
                    ASSERT_FALSE(MeetsRoadClass(aid.figures[j][k][m], name)) << name << j << k << m;
                if (l >= 0) {
                    ASSERT_TRUE(MeetsRoadClass(aid.figures[j][k][l], name)) << name;
                }
            }
        }
    }
    EXPECT_GE(LargestSpacingMeeting(aid, 0, 0, "P4"), LargestSpacingMeeting(aid, 0, 0, "P1"));
    EXPECT_GE(LargestSpacingMeeting(aid, 0, 0, "P4"), 0);
    EXPECT_EQ(LargestSpacingMeeting(aid, 0, 0, "M9"), -1);
}

}  // namespace
}  // namespace brisel
