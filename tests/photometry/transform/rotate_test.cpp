// Turning, tilting and scaling distributions.
#include <gtest/gtest.h>

#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/transform/rotate.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

float Cos(float deg) { return std::cos(deg * 3.14159265f / 180); }
float Sin(float deg) { return std::sin(deg * 3.14159265f / 180); }

// Strongest at C0 and gamma 45, the same in every plane at the poles, some light everywhere.
float PeakAtC0(float c, float g) { return 50 + 200 * std::max(0.0f, Cos(c)) * std::max(0.0f, Sin(2 * g)); }

TEST(Rotate, TurnAboutTheVerticalMovesC0ToC90AndKeepsTheLightOutputRatio)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), PeakAtC0);
    ComputeFlux(r);
    const float lor = r.LOR;
    Rotate(r, 0, 0, 90);
    EXPECT_FLOAT_EQ(r.CAtImax, 90);
    EXPECT_FLOAT_EQ(r.GammaAtImax, 45);
    EXPECT_NEAR(r.LOR, lor, 1e-3);
    // The new C90 shows the former C0, the new C0 the former C270.
    for (const float g : {0.0f, 30.0f, 45.0f, 95.0f}) {
        EXPECT_NEAR(r.Lookup(g, 90), PeakAtC0(0, g), 1e-2);
        EXPECT_NEAR(r.Lookup(g, 0), PeakAtC0(270, g), 1e-2);
    }
    EXPECT_EQ(r.Isym, 0);
    EXPECT_EQ(r.Mc, 24);
    EXPECT_EQ(r.Ng, 37);
}

// A turn only relabels planes: a quadrant-symmetric record measured to gamma 90 keeps its
// gamma angles, every intensity (at its turned plane), the flux and the light output ratio.
TEST(Rotate, TurnAboutTheVerticalChangesNoIntensity)
{
    const PhotometricRecord source = MakeRecord(4, Angles(0, 15, 90), Angles(0, 5, 90), PeakAtC0);
    for (const float turn : {90.0f, 30.0f, 270.0f}) {
        SCOPED_TRACE(turn);
        PhotometricRecord r = source;
        ComputeFlux(r);
        const float lor = r.LOR, down = r.DownwardFlux;
        Rotate(r, 0, 0, turn);
        EXPECT_EQ(r.Ng, 19);
        EXPECT_FLOAT_EQ(r.LastGamma, 90);
        EXPECT_FLOAT_EQ(r.LOR, lor);
        EXPECT_FLOAT_EQ(r.DownwardFlux, down);
        for (int i = 1; i <= r.Mc; ++i) {
            const float formerC = std::fmod(r.CAngle(i) - turn + 360.0f, 360.0f);
            for (int j = 1; j <= r.Ng; ++j)
                ASSERT_EQ(r.Value(i, j), source.Lookup(r.GammaAngle(j), formerC)) << r.CAngle(i) << " " << j;
        }
    }
}

// A tilt resamples to gamma 0..180; the light output ratio it keeps is the one of that grid.
// Upside down, light measured to gamma 90 (with 100 cd/klm at 90) keeps its 100 cd/klm: on
// its own range the quadrature gives the ring at 90 half the zone it has on 0..180.
TEST(Rotate, TiltKeepsTheFluxOfItsOwnGrid)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 90), [](float, float) { return 100.0f; });
    Rotate(r, 0, 180, 0);
    EXPECT_EQ(r.Ng, 37);
    for (const float g : {95.0f, 135.0f, 180.0f})
        EXPECT_NEAR(r.Lookup(g, 0), 100, 1e-2) << g;
    EXPECT_NEAR(r.Lookup(45, 0), 0, 1e-2);
}

TEST(Rotate, UpsideDownTurnsDownwardLightUpward)
{
    const auto down = [](float c, float g) { return (100 + c / 10) * Cos(g); };  // 0 at gamma 90
    PhotometricRecord r = MakeRecord(2, Angles(0, 15, 180), Angles(0, 5, 90), down);
    ComputeFlux(r);
    ASSERT_EQ(r.UpwardFlux, 0);
    const float lor = r.LOR;
    Rotate(r, 0, 180, 0);
    EXPECT_NEAR(r.DownwardFlux, 0, 1e-3);
    EXPECT_NEAR(r.UpwardFlux, r.LuminaireFlux, 1e-3);
    EXPECT_EQ(r.HemisphereClass, 1);
    EXPECT_NEAR(r.LOR, lor, 1e-3);
    // (C, gamma) shows the former (180 - C, 180 - gamma).
    for (const float c : {0.0f, 45.0f, 120.0f})
        EXPECT_NEAR(r.Lookup(150, c), down(180 - c, 30), 0.05) << "C " << c;
}

TEST(Rotate, RotationalRecordStaysUnderATurnAndBecomesTwentyFourPlanesWhenTilted)
{
    PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 10, 180), [](float, float g) { return 300 - g; });
    Rotate(r, 0, 0, 33);
    EXPECT_EQ(r.Mc, 1);
    EXPECT_EQ(r.Isym, 1);
    Rotate(r, 0, 0.001f, 33);
    EXPECT_EQ(r.Mc, 24);
    EXPECT_FLOAT_EQ(r.Dc, 15);
    EXPECT_FLOAT_EQ(r.LastC, 345);
    EXPECT_FLOAT_EQ(r.Dg, 10);
    EXPECT_NEAR(r.Lookup(40, 200), 260, 1e-2);
}

// Non-equidistant grids have no Dc and Dg to divide by: the smallest steps serve.
TEST(Rotate, UnevenGridsUseTheirSmallestSteps)
{
    const std::vector<float> planes{0, 10, 30, 90, 180, 270};
    const std::vector<float> gammas{0, 5, 10, 20, 40, 60, 90, 120, 180};
    PhotometricRecord r = MakeRecord(0, planes, gammas, PeakAtC0);
    ASSERT_EQ(r.Dc, 0);
    ASSERT_EQ(r.Dg, 0);
    ComputeFlux(r);
    const float lor = r.LOR;
    Rotate(r, 10, 0, 0);
    EXPECT_EQ(r.Mc, 36);
    EXPECT_EQ(r.Ng, 37);
    EXPECT_EQ(r.GridFlags, 0);
    EXPECT_NEAR(r.LOR, lor, 0.01 * lor);
    for (int i = 1; i <= r.Mc; ++i)
        for (int j = 1; j <= r.Ng; ++j)
            ASSERT_TRUE(std::isfinite(r.Value(i, j)));
}

// A turn whose new grid points all miss the light cannot be scaled back to the former light
// output ratio: it stays dark instead of filling the matrix with NaN. Here the light is a thin
// ring at gamma 45 and the stored step (10 degrees) steps over it.
TEST(Rotate, DarkResultIsNotScaled)
{
    PhotometricRecord r = MakeRecord(1, {0}, {44.9f, 45.1f}, [](float, float) { return 1000.0f; });
    r.Dg = 10;
    r.BindLookups(1);
    ComputeFlux(r);
    ASSERT_GT(r.LOR, 0);
    Rotate(r, 0.001f, 0, 0);
    EXPECT_EQ(r.Ng, 19);
    EXPECT_EQ(r.LOR, 0);
    for (int i = 1; i <= r.Mc; ++i)
        for (int j = 1; j <= r.Ng; ++j)
            ASSERT_EQ(r.Value(i, j), 0) << i << " " << j;
}

// Linear in the direction (x, y, z up): smooth all over the sphere, so that sampling it again
// after a turn adds little error. Strongest towards C0, gamma 120.
float Linear(float c, float g) { return 150 + 80 * Cos(c) * Sin(g) + 40 * Sin(c) * Sin(g) - 60 * Cos(g); }

// Turning back by the same angles gives the distribution before the turn, up to the linear
// interpolation of two samplings (under 1 % of the peak).
TEST(Rotate, RotateBackUndoesTheTurn)
{
    const PhotometricRecord source = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), Linear);
    const struct {
        float t1, t2, r;
    } turns[] = {{20, 0, 0}, {0, 15, 0}, {0, 0, 30}, {20, 10, 30}};
    for (const auto &t : turns) {
        SCOPED_TRACE(testing::Message() << t.t1 << " " << t.t2 << " " << t.r);
        PhotometricRecord r = source;
        Rotate(r, t.t1, t.t2, t.r);
        float moved = 0;
        for (int c = 0; c < 360; c += 15)
            moved = std::max(moved, std::abs(r.Lookup(60, float(c)) - source.Lookup(60, float(c))));
        ASSERT_GT(moved, 10.0f);
        RotateBack(r, t.t1, t.t2, t.r);
        for (int c = 0; c < 360; c += 15)
            for (int g = 0; g <= 180; g += 5)
                ASSERT_NEAR(r.Lookup(float(g), float(c)), source.Lookup(float(g), float(c)), 2.5f) << c << " " << g;
    }
}

TEST(Rotate, OnlyValidCRecords)
{
    PhotometricRecord b = MakeBRecord(1, 0, Angles(-90, 10, 90), Angles(-90, 10, 90), [](float, float) { return 10.0f; });
    Rotate(b, 0, 0, 90);
    EXPECT_EQ(b.PhotometricSystem, 1);
    EXPECT_EQ(b.Mc, 19);
    PhotometricRecord empty;
    Rotate(empty, 0, 0, 90);
    EXPECT_FALSE(empty.Valid);
}

TEST(ScaleIntensities, ScalesValuesFluxAndMaximum)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), PeakAtC0);
    ComputeFlux(r);
    r.FindMaximum();
    const float lor = r.LOR, imax = r.Imax, v = r.Value(3, 7);
    ScaleIntensities(r, 2.5f);
    EXPECT_FLOAT_EQ(r.Value(3, 7), 2.5f * v);
    EXPECT_NEAR(r.LOR, 2.5f * lor, 1e-3);
    EXPECT_FLOAT_EQ(r.Imax, 2.5f * imax);
}

}  // namespace
