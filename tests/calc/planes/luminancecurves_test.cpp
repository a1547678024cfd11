// Luminance curves over the full circle of C.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/planes/luminancecurves.h"
#include "calc/glare/soellner.h"
#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

TEST(LuminanceCurves, ValuesPerAngleSkippedAnglesAndTheMaximum)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180),
                          [](float c, float g) { return g < 90 ? 200.0f + c : 0.0f; });
    r.LuminousDims[dLength] = 500;
    r.LuminousDims[dWidth] = 200;
    r.LampSets[0].TotalFlux = 1000;
    const LuminanceCurves l = ComputeLuminanceCurves(r, {55, 0.04f, 75}, 3);
    ASSERT_EQ(l.Values[0].size(), 720u);
    EXPECT_TRUE(l.Values[1].empty());  // round(10 gamma) = 0: no curve
    // A flat area: L = I / (A cos gamma).
    EXPECT_NEAR(l.Values[0][180], (200 + 90) / (0.1 * std::cos(55 * 3.14159265358979 / 180)), 0.5);
    float maximum = 0;
    for (const auto &v : l.Values)
        for (const float x : v)
            maximum = std::max(maximum, x);
    EXPECT_EQ(l.Maximum, maximum);
    EXPECT_EQ(ComputeLuminanceCurves(r, {55, 65, 75}, 1).Values[1].size(), 0u);
}

// The luminance diagram, the Söllner curve and the luminance table divide by one area: a
// 1200 x 100 mm box luminous on its long faces only (heights 50, 0, 50, 0), seen in C90 from
// gamma 65, 75 and 85: I x 2 klm / (cos gamma x 0.12 m2), the end faces not luminous.
TEST(LuminanceTable, AgreesWithTheDiagramAndTheSoellnerCurveInEveryPlane)
{
    PhotometricRecord r = MakeRecord(2, Angles(0, 90, 180), Angles(0, 5, 180), [](float, float g) { return g < 90 ? 300.0f : 0.0f; });
    r.LuminousDims[dLength] = 1200;
    r.LuminousDims[dWidth] = 100;
    r.LuminousDims[dHeightC0] = r.LuminousDims[dHeightC180] = 50;
    r.LampSets[0].TotalFlux = 2000;
    const std::vector<LuminancePoint> table = LuminanceTable(r);
    ASSERT_EQ(table.size(), 3u * 9u);  // the stored planes 0, 90, 180 x gamma 45 .. 85
    const LuminanceCurves curves = ComputeLuminanceCurves(r, {65, 75, 85}, 3);
    const SoellnerCurve soellner = LuminanceCurve(r, 2000, 90);
    for (const int gamma : {65, 75, 85}) {
        const double expected = 600 / (std::cos(gamma * 3.14159265358979 / 180) * 0.12);
        const LuminancePoint &p = table[size_t(9 + (gamma - 45) / 5)];
        ASSERT_EQ(p.C, 90);
        ASSERT_EQ(p.Gamma, gamma);
        EXPECT_NEAR(p.Luminance, expected, 1e-6 * expected) << gamma;
        EXPECT_NEAR(p.Area * p.Luminance, 600, 1e-6);
        EXPECT_NEAR(curves.Values[size_t((gamma - 65) / 10)][180], expected, 1e-4 * expected) << gamma;
        EXPECT_NEAR(soellner.Values[size_t((gamma - 45) * 4)], expected, 1e-4 * expected) << gamma;
    }
}
