// Intensity lookups under every symmetry, grid kind and interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

// Linear in C and gamma, so linear interpolation is exact inside the stored range.
float Plane(float c, float g) { return 100 + c + 2 * g; }

// Each case builds a record whose planes run from firstC to lastC in 15° steps, asks at C
// `request`, and expects the same value as a direct evaluation of Plane at `answeredBy`, the
// stored angle the symmetry folds the request onto.
struct SymmetryCase {
    int isym;
    float firstC, lastC;
    float request, answeredBy;  // a request at C `request` is answered by the stored angle
};

class SymmetryRule : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(SymmetryRule, MapsRequestToStoredPlane)
{
    const auto &p = GetParam();
    // Gamma 25 lies between the 10° grid points, so this also checks that interpolation after the
    // fold stays exact for the linear Plane.
    const PhotometricRecord r = MakeRecord(p.isym, Angles(p.firstC, 15, p.lastC), Angles(0, 10, 90), Plane);
    for (const float g : {0.0f, 25.0f, 90.0f})
        EXPECT_NEAR(r.Lookup(g, p.request), Plane(p.answeredBy, g), 1e-3) << "gamma " << g;
}

// Traced folds: symmetry 2 mirrors at C 180 (200 → 160); symmetry 3 mirrors about the C 90–270
// line (30 → 150, 300 → 540 − 300 = 240); symmetry 4 folds into 0–90 (250 → 70, 120 → 60, 315 →
// 45); symmetry 0 only wraps (460 → 100). A request of 97.5 sits between planes and is answered by
// interpolation.
INSTANTIATE_TEST_SUITE_P(Lookup, SymmetryRule, ::testing::Values(
    SymmetryCase{2, 0, 180, 200, 160},
    SymmetryCase{2, 0, 180, 97.5, 97.5},
    SymmetryCase{3, 90, 270, 30, 150},
    SymmetryCase{3, 90, 270, 300, 240},
    SymmetryCase{4, 0, 90, 250, 70},
    SymmetryCase{4, 0, 90, 120, 60},
    SymmetryCase{4, 0, 90, 315, 45},
    SymmetryCase{0, 0, 345, 100, 100},
    SymmetryCase{0, 0, 345, 460, 100}));

// Gamma 90 is the last stored angle and still answers; a thousandth beyond either end already
// gives 0, so there is no clamping to the nearest row.
TEST(Lookup, GammaRangeEnds)
{
    const PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 90), Plane);
    EXPECT_FLOAT_EQ(r.Lookup(90, 30), Plane(30, 90));
    EXPECT_EQ(r.Lookup(90.001f, 30), 0);
    EXPECT_EQ(r.Lookup(-0.001f, 30), 0);
}

TEST(Lookup, FullCircleClosesBetweenLastPlaneAnd360)
{
    const PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 10, 90), Plane);
    // C 352.5 lies halfway between the last plane 345 and plane 0 reached at 360, so the answer is
    // the mean of those two stored values. It is not Plane(352.5), because Plane is not periodic.
    EXPECT_NEAR(r.Lookup(20, 352.5), (Plane(345, 20) + Plane(0, 20)) / 2, 1e-3);
}

TEST(Lookup, RotationalIgnoresC)
{
    // With symmetry 1 only plane 0 is stored, so every C, even past 180, must give the same gamma
    // curve.
    const PhotometricRecord r = MakeRecord(1, {0}, Angles(0, 5, 180), [](float, float g) { return 500 - g; });
    for (const float c : {0.0f, 33.0f, 190.0f, 359.0f})
        EXPECT_FLOAT_EQ(r.Lookup(42.5, c), 500 - 42.5);
}

TEST(Lookup, SearchingVariantAgreesWithEquidistant)
{
    for (const int isym : {0, 2, 3, 4}) {
        const float first = isym == 3 ? 90 : 0;
        const float last = isym == 0 ? 345 : isym == 4 ? 90 : first + 180;
        PhotometricRecord equidistant = MakeRecord(isym, Angles(first, 15, last), Angles(0, 5, 180), Plane);
        PhotometricRecord searching = equidistant;
        // Bits 1 and 2 mark the gamma and C grids as uneven, and BindLookups must be called again
        // so the searching lookups replace the equidistant ones.
        searching.GridFlags = 3;
        searching.BindLookups(isym);
        // Seeding with isym keeps the 500 random points the same on every run and different for
        // each symmetry.
        std::mt19937 random(isym);
        std::uniform_real_distribution<float> gamma(0, 180), c(0, 360);
        for (int k = 0; k < 500; ++k) {
            const float g = gamma(random), cc = c(random);
            ASSERT_NEAR(searching.Lookup(g, cc), equidistant.Lookup(g, cc), 1e-3)
                << "isym " << isym << " at C " << cc << " gamma " << g;
        }
    }
}

// A row of C angles at one gamma gives Lookup's values bit for bit, in every symmetry, grid kind
// and interpolation, outside the measured gamma range too.
TEST(Lookup, AlongCIsLookupAtEachAngle)
{
    const auto wavy = [](float c, float g) { return float(150 + 80 * std::sin(c * 0.05) + 60 * std::cos(g * 0.07)); };
    std::mt19937 random(7);
    // The range −20..380 reaches past both ends of the circle, so the row path must wrap C just as
    // Lookup does.
    std::uniform_real_distribution<float> angle(-20, 380);
    std::vector<float> cs(97);
    for (float &c : cs)
        c = angle(random);
    for (const int isym : {0, 1, 2, 3, 4})
        for (const bool quadratic : {false, true})
            for (const bool searching : {false, true}) {
                const float first = isym == 3 ? 90 : 0;
                // Symmetry 1 gets the single plane 0; the other symmetries get the same plane
                // ranges as the searching test.
                const float last = isym == 0 ? 345 : isym == 4 ? 90 : isym == 1 ? 0 : first + 180;
                PhotometricRecord r = MakeRecord(isym, isym == 1 ? std::vector<float>{0} : Angles(first, 15, last),
                                      Angles(0, 5, 170), wavy);
                if (searching)
                    r.GridFlags = 3;
                r.SetQuadratic(quadratic);
                r.BindLookups(isym);
                std::vector<float> along(cs.size());
                // −1 and 171 lie outside the stored 0..170 gamma range, and 167.3 lies between
                // grid points, so the range check and interpolation of the row path are compared
                // too.
                for (const float g : {-1.0f, 0.0f, 2.5f, 45.0f, 90.0f, 167.3f, 170.0f, 171.0f}) {
                    r.LookupAlongC(g, cs, along.data());
                    // ASSERT_EQ, not NEAR: the row path must do the same float arithmetic as
                    // Lookup, with no rounding drift.
                    for (size_t i = 0; i < cs.size(); ++i)
                        ASSERT_EQ(along[i], r.Lookup(g, cs[i]))
                            << "isym " << isym << " quadratic " << quadratic << " searching " << searching << " gamma " << g
                            << " C " << cs[i];
                }
            }
}

TEST(Lookup, UnevenGammaGridSearchesAndHitsGridPoints)
{
    const std::vector<float> gammas = {0, 1, 2, 2.5, 5, 10, 20, 30, 45, 60, 90};
    const PhotometricRecord r = MakeRecord(0, Angles(0, 30, 330), gammas, Plane);
    // Uneven gamma steps set bit 1 and leave Dg at 0, so only the searching path can answer here.
    EXPECT_EQ(r.GridFlags & 1, 1);
    EXPECT_FLOAT_EQ(r.Dg, 0);
    for (const float g : gammas)
        EXPECT_FLOAT_EQ(r.Lookup(g, 60), Plane(60, g));
    // 15 lies between the grid points 10 and 20, and linear interpolation of Plane there is exact.
    EXPECT_NEAR(r.Lookup(15, 60), Plane(60, 15), 1e-3);
}

TEST(Lookup, DegenerateGridsDoNotDivideByZero)
{
    // One gamma angle: that angle answers with its stored value, others are outside.
    const PhotometricRecord single = MakeRecord(0, Angles(0, 90, 270), {30}, Plane);
    EXPECT_FLOAT_EQ(single.Lookup(30, 90), Plane(90, 30));
    // With one gamma row, any other angle counts as outside the range; there is no step to divide
    // by.
    EXPECT_EQ(single.Lookup(31, 90), 0);

    // A step of 0 without the grid flag falls back to searching.
    PhotometricRecord zeroStep = MakeRecord(0, Angles(0, 90, 270), Angles(0, 10, 90), Plane);
    zeroStep.Dg = 0;
    zeroStep.Dc = 0;
    // The zero steps combined with cleared flags must route the lookups to searching rather than
    // divide by Dc or Dg.
    zeroStep.GridFlags = 0;
    zeroStep.BindLookups(0);
    EXPECT_NEAR(zeroStep.Lookup(25, 45), Plane(45, 25), 1e-3);
}

TEST(Lookup, UnknownSymmetryAndEmptyRecordGiveZero)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 90, 270), Angles(0, 10, 90), Plane);
    // 9 is no known symmetry, so every lookup bound for it answers 0, as a default-built record
    // with no data does.
    r.BindLookups(9);
    EXPECT_EQ(r.Lookup(10, 10), 0);
    EXPECT_EQ(r.MeanLookup(10), 0);
    const PhotometricRecord empty;
    EXPECT_EQ(empty.Lookup(10, 10), 0);
    EXPECT_EQ(empty.MeanLookup(10), 0);
}

TEST(Lookup, QuadraticIsExactForQuadraticsAndNeverNegative)
{
    const auto parabola = [](float c, float g) { return 50 + 0.01f * g * g + 0.002f * c * c; };
    PhotometricRecord r = MakeRecord(2, Angles(0, 15, 180), Angles(0, 5, 90), parabola);
    r.SetQuadratic(true);
    ASSERT_TRUE(r.Quadratic);
    EXPECT_NEAR(r.Lookup(42.5, 52.5), parabola(52.5, 42.5), 1e-2);
    EXPECT_NEAR(r.Lookup(88, 178), parabola(178, 88), 1e-2);
    // Gamma 40 at C 60 is a grid point, hence the tighter tolerance than the two off-grid points
    // above, one of which (178, 88) lies near the end of both ranges.
    EXPECT_NEAR(r.Lookup(40, 60), parabola(60, 40), 1e-3);

    // A narrow spike between zeros makes the parabola dip below 0 beside it.
    PhotometricRecord spike = MakeRecord(0, Angles(0, 30, 330), Angles(0, 5, 90),
                              [](float, float g) { return g == 45 ? 1000.0f : 0.0f; });
    spike.SetQuadratic(true);
    // The values are 0 except 1000 at gamma 45; a parabola through such points swings below 0
    // beside the spike, and the results must stay at 0 or above.
    for (float g = 30; g <= 60; g += 0.5f)
        EXPECT_GE(spike.Lookup(g, 10), 0) << g;
}

TEST(Lookup, QuadraticNeedsThreePlanesAndAngles)
{
    PhotometricRecord r = MakeRecord(0, {0, 180}, Angles(0, 10, 90), Plane);
    r.SetQuadratic(true);
    // Two planes are too few for a parabola, so SetQuadratic leaves Quadratic off and lookups stay
    // linear.
    EXPECT_FALSE(r.Quadratic);
    EXPECT_NEAR(r.Lookup(25, 0), Plane(0, 25), 1e-3);
}

TEST(Lookup, QuadraticAndLinearAgreeOnGridPointsUnderEverySymmetry)
{
    const auto f = [](float c, float g) { return 300 + 100 * std::sin(c / 40) + g * 1.5f; };
    for (const int isym : {0, 2, 3, 4}) {
        const float first = isym == 3 ? 90 : 0;
        const float last = isym == 0 ? 350 : isym == 4 ? 90 : first + 180;
        for (const bool search : {false, true}) {
            PhotometricRecord r = MakeRecord(isym, Angles(first, 10, last), Angles(0, 2.5, 90), f);
            if (search) {
                r.GridFlags = 3;
                r.BindLookups(isym);
            }
            r.SetQuadratic(true);
            for (int i = 1; i <= r.Mc; ++i) {
                // Rows 1, 7 (gamma 15) and the last row (gamma 90) check the first, an inner and
                // the last gamma angle.
                for (const int j : {1, 7, int(r.Ng)})
                    ASSERT_NEAR(r.Lookup(r.GammaAngle(j), r.CAngle(i)), r.Value(i, j), 1e-2)
                        << "isym " << isym << " search " << search;
            }
        }
    }
}

TEST(MeanLookup, UniformDistributionUnderEverySymmetryAndUnevenPlanes)
{
    const auto uniform = [](float, float) { return 79.577f; };
    // A constant intensity must average to itself whatever the symmetry and however unevenly the
    // planes are spread.
    EXPECT_FLOAT_EQ(MakeRecord(0, {0, 10, 30, 90, 200, 300}, Angles(0, 5, 180), uniform).MeanLookup(37), 79.577f);
    EXPECT_FLOAT_EQ(MakeRecord(1, {0}, Angles(0, 5, 180), uniform).MeanLookup(37), 79.577f);
    EXPECT_FLOAT_EQ(MakeRecord(2, {0, 15, 45, 180}, Angles(0, 5, 180), uniform).MeanLookup(37), 79.577f);
    EXPECT_FLOAT_EQ(MakeRecord(3, {90, 180, 270}, Angles(0, 5, 180), uniform).MeanLookup(37), 79.577f);
    EXPECT_FLOAT_EQ(MakeRecord(4, {0, 30, 90}, Angles(0, 5, 180), uniform).MeanLookup(37), 79.577f);
}

TEST(MeanLookup, WeightsFollowPlaneSpacing)
{
    // Half the circle at 100, half at 300: the mean is 200 whatever the plane density.
    const auto halves = [](float c, float) { return c < 180 ? 100.0f : 300.0f; };
    // Angles(0, 180, 180) gives only planes 0 and 180, each standing for half the circle, so 100
    // and 300 average to 200.
    const PhotometricRecord r = MakeRecord(0, Angles(0, 180, 180), Angles(0, 10, 90), halves);
    EXPECT_FLOAT_EQ(r.MeanLookup(20), 200);
}

TEST(BSystem, AnswersZeroBeyondTheVerticalRangeAndASystemEverywhere)
{
    PhotometricRecord b = MakeRecord(0, Angles(-90, 15, 90), Angles(-90, 10, 90), [](float, float) { return 100.0f; });
    b.PhotometricSystem = 1;
    b.BindLookups(0);
    EXPECT_NEAR(b.Lookup(30, 45), 100, 1e-3);
    EXPECT_NEAR(b.RawLookup(20, 10), 100, 1e-3);
    // LastC is lowered without calling BindLookups again, and the lookup still honours it: at C 0
    // the vertical angle equals gamma, so gamma 61 lies past the new limit of 60.
    b.LastC = 60;
    EXPECT_EQ(b.Lookup(61, 0), 0);

    PhotometricRecord a = b;
    // Photometric system 2 has no lookups here: plain, mean and raw lookups all answer 0.
    a.PhotometricSystem = 2;
    a.BindLookups(0);
    EXPECT_EQ(a.Lookup(30, 45), 0);
    EXPECT_EQ(a.MeanLookup(30), 0);
    EXPECT_EQ(a.RawLookup(10, 10), 0);
}

TEST(BSystem, ConvertsGammaAndCToHorizontalAndVertical)
{
    // Intensity equal to the vertical angle plus 100, independent of the horizontal angle.
    PhotometricRecord b = MakeRecord(0, Angles(-90, 5, 90), Angles(-90, 5, 90), [](float v, float) { return 100 + v; });
    b.PhotometricSystem = 1;
    b.BindLookups(0);
    // In the C0 plane the vertical angle equals gamma; in C90 the direction is horizontal only.
    EXPECT_NEAR(b.Lookup(30, 0), 130, 1e-2);
    EXPECT_NEAR(b.Lookup(30, 90), 100, 1e-2);
    EXPECT_NEAR(b.Lookup(90, 0), 190, 1e-2);
    // Gamma 90 at C 180 points to vertical −90, giving 100 − 90 = 10.
    EXPECT_NEAR(b.Lookup(90, 180), 10, 1e-2);
}

TEST(FindMaximum, FirstCellOfTheLargestValueWins)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 90, 270), Angles(0, 10, 90), [](float c, float g) {
        // The value 500 appears at C 90 and at C 180, both at gamma 20; the scan keeps the first
        // and takes no later equal value.
        return (g == 20 && (c == 90 || c == 180)) ? 500.0f : 10.0f;
    });
    r.FindMaximum();
    EXPECT_FLOAT_EQ(r.Imax, 500);
    EXPECT_FLOAT_EQ(r.CAtImax, 90);
    EXPECT_FLOAT_EQ(r.GammaAtImax, 20);
}

TEST(GridSteps, SmallestStepAndUnevenFlag)
{
    PhotometricRecord r = MakeRecord(0, {0, 15, 30, 40, 60}, {0, 2.5, 5, 7.5}, Plane);
    // The plane steps are 15, 15, 10 and 20, so the smallest is 10, and the unevenness sets bit 2.
    // The gamma steps are all 2.5, so bit 1 stays clear.
    EXPECT_FLOAT_EQ(r.CStep(), 10);
    EXPECT_EQ(r.GridFlags & 2, 2);
    EXPECT_FLOAT_EQ(r.GammaStep(), 2.5);
    EXPECT_EQ(r.GridFlags & 1, 0);
    PhotometricRecord one = MakeRecord(1, {0}, {0, 5}, Plane);
    // A single plane has no step, and CStep reports 0.
    EXPECT_FLOAT_EQ(one.CStep(), 0);
}

}  // namespace
