// NEMA beam types of floodlights: spreads at 10 % of the maximum on both sides of each limit.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/ratings/nemabeam.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// A B-system floodlight whose intensity falls linearly from the axis, to 10 % at half the
// spread in each direction: triangle widths spread / 1.8.
PhotometricRecord Floodlight(double spreadH, double spreadV)
{
    const double wh = spreadH / 1.8, wv = spreadV / 1.8;
    return MakeBRecord(1, 0, Angles(-90, 0.5, 90), Angles(-90, 0.5, 90), [=](float h, float v) {
        return float(1000 * std::max(0.0, 1 - std::fabs(h) / wh) * std::max(0.0, 1 - std::fabs(v) / wv));
    });
}

TEST(NemaBeam, FloodlightsAtEachLimit)
{
    // The upper limit of each type, horizontally at the limit, vertically just beyond it.
    struct Case {
        double limit;
        int at, beyond;
    } cases[] = {{10, 1, 1}, {18, 1, 2}, {29, 2, 3}, {46, 3, 4}, {70, 4, 5}, {100, 5, 6}, {130, 6, 7}};
    for (const Case &c : cases) {
        const std::optional<NemaBeam> beam = ComputeNemaBeam(Floodlight(c.limit, c.limit + 0.2));
        ASSERT_TRUE(beam) << c.limit;
        EXPECT_NEAR(beam->horizontal, c.limit, 1e-3);
        EXPECT_NEAR(beam->vertical, c.limit + 0.2, 1e-3);
        EXPECT_EQ(beam->typeH, c.at) << c.limit;
        EXPECT_EQ(beam->typeV, c.beyond) << c.limit;
    }
    EXPECT_EQ(NemaType(9.9), 0);
    EXPECT_EQ(NemaType(170), 7);
}

TEST(NemaBeam, OnlyFloodlights)
{
    const PhotometricRecord downlight = MakeRecord(1, {0}, Angles(0, 1, 90), [](float, float) { return 100.0f; });
    EXPECT_FALSE(ComputeNemaBeam(downlight));
}

}  // namespace
