// Flux, light output ratio, zones, codes, areas and luminance.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr float kUniform = 1000.0f / (4 * 3.14159265f);  // 1000 lm over the sphere

PhotometricRecord Uniform(float firstGamma, float lastGamma, int isym = 1)
{
    const std::vector<float> planes = isym == 1 ? std::vector<float>{0} : Angles(0, 15, 345);
    return MakeRecord(isym, planes, Angles(firstGamma, 5, lastGamma), [](float, float) { return kUniform; });
}

TEST(ComputeFlux, UniformSphere)
{
    for (const int isym : {0, 1}) {
        PhotometricRecord r = Uniform(0, 180, isym);
        ComputeFlux(r);
        EXPECT_NEAR(r.LuminaireFlux, 1000, 0.5);
        EXPECT_NEAR(r.LOR, 100, 0.05);
        EXPECT_NEAR(r.DownwardFraction, 0.5, 1e-4);
        EXPECT_EQ(r.HemisphereClass, 2);
        EXPECT_TRUE(r.FluxDone);
        EXPECT_TRUE(r.ZonesDone);
    }
}

TEST(ComputeFlux, HalfRangesAndTheNearlyDownwardCase)
{
    PhotometricRecord down = Uniform(0, 90);
    down.DownwardFraction = 0.3f;
    ComputeFlux(down);
    EXPECT_EQ(down.UpwardFlux, 0);
    EXPECT_FLOAT_EQ(down.DownwardFraction, 1);
    EXPECT_EQ(down.HemisphereClass, 0);

    PhotometricRecord up = Uniform(90, 180);
    ComputeFlux(up);
    EXPECT_EQ(up.DownwardFlux, 0);
    EXPECT_NEAR(up.UpwardFlux, 500, 0.5);
    EXPECT_EQ(up.HemisphereClass, 1);

    // 99.5 % of the flux downwards: counts as downward although the angles reach 180.
    PhotometricRecord mostlyDown = MakeRecord(1, {0}, Angles(0, 5, 180), [](float, float g) {
        return g < 90 ? kUniform : kUniform * 0.005f;
    });
    ComputeFlux(mostlyDown);
    EXPECT_EQ(mostlyDown.HemisphereClass, 0);
}

TEST(ComputeFlux, LambertianAgreesWithTheClosedForm)
{
    // I = I0 cos(gamma) gives pi * I0 lm.
    const float i0 = 1000 / 3.14159265f;
    PhotometricRecord r = MakeRecord(4, Angles(0, 15, 90), Angles(0, 2.5, 90),
                          [&](float, float g) { return i0 * float(std::cos(g * 3.14159265 / 180)); });
    ComputeFlux(r);
    EXPECT_NEAR(r.LuminaireFlux, 1000, 1000 * 0.002);
}

TEST(ComputeFlux, ReferenceFluxIsNormalised)
{
    for (const float reference : {0.0f, 5000.0f, 1000.0f}) {
        PhotometricRecord r = Uniform(0, 90);
        r.ReferenceFlux = reference;
        ComputeFlux(r);
        EXPECT_EQ(r.ReferenceFlux, 1000);
    }
}

TEST(ComputeFlux, BSystemUniformSphere)
{
    PhotometricRecord full = MakeRecord(0, Angles(-180, 10, 180), Angles(-90, 5, 90), [](float, float) { return kUniform; });
    full.PhotometricSystem = 1;
    full.BindLookups(0);
    ComputeFlux(full);
    EXPECT_NEAR(full.LuminaireFlux, 1000, 0.5);
    EXPECT_FLOAT_EQ(full.DownwardFraction, 1);

    PhotometricRecord half = MakeRecord(2, Angles(-180, 10, 180), Angles(0, 5, 90), [](float, float) { return kUniform; });
    half.PhotometricSystem = 1;
    half.BindLookups(2);
    ComputeFlux(half);
    EXPECT_NEAR(half.LuminaireFlux, 1000, 0.5);
}

TEST(ZoneFlux, OrderClippingAndSum)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 30, 330), Angles(0, 2.5, 180),
                          [](float c, float g) { return 100 + c / 10 + (g < 90 ? 200 : 20); });
    ComputeFlux(r);
    EXPECT_DOUBLE_EQ(ZoneFlux(r, 60, 30), ZoneFlux(r, 30, 60));
    EXPECT_EQ(ZoneFlux(r, 30, 30), 0);
    EXPECT_EQ(ZoneFlux(r, 181, 200), 0);
    EXPECT_NEAR(std::accumulate(std::begin(r.ZoneFlux), std::end(r.ZoneFlux), 0.0), r.LuminaireFlux, 1e-2);
    EXPECT_NEAR(ZoneFlux(r, 0, 90) + ZoneFlux(r, 90, 180), r.LuminaireFlux, 1e-2);
}

TEST(ComputeFlux, DownwardFluxIsCutAtTheHorizonOnGridsWithout90)
{
    // Gamma 85 and 95 straddle the horizon; the downward flux must not count 87.5..90 twice.
    const std::vector<float> gammas = {0, 25, 45, 65, 85, 95, 115, 135, 155, 180};
    PhotometricRecord r = MakeRecord(1, {0}, gammas, [](float, float) { return kUniform; });
    ComputeFlux(r);
    EXPECT_NEAR(r.DownwardFlux + r.UpwardFlux, r.LuminaireFlux, 1e-3);
    EXPECT_NEAR(r.DownwardFlux, r.UpwardFlux, 1e-2);
}

TEST(ComputeFlux, FollowsGammaAnglesChangedInPlace)
{
    // Zone borders are kept per gamma grid: a grid of the same size at other angles, or the
    // same record's angles moved, must not reuse them.
    PhotometricRecord r = Uniform(0, 90);
    ComputeFlux(r);
    EXPECT_NEAR(r.LuminaireFlux, 500, 0.5);
    for (int j = 1; j <= r.Ng; ++j)
        r.Matrix.Set(0, j, r.GammaAngle(j) + 30);
    r.FirstGamma = 30;
    r.LastGamma = 120;
    r.BindLookups(r.Isym);
    ComputeFlux(r);
    // 2 pi I (cos 30 - cos 120)
    EXPECT_NEAR(r.LuminaireFlux, 2 * 3.14159265 * kUniform * (std::sqrt(3.0) / 2 + 0.5), 0.5);
}

TEST(CieFluxCode, ZeroForAnEmptyRecordAndPlausibleForADownlight)
{
    PhotometricRecord empty = MakeRecord(1, {0}, Angles(0, 5, 180), [](float, float) { return 0.0f; });
    ComputeCieFluxCode(empty);
    for (const uint8_t n : empty.CieFluxCode)
        EXPECT_EQ(n, 0);

    PhotometricRecord down = Uniform(0, 90);
    ComputeFlux(down);
    ComputeCieFluxCode(down);
    // Uniform lower hemisphere: N1 = 1 - cos(41.41) = 25 %, N2 = 50 %, N3 = 75 %.
    EXPECT_EQ(down.CieFluxCode[0], 25);
    EXPECT_EQ(down.CieFluxCode[1], 50);
    EXPECT_EQ(down.CieFluxCode[2], 75);
    EXPECT_EQ(down.CieFluxCode[3], 100);
    EXPECT_EQ(down.CieFluxCode[4], 50);
}

TEST(ComputeClassCode, FirstLetterFollowsTheDownwardFraction)
{
    PhotometricRecord r;
    r.LOR = 80;
    r.DownwardFlux = 800;
    r.DownwardFraction = 1;
    r.DirectFlux[3] = 500;
    ComputeClassCode(r);
    EXPECT_EQ(r.ClassCode.Str(), "A50");
    r.DownwardFraction = 0.45f;
    r.UpwardFlux = 440;
    r.UpperPlaneFlux[3] = 300;
    ComputeClassCode(r);
    EXPECT_EQ(r.ClassCode.Str()[0], 'C');
    r.LOR = 0;
    ComputeClassCode(r);  // no division by zero
    EXPECT_EQ(r.ClassCode.Str(), "C10");
}

TEST(LuminousAreas, BottomSideProjectedAndLuminance)
{
    PhotometricRecord round;
    round.LuminousDims[dDiameter] = 300;
    EXPECT_NEAR(LuminousAreaBottom(round), 0.0707, 1e-4);
    round.LuminousDims[dHeightC0] = 300;  // sphere: the same area from everywhere
    EXPECT_NEAR(ProjectedArea(round, 70, 20), 0.0707, 1e-4);

    PhotometricRecord box = MakeRecord(1, {0}, Angles(0, 5, 90), [](float, float) { return 200.0f; });
    box.LuminousDims[dLength] = 1000;
    box.LuminousDims[dWidth] = 100;
    box.LampSets[0].TotalFlux = 5000;
    EXPECT_NEAR(ProjectedArea(box, 0, 0), 0.1, 1e-9);
    EXPECT_TRUE(LuminanceAvailable(box));
    EXPECT_NEAR(Luminance(box, 0, 0), 200 / 0.1 * 5, 1e-6);
    // Seen from the side a flat area has no projection: no luminance instead of a division by 0.
    EXPECT_EQ(Luminance(box, 90, 0), 0);

    PhotometricRecord none;
    EXPECT_FALSE(HasLuminousArea(none));
}

// Each side face is seen with its own height: a 600 x 300 mm box with the heights 40, 30, 20 and
// 10 mm towards C0, C90, C180 and C270 (the C0 and C180 faces span the length), seen at gamma 60:
// cos 60 x 0.18 m2 of bottom plus sin 60 x |cos C| x the length face and sin 60 x |sin C| x the
// width face turned towards C. Hand values.
TEST(LuminousAreas, EverySideWithItsOwnHeight)
{
    const auto box = [](int16_t h0, int16_t h90, int16_t h180, int16_t h270) {
        PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 90), [](float, float) { return 200.0f; });
        r.LuminousDims[dLength] = 600;
        r.LuminousDims[dWidth] = 300;
        r.LuminousDims[dHeightC0] = h0;
        r.LuminousDims[dHeightC90] = h90;
        r.LuminousDims[dHeightC180] = h180;
        r.LuminousDims[dHeightC270] = h270;
        r.LampSets[0].TotalFlux = 2000;
        return r;
    };
    const auto cylinder = [](int16_t h0, int16_t h90) {
        PhotometricRecord r;
        r.LuminousDims[dDiameter] = 200;
        r.LuminousDims[dHeightC0] = r.LuminousDims[dHeightC180] = h0;
        r.LuminousDims[dHeightC90] = r.LuminousDims[dHeightC270] = h90;
        return r;
    };
    const PhotometricRecord four = box(40, 30, 20, 10);
    const PhotometricRecord oneHeight = box(40, 0, 0, 0);  // formats with one height: every side has it
    const PhotometricRecord round = cylinder(100, 50);     // the side height turns from face to face
    struct Case {
        const PhotometricRecord &record;
        double c, area;
    } cases[] = {
        {four, 0, 0.1107846},    {four, 90, 0.0977942},  {four, 180, 0.1003923}, {four, 270, 0.0925981},
        {four, 45, 0.1102083},   {four, 135, 0.1028598}, {four, 225, 0.0991856}, {oneHeight, 90, 0.1003923},
        {round, 0, 0.0330285},   {round, 90, 0.0243682}, {round, 225, 0.0286983},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ProjectedArea(c.record, 60, c.c), c.area, 1e-6) << c.c;
    // Luminance: 200 cd/klm x 2 klm over the area.
    EXPECT_NEAR(Luminance(four, 60, 90), 400 / 0.0977942, 0.01);
    EXPECT_NEAR(Luminance(four, 60, 270), 400 / 0.0925981, 0.01);
}

}  // namespace
