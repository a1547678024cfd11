#include <gtest/gtest.h>

#include <utility>

#include "calc/calctables.h"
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
