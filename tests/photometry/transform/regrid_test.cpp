// B/A to C conversion, re-gridding onto a full circle, and extending the gamma range.
#include <gtest/gtest.h>

#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/transform/regrid.h"
#include "photometry/transform/rotate.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

float Cos(float deg) { return std::cos(deg * 3.14159265f / 180); }

float Plane(float c, float g) { return 100 + c + 2 * g; }

// A B-system distribution in (horizontal, vertical), brightest towards the axis, not symmetric
// for Isym 0.
float BIntensity(float h, float v) { return 200 * Cos(h) * Cos(v / 2) * (1 + h / 400) + 20; }

struct BCase {
    int isym;
    float firstV, firstH;  // the stored halves of a symmetric file start at 0
};

class ConvertB : public ::testing::TestWithParam<BCase> {};

// The C distribution sees the same light as the B integration.
TEST_P(ConvertB, KeepsTheFlux)
{
    const auto &p = GetParam();
    PhotometricRecord r = MakeBRecord(1, p.isym, Angles(p.firstV, 5, 90), Angles(p.firstH, 5, 90), BIntensity);
    ComputeFlux(r);
    const float bFlux = r.LuminaireFlux;
    ASSERT_GT(bFlux, 100);
    // As the conversion to EULUMDAT does it: gamma 0..90 at the vertical step, 15-degree planes.
    ASSERT_TRUE(ConvertToC(r, r.Isym, 90, 0, 5, 15));
    EXPECT_EQ(r.PhotometricSystem, 0);
    EXPECT_EQ(r.Isym, p.isym);
    EXPECT_NEAR(r.LuminaireFlux, bFlux, 0.01 * bFlux);
    EXPECT_TRUE(r.FluxDone);
    EXPECT_GT(r.Imax, 0);
}

INSTANTIATE_TEST_SUITE_P(ConvertToC, ConvertB, ::testing::Values(
    BCase{0, -90, -90}, BCase{2, -90, 0}, BCase{3, 0, -90}, BCase{4, 0, 0}));

struct PlaneCase {
    int isym;
    int mc;
    float firstC, lastC;
};

class ConvertPlanes : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(ConvertPlanes, FollowTheSymmetry)
{
    const auto &p = GetParam();
    PhotometricRecord r = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), BIntensity);
    ASSERT_TRUE(ConvertToC(r, p.isym, 80, 10, 2.5f, 30));
    EXPECT_EQ(r.Mc, p.mc);
    EXPECT_FLOAT_EQ(r.FirstC, p.firstC);
    EXPECT_FLOAT_EQ(r.LastC, p.lastC);
    EXPECT_FLOAT_EQ(r.CAngle(r.Mc), p.lastC);
    EXPECT_EQ(r.Ng, 29);
    EXPECT_FLOAT_EQ(r.GammaAngle(29), 80);
    EXPECT_EQ(r.GridFlags, 0);
    // Every stored point holds the B lookup of its direction.
    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), BIntensity);
    EXPECT_FLOAT_EQ(r.Value(r.Mc, 3), b.Lookup(15, p.lastC));
}

INSTANTIATE_TEST_SUITE_P(ConvertToC, ConvertPlanes, ::testing::Values(
    PlaneCase{0, 12, 0, 330}, PlaneCase{1, 1, 0, 0}, PlaneCase{2, 7, 0, 180},
    PlaneCase{3, 7, 90, 270}, PlaneCase{4, 4, 0, 90}));

TEST(ConvertToC, RefusesCRecordsAndGridsWithoutSteps)
{
    PhotometricRecord c = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), Plane);
    EXPECT_FALSE(ConvertToC(c, 0, 90, 0, 5, 15));
    EXPECT_EQ(c.Mc, 24);
    EXPECT_EQ(c.Ng, 19);

    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), BIntensity);
    EXPECT_FALSE(ConvertToC(b, 0, 90, 0, 0, 15));
    EXPECT_FALSE(ConvertToC(b, 0, 90, 0, 5, 0));
    EXPECT_FALSE(ConvertToC(b, 5, 90, 0, 5, 15));
    EXPECT_FALSE(ConvertToC(b, 0, 0, 90, 5, 15));
    EXPECT_EQ(b.PhotometricSystem, 1);
    EXPECT_EQ(b.Mc, 19);
}

// An A-system record yields no intensities: it converts to a dark C record.
TEST(ConvertToC, ARecordConvertsDark)
{
    PhotometricRecord a = MakeBRecord(2, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), BIntensity);
    ASSERT_TRUE(ConvertToC(a, 0, 90, 0, 5, 15));
    EXPECT_EQ(a.PhotometricSystem, 0);
    EXPECT_EQ(a.LOR, 0);
    EXPECT_EQ(a.Imax, 0);
}

TEST(Regrid, NewFullCircle)
{
    PhotometricRecord r = MakeRecord(2, Angles(0, 15, 180), Angles(0, 5, 90), Plane);
    Regrid(r, 2.5f, 30);
    EXPECT_EQ(r.Isym, 0);
    EXPECT_EQ(r.Mc, 12);
    EXPECT_FLOAT_EQ(r.Dc, 30);
    EXPECT_FLOAT_EQ(r.LastC, 330);
    EXPECT_EQ(r.Ng, 37);
    EXPECT_FLOAT_EQ(r.Dg, 2.5f);
    // The planes beyond 180 mirror the stored half.
    EXPECT_NEAR(r.Lookup(42.5, 300), Plane(60, 42.5), 1e-3);
}

TEST(Regrid, CStepZeroMeansFifteen)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 90), Plane);
    Regrid(r, 5, 0);
    EXPECT_EQ(r.Mc, 24);
    EXPECT_FLOAT_EQ(r.Dc, 15);
}

TEST(Regrid, OwnStepsOnAFullCircleChangeNothing)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), Plane);
    r.SetValue(2, 2, 12345);
    EXPECT_TRUE(Regrid(r, 5, 15));
    EXPECT_EQ(r.Mc, 24);
    EXPECT_EQ(r.Value(2, 2), 12345);
    EXPECT_FALSE(r.FluxDone);  // not even recomputed
}

// Without a gamma step (angles not equidistant) the smallest step serves.
TEST(Regrid, UnevenGammaUsesTheSmallestStep)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 30, 330), {0, 10, 20, 25, 30, 50, 90}, Plane);
    ASSERT_EQ(r.Dg, 0);
    Regrid(r, r.Dg, 15);
    EXPECT_EQ(r.Ng, 19);
    EXPECT_FLOAT_EQ(r.Dg, 5);
    EXPECT_EQ(r.GridFlags, 0);
    EXPECT_NEAR(r.Lookup(40, 45), Plane(45, 40), 1e-3);
}

TEST(Regrid, LeavesBRecordsAlone)
{
    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), BIntensity);
    EXPECT_FALSE(Regrid(b, 5, 15));
    EXPECT_EQ(b.PhotometricSystem, 1);
}

// The new columns start with a dark one just past the measured edge, so the zone of the edge
// angle, and the flux, stay as they were; then the record's step up to the new last angle.
TEST(ExtendGamma, AddsDarkColumnsUpToTheNewLastAngle)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 85), Plane);
    ComputeFlux(r);
    const float lor = r.LOR;
    ExtendGamma(r, 90);
    EXPECT_EQ(r.Ng, 20);
    EXPECT_FLOAT_EQ(r.GammaAngle(19), 85.01f);
    EXPECT_FLOAT_EQ(r.GammaAngle(20), 90);
    EXPECT_FLOAT_EQ(r.LastGamma, 85);
    for (int i = 1; i <= r.Mc; ++i) {
        EXPECT_EQ(r.Value(i, 19), 0);
        EXPECT_EQ(r.Value(i, 20), 0);
        EXPECT_FLOAT_EQ(r.Value(i, 18), Plane(r.CAngle(i), 85));
    }
    EXPECT_TRUE(r.FluxDone);
    EXPECT_NEAR(r.LOR, lor, 2e-4 * lor);

    PhotometricRecord upTo120 = MakeRecord(1, {0}, Angles(0, 10, 120), Plane);
    ExtendGamma(upTo120, 180);
    EXPECT_EQ(upTo120.Ng, 13 + 1 + 6);
    EXPECT_FLOAT_EQ(upTo120.GammaAngle(15), 130);
    EXPECT_FLOAT_EQ(upTo120.GammaStepMin, 10);
}

TEST(ExtendGamma, UnevenGammaKeepsItsAnglesAndUsesTheSmallestStep)
{
    PhotometricRecord r = MakeRecord(1, {0}, {0, 5, 10, 20, 40, 60, 75}, Plane);
    ASSERT_EQ(r.Dg, 0);
    ExtendGamma(r, 90);
    EXPECT_EQ(r.Ng, 7 + 1 + 3);
    EXPECT_FLOAT_EQ(r.GammaAngle(7), 75);
    EXPECT_FLOAT_EQ(r.GammaAngle(9), 80);
    EXPECT_FLOAT_EQ(r.GammaAngle(11), 90);
    EXPECT_FLOAT_EQ(r.GammaStepMin, 5);
    EXPECT_NEAR(r.Value(1, 7), Plane(0, 75), 1e-3);
}

TEST(ExtendGamma, NeverShortens)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 180), Plane);
    ExtendGamma(r, 90);
    EXPECT_EQ(r.Ng, 37);
}

}  // namespace
