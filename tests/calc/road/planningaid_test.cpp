/*
 * Checks the road planning aid from its settings to its result table: MakePlanningAid builds a
 * table from PlanningAidSettings and a lamp flux, and ComputePlanningAid fills results for each
 * mounting height, road width and spacing, then sets valid or error. The tests compare one run
 * against a hand sum, check ordering rules across the table, the figures of an unlit road,
 * progress reporting and cancelling, and refusal of bad geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/road/planningaid.h"
#include "support/recordbuilder.h"

namespace brisel {
namespace {

// Gives the same intensity in every direction; at 1000 lm and a maintenance factor of 1 the hand
// sums below use the cd/klm value directly as candelas.
PhotometricRecord Isotropic(float cdPerKlm)
{
    return test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [=](float, float) { return cdPerKlm; });
}

TEST(PlanningAidTest, FieldIsTheSmallestMultipleOfTheSpacingOfAtLeast20m)
{
    // Each pair is spacing and expected field: 6 m gives 24 m (4 × 6), 3 m gives 21 m (7 × 3), and
    // 25 m is already at least 20 m, so it stays 25 m.
    const double cases[][2] = {{25, 25}, {6, 24}, {5, 20}, {6.25, 25}, {20, 20}, {3, 21}, {250, 250}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(PlanningFieldLength(c[0]), c[1]) << c[0];
}

// Spacing range 50 .. 250 m (DISTIX 3): at the last spacing the field is 250 m long with
// 50 x 6 points, lit by the luminaires at x = 0 and x = 250. Eav, Emin, Emax by hand.
TEST(PlanningAidTest, IlluminanceOfTheLastRunMatchesTheHandSum)
{
    PlanningAidSettings settings;
    settings.rangeIndex = 3;
    // The overhang puts the luminaire row at y = 1, which is why the hand sum measures across from
    // y - 1.
    settings.overhang = 1.0;
    settings.maintenanceFactor = 1.0;
    PlanningAidTable aid = MakePlanningAid(settings, 1000.0);
    ASSERT_TRUE(ComputePlanningAid(Isotropic(400), aid));
    ASSERT_TRUE(aid.valid);
    for (int j = 0; j < kPlanningHeights; ++j) {
        for (int k = 0; k < kPlanningWidths; ++k) {
            const double h = settings.mountingHeights[j], w = settings.roadWidths[k];
            double sum = 0, minimum = 1e30, maximum = 0;
            for (int i = 0; i < 50; ++i) {
                for (int r = 0; r < 6; ++r) {
                    // Points sit at the middles of 5 m steps along and of sixths of the width
                    // across.
                    const double x = 250.0 * (i + 0.5) / 50, y = w * (r + 0.5) / 6;
                    double e = 0;
                    for (double footX : {0.0, 250.0}) {
                        const double d = std::sqrt((x - footX) * (x - footX) + (y - 1) * (y - 1) + h * h);
                        e += 400.0 * h / (d * d * d);
                    }
                    sum += e;
                    minimum = std::min(minimum, e);
                    maximum = std::max(maximum, e);
                }
            }
            // Index 16 is the last of the 17 spacings, the 250 m one.
            const PlanningAidResult &got = aid.results[j][k][16];
            EXPECT_NEAR(got.Eav, sum / 300, 1e-4 * sum / 300);
            EXPECT_NEAR(got.Emin, minimum, 1e-4 * minimum);
            EXPECT_NEAR(got.Emax, maximum, 1e-4 * maximum);
        }
    }
}

TEST(PlanningAidTest, ResultsFollowHeightWidthAndSpacing)
{
    PlanningAidSettings settings;
    settings.mountingHeights[0] = 8;
    settings.mountingHeights[1] = 10;
    settings.mountingHeights[2] = 12;
    settings.arrangement = 1;
    PlanningAidTable aid = MakePlanningAid(settings, 10000.0);
    ASSERT_TRUE(ComputePlanningAid(Isotropic(300), aid));
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            for (int l = 0; l < 17; ++l) {
                const PlanningAidResult &r = aid.results[j][k][l];
                // An isotropic source reaches every point, so no minimum can be zero.
                ASSERT_GT(r.Emin, 0.0f);
                ASSERT_LE(r.Emin, r.Eav);
                ASSERT_LE(r.Eav, r.Emax);
                ASSERT_LE(r.Lmin1, r.Lav1);
                ASSERT_LE(r.Lav1, r.Lmax1);
                ASSERT_GT(r.Ul1, 0.0f);
                ASSERT_LE(r.Ul2, 1.0f);
                // Opposite rows look alike from both observers.
                ASSERT_NEAR(r.Lav2, r.Lav1, 1e-5 * r.Lav1) << j << k << l;
                ASSERT_NEAR(r.Ul2, r.Ul1, 1e-5) << j << k << l;
                if (l > 0) {  // longer spacing, less light
                    ASSERT_LT(r.Eav, aid.results[j][k][l - 1].Eav) << j << k << l;
                }
            }
        }
    }
}

// No light on the road: averages 0 and no ratio (g1, g2, Uo, Ul).
TEST(PlanningAidTest, DarkRoadHasNoRatios)
{
    PlanningAidTable aid = MakePlanningAid(PlanningAidSettings(), 1000.0);
    ASSERT_TRUE(ComputePlanningAid(Isotropic(0), aid));
    for (aid.quantity = 0; aid.quantity < 6; ++aid.quantity) {
        const double value = aid.Quantity(1, 2, 16);
        // Quantities 0 and 3 are the averages and read 0; the other four are ratios with no value
        // when there is no light.
        if (aid.quantity == 0 || aid.quantity == 3)
            EXPECT_EQ(value, 0.0) << aid.quantity;
        else
            EXPECT_TRUE(std::isnan(value)) << aid.quantity;
    }
}

TEST(PlanningAidTest, ProgressCountsEveryRunAndCancelStops)
{
    const PhotometricRecord record = Isotropic(300);
    PlanningAidTable aid = MakePlanningAid(PlanningAidSettings(), 1000.0);
    int calls = 0, last = 0;
    // Returning true lets the run go on; done must count up by one per call.
    ASSERT_TRUE(ComputePlanningAid(record, aid, [&](int done, int total) {
        EXPECT_EQ(total, kPlanningRuns);
        EXPECT_EQ(done, last + 1);
        last = done;
        ++calls;
        return true;
    }));
    // 153 is 3 heights × 3 widths × 17 spacings.
    EXPECT_EQ(calls, 153);
    EXPECT_TRUE(aid.valid);

    calls = 0;
    // The callback returns false on its tenth call, which stops the run there; a cancel leaves the
    // table invalid but sets no error text.
    EXPECT_FALSE(ComputePlanningAid(record, aid, [&](int done, int) { ++calls; return done < 10; }));
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(aid.valid);
    EXPECT_TRUE(aid.error.empty());
}

TEST(PlanningAidTest, NonPositiveGeometryIsRefused)
{
    struct Case {
        const char *named;
        void (*spoil)(PlanningAidSettings &);
    };
    const Case cases[] = {
        {"Mounting height", [](PlanningAidSettings &s) { s.mountingHeights[2] = 0; }},
        {"Road width", [](PlanningAidSettings &s) { s.roadWidths[0] = -1; }},
        {"Spacing", [](PlanningAidSettings &s) { s.rangeIndex = 4; s.spacingRangeStart = -10; }},
    };
    for (const Case &c : cases) {
        PlanningAidSettings settings;
        c.spoil(settings);
        PlanningAidTable aid = MakePlanningAid(settings, 1000.0);
        int calls = 0;
        // Refusal happens before any run, so the callback is never called and the error names the
        // bad quantity.
        EXPECT_FALSE(ComputePlanningAid(Isotropic(300), aid, [&](int, int) { return ++calls > 0; }));
        EXPECT_NE(aid.error.find(c.named), std::string::npos) << aid.error;
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(aid.valid);
    }
}

}  // namespace
}  // namespace brisel
