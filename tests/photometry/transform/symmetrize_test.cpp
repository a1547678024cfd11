// Folding into the symmetry forms, and new steps with the symmetry kept.
#include <gtest/gtest.h>

#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/transform/symmetrize.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// Cosine of an angle given in degrees.
float Cos(float deg) { return std::cos(deg * 3.14159265f / 180); }

// Symmetric to both the C0-C180 and the C90-C270 plane, so every fold may keep it.
float BothPlanes(float c, float g) { return 100 + 40 * Cos(2 * c) + g; }
// No symmetry at all.
float Lopsided(float c, float g) { return 100 + 40 * Cos(c - 30) + g; }

using FoldFn = void (*)(PhotometricRecord &, bool, float);

// One fold, with the Isym code it produces, the C range it stores and its plane count at a
// 15-degree step.
struct FoldCase {
    const char *name;
    FoldFn fold;
    int isym;
    float firstC, lastC;
    // (lastC - firstC) / 15 + 1: 13 planes for 0..180 or 90..270, 7 for 0..90.
    int mc;  // at 15 degrees
};

// Lets gtest show a case by its name instead of its raw bytes.
void PrintTo(const FoldCase &c, std::ostream *os) { *os << c.name; }

const FoldCase kFolds[] = {
    {"C0-C180", MakeSymmetricC0C180, 2, 0, 180, 13},
    {"C90-C270", MakeSymmetricC90C270, 3, 90, 270, 13},
    {"quadrant", MakeSymmetricQuadrant, 4, 0, 90, 7},
};

class Fold : public ::testing::TestWithParam<FoldCase> {};

// A distribution that already has the symmetry comes back unchanged, averaged or not.
TEST_P(Fold, ReproducesASymmetricDistribution)
{
    const auto &p = GetParam();
    for (const bool averaging : {true, false}) {
        // 24 planes and 37 gammas of a distribution that every fold keeps, built anew for each
        // averaging choice, since the fold changes the record in place.
        PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), BothPlanes);
        ComputeFlux(r);
        const float lor = r.LOR;
        p.fold(r, averaging, 15);
        ASSERT_EQ(r.Isym, p.isym);
        ASSERT_EQ(r.Mc, p.mc);
        EXPECT_FLOAT_EQ(r.FirstC, p.firstC);
        EXPECT_FLOAT_EQ(r.LastC, p.lastC);
        EXPECT_FLOAT_EQ(r.Dc, 15);
        for (int i = 1; i <= r.Mc; ++i) {
            EXPECT_FLOAT_EQ(r.CAngle(i), p.firstC + 15 * (i - 1));
            for (int j = 1; j <= r.Ng; ++j)
                ASSERT_NEAR(r.Value(i, j), BothPlanes(r.CAngle(i), r.GammaAngle(j)), 1e-3)
                    << "plane " << r.CAngle(i) << " gamma " << r.GammaAngle(j);
        }
        // The fold may change the light output ratio by at most 0.1 %.
        EXPECT_NEAR(r.LOR, lor, 1e-3 * lor);
    }
}

// With averaging each plane takes the mean of the directions the symmetry makes equal.
TEST_P(Fold, AveragesMirroredDirections)
{
    const auto &p = GetParam();
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 10, 180), Lopsided);
    p.fold(r, true, 15);
    // c is firstC + 30: 30 for Isym 2 and 4, 120 for Isym 3. Gamma 40 lies on the 10-degree grid,
    // so only C is interpolated. Isym 2 pairs C with 360 - C, Isym 3 pairs it with 180 - C, and
    // the quadrant form averages all four mirror images; for Isym 3 that averages C120 and C60.
    const float c = r.CAngle(3), g = 40;
    float expected = 0;
    if (p.isym == 2)
        expected = (Lopsided(c, g) + Lopsided(360 - c, g)) / 2;
    else if (p.isym == 3)
        expected = (Lopsided(c, g) + Lopsided(180 - c, g)) / 2;
    else
        expected = (Lopsided(c, g) + Lopsided(360 - c, g) + Lopsided(180 - c, g) + Lopsided(180 + c, g)) / 4;
    EXPECT_NEAR(r.Lookup(g, c), expected, 1e-3);
}

// A record already in the form at another step is re-sampled at the new one.
TEST_P(Fold, NewStepOfTheSameForm)
{
    const auto &p = GetParam();
    // Already in the form at 15 degrees; folding at 30 roughly halves the planes, (mc + 1) / 2: 7
    // for 13 and 4 for 7.
    PhotometricRecord r = MakeRecord(p.isym, Angles(p.firstC, 15, p.lastC), Angles(0, 5, 90), BothPlanes);
    p.fold(r, true, 30);
    EXPECT_EQ(r.Isym, p.isym);
    EXPECT_EQ(r.Mc, (p.mc + 1) / 2);
    EXPECT_FLOAT_EQ(r.Dc, 30);
    // Folding again at the same step changes nothing.
    r.SetValue(2, 2, 777);
    p.fold(r, true, 30);
    EXPECT_EQ(r.Value(2, 2), 777);
}

// Each case is named by its Isym code.
INSTANTIATE_TEST_SUITE_P(Symmetrize, Fold, ::testing::ValuesIn(kFolds),
                         [](const auto &testInfo) { return std::to_string(testInfo.param.isym); });

TEST(Symmetrize, StepThatDoesNotDivideTheRangeEndsOnItsLimits)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), BothPlanes);
    // 25 does not divide the 180 degrees from C90 to C270, so the planes must still end exactly on
    // 270 with a shorter last gap.
    MakeSymmetricC90C270(r, true, 25);
    EXPECT_EQ(r.Isym, 3);
    EXPECT_FLOAT_EQ(r.CAngle(1), 90);
    EXPECT_FLOAT_EQ(r.CAngle(r.Mc), 270);
    for (int i = 2; i <= r.Mc; ++i)
        EXPECT_GT(r.CAngle(i), r.CAngle(i - 1));
    // The uneven last gap is searched, not divided by the step.
    EXPECT_TRUE(r.GridFlags & 2);
    const int last = r.Mc;
    const float c0 = r.CAngle(last - 1), c1 = r.CAngle(last);
    const float expected = r.Value(last - 1, 7) + (r.Value(last, 7) - r.Value(last - 1, 7)) * (260 - c0) / (c1 - c0);
    EXPECT_NEAR(r.Lookup(30, 260), expected, 1e-3);
}

TEST(MakeRotational, AveragingKeepsARotationalFullCircle)
{
    // Independent of C, so the mean over the planes equals any single plane.
    const auto rotational = [](float, float g) { return 500 - 2 * g; };
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), rotational);
    // A rotational record keeps one plane, with Dc and LastC 0, and keeps all 37 gammas.
    MakeRotational(r, true);
    EXPECT_EQ(r.Isym, 1);
    EXPECT_EQ(r.Mc, 1);
    EXPECT_EQ(r.Dc, 0);
    EXPECT_EQ(r.LastC, 0);
    EXPECT_EQ(r.Ng, 37);
    for (int j = 1; j <= r.Ng; ++j)
        EXPECT_NEAR(r.Value(1, j), rotational(0, r.GammaAngle(j)), 1e-3);
}

TEST(MakeRotational, WithoutAveragingTakesOnePlane)
{
    PhotometricRecord full = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), Lopsided);
    // Without averaging, a full circle keeps plane C0; index 5 is gamma 20.
    MakeRotational(full, false);
    EXPECT_FLOAT_EQ(full.Value(1, 5), Lopsided(0, 20));

    PhotometricRecord c90 = MakeRecord(3, Angles(90, 15, 270), Angles(0, 5, 90), Lopsided);
    // An Isym 3 record keeps C180 rather than its first stored plane, C90.
    MakeRotational(c90, false);
    EXPECT_FLOAT_EQ(c90.Value(1, 5), Lopsided(180, 20));

    PhotometricRecord averaged = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), Lopsided);
    MakeRotational(averaged, true);
    // 100 + 20 from gamma 20, while 40 cos(C - 30) sums to zero over 24 equally spaced planes,
    // giving 120.
    EXPECT_NEAR(averaged.Value(1, 5), 120, 1e-3);  // the cosine averages out
}

TEST(MakeRotational, ConvertsABRecordFirst)
{
    // A B record is converted to C first, and its 10-degree vertical step becomes the gamma step:
    // index 4 is gamma 30.
    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), [](float, float) { return 50.0f; });
    MakeRotational(b, true);
    EXPECT_EQ(b.PhotometricSystem, 0);
    EXPECT_EQ(b.Isym, 1);
    EXPECT_FLOAT_EQ(b.LastGamma, 90);
    EXPECT_FLOAT_EQ(b.GammaAngle(2), 10);
    EXPECT_NEAR(b.Value(1, 4), 50, 1e-3);
}

TEST(ChangeSteps, KeepsTheSymmetry)
{
    for (const int isym : {1, 2, 3, 4}) {
        // Isym 3 starts at C90, the others at C0; the range ends at 0 for rotational, 90 for
        // quadrant and first + 180 for the half circles.
        const float first = isym == 3 ? 90 : 0, last = isym == 1 ? 0 : (isym == 4 ? 90 : first + 180);
        const std::vector<float> planes = isym == 1 ? std::vector<float>{0} : Angles(first, 10, last);
        PhotometricRecord r = MakeRecord(isym, planes, Angles(0, 10, 180), BothPlanes);
        // Gamma 0..180 at 2.5 gives 73 angles; C at 5 gives range / 5 + 1 planes, 37 for a half
        // circle.
        ChangeSteps(r, 2.5f, 5);
        EXPECT_EQ(r.Isym, isym);
        EXPECT_FLOAT_EQ(r.Dg, 2.5f);
        EXPECT_EQ(r.Ng, 73);
        EXPECT_FLOAT_EQ(r.FirstC, first);
        EXPECT_FLOAT_EQ(r.LastC, last);
        if (isym != 1) {
            EXPECT_FLOAT_EQ(r.Dc, 5);
            EXPECT_EQ(r.Mc, int((last - first) / 5) + 1);
        }
    }
}

TEST(ChangeSymmetry, EveryCode)
{
    // Plane counts at 15 degrees by target code: 24 for a full circle, 1 for rotational, 13 for
    // the half circles and 7 for the quadrant form.
    const int planes[] = {24, 1, 13, 13, 7};
    for (int isym = 0; isym <= 4; ++isym) {
        PhotometricRecord r = MakeRecord(2, Angles(0, 15, 180), Angles(0, 5, 90), BothPlanes);
        ChangeSymmetry(r, isym, true);
        EXPECT_EQ(r.Isym, isym);
        EXPECT_EQ(r.Mc, planes[isym]) << isym;
    }
}

// Planes that are not equidistant have no Dc: the smallest C step serves instead of 0.
TEST(ChangeSymmetry, UnevenPlanesUseTheSmallestStep)
{
    // Uneven planes whose smallest gap (300 to 315) is 15, so ChangeSymmetry works at 15 and gives
    // 13 planes for 0..180.
    PhotometricRecord r = MakeRecord(0, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 315, 330, 345}, Angles(0, 5, 90),
                          BothPlanes);
    ASSERT_EQ(r.Dc, 0);
    ChangeSymmetry(r, 2, true);
    EXPECT_EQ(r.Isym, 2);
    EXPECT_FLOAT_EQ(r.Dc, 15);
    EXPECT_EQ(r.Mc, 13);

    PhotometricRecord full = MakeRecord(0, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 315, 330, 345}, Angles(0, 5, 90),
                             BothPlanes);
    ChangeSymmetry(full, 0, true);
    // A full circle at 15 gives 24 equidistant planes, so no flag for searching is left.
    EXPECT_EQ(full.Mc, 24);
    EXPECT_EQ(full.GridFlags, 0);
}

TEST(ChangeSymmetry, ConvertsABRecordFirst)
{
    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), [](float, float) { return 50.0f; });
    // A B record is converted to C before the quadrant fold, and the constant 50 holds everywhere.
    ChangeSymmetry(b, 4, true);
    EXPECT_EQ(b.PhotometricSystem, 0);
    EXPECT_EQ(b.Isym, 4);
    EXPECT_NEAR(b.Lookup(30, 45), 50, 1e-3);
}

}  // namespace
