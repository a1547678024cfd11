// Luminance curves over the full circle of C.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/luminancecurves.h"
#include "photometry/evaluation.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

TEST(LuminanceCurves, ValuesPerAngleSkippedAnglesAndTheMaximum)
{
    // Intensity rises with C (200 + c below the horizon), so each point on a curve shows which C
    // plane it came from.
    TLUM32 r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180),
                          [](float c, float g) { return g < 90 ? 200.0f + c : 0.0f; });
    r.LuminousDims[dLength] = 500;
    r.LuminousDims[dWidth] = 200;
    r.LampSets[0].TotalFlux = 1000;
    // Of the gamma arguments, only 55 and 75 give curves; Values[0] holds 720 points around the
    // full circle of C.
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
    // With 1 as the last argument, the curve for the valid 65 degrees is still left empty.
    EXPECT_EQ(ComputeLuminanceCurves(r, {55, 65, 75}, 1).Values[1].size(), 0u);
}
