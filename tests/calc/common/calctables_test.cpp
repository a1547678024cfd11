#include <gtest/gtest.h>

#include <utility>

#include "calc/common/calctables.h"
#include "tools/tablegen/roommodels.h"

namespace brisel {
namespace {

using namespace tablegen;

// The compiled tables are what the models give now (the generator ran on these sources).
TEST(CalcTables, CompiledTablesAreTheModels)
{
    // A sample of the LiTG table (the whole one takes seconds): three room indices, every zone.
    for (const int i : {0, 4, 9})
        for (int z = 0; z < 36; ++z)
            for (int n = 1; n <= kLitgClasses; ++n)
                ASSERT_NEAR(tables::kLitgFluxFactors[i * 36 + z][n - 1], LitgZoneFactor(kLitgRoomIndex[i], z, n), 1e-6);
    for (const auto &[a, b] : {std::pair{0, 0}, std::pair{2, 4}, std::pair{4, 1}})
        for (int z = 0; z < 18; ++z)
            ASSERT_NEAR(tables::kUgrFloorFactors[a * kUgrSizes + b][z], UgrFloorFactor(kUgrSize[a], kUgrSize[b], z), 1e-6);
}

TEST(CalcTables, ReferenceTablesMeetTheirStatedValuesAndRiseWithTheRoom)
{
    const double corner[kUgrReferenceCount] = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 11.9, 12.7};
    for (int n = 0; n < kUgrReferenceCount; ++n) {
        const float *t = tables::kUgrReferenceTables[n];
        EXPECT_NEAR(t[0], corner[n], 1e-5) << n;
        EXPECT_NEAR(t[35], 20.0, 1e-5) << n;
        for (int a = 0; a < kUgrSizes; ++a) {
            for (int b = 0; b < kUgrSizes; ++b) {
                if (n == 0) {
                    EXPECT_NEAR(t[a * 6 + b], 20.0, 1e-5);
                }
                if (a + 1 < kUgrSizes) {
                    EXPECT_LE(t[a * 6 + b], t[(a + 1) * 6 + b] + 1e-6);
                }
                if (b + 1 < kUgrSizes) {
                    EXPECT_LE(t[a * 6 + b], t[a * 6 + b + 1] + 1e-6);
                }
            }
        }
    }
}

// Analytic cases of the zone factors: straight down lands in every room; flux near the
// horizontal leaves small rooms; the ceiling catches more of a zone than the farther work plane.
TEST(CalcTables, ZoneFactorsBehaveAsTheGeometry)
{
    for (int n = 1; n <= kLitgClasses; ++n) {
        EXPECT_GT(LitgZoneFactor(5.0, 0, n), 0.97);
        EXPECT_LT(LitgZoneFactor(0.6, 17, n), 0.05);
        for (int z = 0; z < 18; ++z) {
            EXPECT_LE(LitgZoneFactor(1.0, z, n), LitgZoneFactor(2.0, z, n) + 1e-12);
            EXPECT_GE(LitgZoneFactor(1.0, 35 - z, n), LitgZoneFactor(1.0, z, n) - 1e-12);
        }
    }
    // A single luminaire in the middle of a 2H x 2H room: the 0-5 degree zone lands entirely,
    // the 80-85 degree zone (offsets above 5.7 H) never.
    EXPECT_NEAR(UgrFloorFactor(2, 2, 0), 1.0, 1e-12);
    EXPECT_NEAR(UgrFloorFactor(2, 2, 16), 0.0, 1e-12);
}

}  // namespace
}  // namespace brisel

namespace brisel {
namespace {

using namespace tablegen;

// The compiled multipliers of SHR group 1, rows 2..9 (room indices 1 ... 5), x 1000.
TEST(CalcTables, Tm5MultipliersMeetTheCompiledRows)
{
    const int compiled[8][9] = {
        {1000, 873, 698, 617, 434, 252, 33, 0, 0},    {1000, 899, 756, 688, 534, 375, 135, 1, 0},
        {1000, 915, 795, 737, 605, 465, 245, 15, 0},  {1000, 937, 845, 800, 697, 585, 402, 103, 0},
        {1000, 949, 875, 838, 754, 661, 506, 212, 0}, {1000, 958, 896, 865, 793, 714, 580, 313, 6},
        {1000, 968, 921, 898, 843, 782, 677, 459, 48}, {1000, 975, 937, 918, 874, 824, 738, 555, 102},
    };
    for (int row = 0; row < 8; ++row)
        for (int z = 0; z < 9; ++z)
            EXPECT_NEAR(tables::kTm5ZonalMultipliers[(row + 1) * 9][z], compiled[row][z] / 1000.0, 0.002) << row << " " << z;
    // Every group: fractions, and steeper zones land more; group 1: larger rooms keep more.
    for (int s = 0; s < kTm5ShrGroups; ++s) {
        for (int r = 0; r < kTm5RoomIndices; ++r) {
            for (int z = 0; z < 9; ++z) {
                const float m = tables::kTm5ZonalMultipliers[r * 9 + s][z];
                EXPECT_GE(m, 0.0f);
                EXPECT_LE(m, 1.0f);
                if (r > 0 && s == 0) {
                    EXPECT_GE(m, tables::kTm5ZonalMultipliers[(r - 1) * 9 + s][z] - 1e-6) << r << " " << s << " " << z;
                }
                if (z > 0) {
                    EXPECT_LE(m, tables::kTm5ZonalMultipliers[r * 9 + s][z - 1] + 1e-6) << r << " " << s << " " << z;
                }
            }
        }
    }
}

// Step 1 (SHR 0.5) of ratio method A as published.
TEST(CalcTables, SpacingAnglesAndWeightsOfTheFirstStep)
{
    // The published 38.8 disagrees with its own weight 3.862 = 8 cos^3(38.3): the geometry says 38.3.
    const double angles[9] = {19.5, 38.3, 46.7, 0, 26.6, 35.3, 45.0, 48.2, 54.7};
    const double weights[9] = {3.352, 3.862, 1.291, 1.0, 2.862, 2.177, 0.707, 1.185, 0.192};
    for (int j = 0; j < 9; ++j) {
        EXPECT_NEAR(tables::kSpacingAngles[0][j], angles[j], 0.05) << j;
        EXPECT_NEAR(tables::kSpacingWeights[0][j], weights[j], 0.001) << j;
    }
}

// Step 1 of ratio method B as published (class 1), the two compiled rows of the second maximum
// (SHR 2.75 and 3.0), which column 7 (continuous lines) must give, and the lines under a
// luminaire at method A's angles, which the calculation reads from there.
TEST(CalcTables, SpacingLinesOfMethodB)
{
    EXPECT_NEAR(tables::kSpacingLineAngles[0][0], 36.9, 0.05);
    EXPECT_NEAR(tables::kSpacingLineAngles[0][1], 14.0, 0.05);
    const double classOne[5] = {1.233, 1.906, 1.0, 1.556, 0.448};
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(tables::kSpacingLineFactors[j][0], classOne[j], 0.001) << j;
    const double farAngles[2][5] = {{76.4, 54.0, 0, 70.0, 79.7}, {77.5, 56.3, 0, 71.6, 80.5}};
    const double farFactors[2][5] = {{0.111, 0.692, 1.0, 0.234, 0.032}, {0.094, 0.615, 1.0, 0.200, 0.027}};
    for (int step = 9; step <= 10; ++step) {
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(SpacingLineAngle(step, j), farAngles[step - 9][j], 0.05) << step << " " << j;
            EXPECT_NEAR(SpacingLineFactor(step, j, 6), farFactors[step - 9][j], 0.001) << step << " " << j;
        }
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(tables::kSpacingAngles[i][3], SpacingLineAngle(i, 2), 1e-4);
        EXPECT_NEAR(tables::kSpacingAngles[i][4], SpacingLineAngle(i, 3), 1e-4);
        EXPECT_NEAR(tables::kSpacingAngles[i][6], SpacingLineAngle(i, 4), 1e-4);
    }
}

TEST(CalcTables, BzLimitsFallFromBz2ToBz10AndGrowWithTheRoom)
{
    for (int r = 0; r < kTm5RoomIndices; ++r) {
        for (int n = 3; n <= 10; ++n)
            EXPECT_LT(tables::kBzLimits[r][n - 2], tables::kBzLimits[r][n - 3]);
        if (r > 0) {
            EXPECT_GT(tables::kBzLimits[r][0], tables::kBzLimits[r - 1][0]);
        }
    }
    // A BZ distribution lands in its own class: its direct ratio lies between its two limits.
    for (int n = 2; n <= 9; ++n)
        EXPECT_LT(BzDirectRatio(n, 4), tables::kBzLimits[4][n - 2]);
}

}  // namespace
}  // namespace brisel
