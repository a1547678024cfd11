// Söllner glare limitation: limiting luminances, the class table, luminous sides, curves.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/glare/soellner.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// The tolerance is 1e-5 of each expected value, so the cases near 1000 and the one near 38000 are
// held to the same relative accuracy; the streamed point, diagram and illuminance name a failing
// case.
TEST(LimitLuminance, HandValuesOfBothDiagrams)
{
    // Each case gives the point character, the diagram number, B and E as passed to
    // LimitLuminance, and the value it must return.
    struct Case {
        char point;
        int diagram;
        double b, e, expected;
    } cases[] = {
        {'K', 1, 1.15, 1000, 1578.974}, {'-', 1, 1.15, 1000, 5070.973},
        {'K', 2, 1.15, 1000, 1051.947}, {'-', 2, 1.15, 1000, 2814.234},
        {'K', 1, 2.55, 250, 38265.31},  {'K', 2, 2.55, 250, 4656.519},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(LimitLuminance(c.point, c.diagram, c.b, c.e), c.expected, 1e-5 * c.expected)
            << c.point << c.diagram << " " << c.e;
    // 300 lx curves are computed with 250 lx.
    EXPECT_EQ(LimitLuminance('K', 1, 2.55, 300), LimitLuminance('K', 1, 2.55, 250));
}

TEST(LimitCurves, FirstClassOfEachColumn)
{
    // LimitCurves(1) must give nine limits ordered by column, and in each one the K luminance must
    // lie below the '-' luminance.
    const std::vector<SoellnerLimit> limits = LimitCurves(1);
    ASSERT_EQ(limits.size(), 9u);
    const struct {
        double e, b;
    } expected[] = {{1000, 1.15}, {750, 1.15}, {500, 1.15}, {750, 1.5}, {300, 1.15},
                    {300, 1.5},   {500, 2.2},  {300, 2.2},  {300, 2.55}};
    // Index i maps to column i + 1, so the vector must come back sorted by column with no gaps.
    for (size_t i = 0; i < limits.size(); ++i) {
        EXPECT_EQ(limits[i].Column, int(i) + 1);
        EXPECT_EQ(limits[i].E, expected[i].e) << i;
        EXPECT_EQ(limits[i].B, expected[i].b) << i;
        EXPECT_LT(limits[i].LK, limits[i].LMinus);
    }
}

// A record with one C plane, gamma 0 to 180 in 5 degree steps, 300 below the horizon and 0 above,
// and 2000 lm, so that only the luminous dimensions differ between cases.
PhotometricRecord Box(int length, int width, int heightC0, int diameter = 0)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
    r.LuminousDims[dLength] = int16_t(length);
    r.LuminousDims[dWidth] = int16_t(width);
    r.LuminousDims[dDiameter] = int16_t(diameter);
    r.LuminousDims[dHeightC0] = int16_t(heightC0);
    // Both heights take the same value, so any difference between C0 and C90 comes from length,
    // width and diameter alone.
    r.LuminousDims[dHeightC90] = int16_t(heightC0);
    r.LampSets[0].TotalFlux = 2000;
    return r;
}

// A zero height never gives sides. A 1200 x 200 box (ratio 6) has them in C0 and C180 but not in
// C90, while a 300 x 200 box (ratio 1.5, below 2) or a round body has them in C90 too.
TEST(HasLuminousSides, HeightShapeAndPlane)
{
    struct Case {
        PhotometricRecord record;
        double c;
        bool expected;
    } cases[] = {
        {Box(1200, 200, 0), 0, false},     // no luminous height
        {Box(1200, 200, 50), 0, true},     // elongated: sides in C0
        {Box(1200, 200, 50), 90, false},   // ... but not in C90
        {Box(300, 200, 50), 90, true},     // length / width below 2
        {Box(0, 0, 50, 150), 90, true},    // circular
        {Box(1200, 200, 50), 180, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasLuminousSides(c.record, c.c), c.expected) << c.c;
}

// The 2000 passed in doubles the 300 per 1000 lm, so the intensity is 600. The 600 x 300 x 100 box
// has a 0.18 m2 bottom, 0.06 m2 long sides and 0.03 m2 short sides.
TEST(LuminanceCurve, IntensityOverTheProjectedArea)
{
    const PhotometricRecord r = Box(600, 300, 100);
    const SoellnerCurve c0 = LuminanceCurve(r, 2000, 0), c90 = LuminanceCurve(r, 2000, 90);
    ASSERT_EQ(c0.Values.size(), 161u);
    const double s = std::sqrt(0.5);
    // At 45 degrees in C0: bottom 0.18 m2 and the 0.06 m2 side along the length.
    EXPECT_NEAR(c0.Values[0], 300 * 2 / (s * 0.18 + s * 0.06), 0.01);
    // In C90 the short 0.03 m2 side faces the view instead, so 600 / (0.7071 x 0.21) = about
    // 4040.6.
    EXPECT_NEAR(c90.Values[0], 300 * 2 / (s * 0.18 + s * 0.03), 0.01);
    // Min must be exactly the smallest entry of Values, not an interpolated figure.
    EXPECT_EQ(c0.Min, *std::min_element(c0.Values.begin(), c0.Values.end()));
    // With every dimension zero the projected area is 0, and the value there must be 0 rather than
    // the result of dividing by it.
    EXPECT_EQ(LuminanceCurve(Box(0, 0, 0), 2000, 0).Values[80], 0);  // no area: 0, no division
}

}  // namespace
