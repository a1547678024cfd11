#include <gtest/gtest.h>

#include <cmath>

#include "calc/utilisation/litgfluxsplit.h"
#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

namespace brisel {
namespace {

constexpr float kDeg = 3.14159265f / 180;

PhotometricRecord Rotational(const test::IntensityFn &intensity)
{
    PhotometricRecord r = test::MakeRecord(1, {0}, test::Angles(0, 2.5, 180), intensity);
    r.Ityp = 1;
    ComputeFlux(r);
    return r;
}

// Direct ratios grow with the room index, stay within 0..1, and a narrow spot keeps more of
// its flux on the work plane than a Lambertian downlight.
TEST(LitgFluxSplit, DirectRatiosOfADownlightAndASpot)
{
    PhotometricRecord lambert = Rotational([](float, float g) { return g < 90 ? 318.31f * std::cos(g * kDeg) : 0.0f; });
    PhotometricRecord spot = Rotational([](float, float g) { return g < 90 ? 318.31f * std::pow(std::cos(g * kDeg), 20.0f) : 0.0f; });
    ComputeDirectFlux(lambert);
    ComputeDirectFlux(spot);
    double previous = 0;
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        const double ratio = lambert.DirectFlux[i] / (10.0 * lambert.LOR);
        EXPECT_GT(ratio, previous);
        EXPECT_LE(ratio, 1.0);
        EXPECT_GT(spot.DirectFlux[i] / (10.0 * spot.LOR), ratio);
        EXPECT_NEAR(lambert.DirectFlux[i] + lambert.LowerRemainder[i], lambert.DownwardFlux, 1e-3);
        previous = ratio;
    }
    // Published direct ratios of a Lambertian luminaire lie near 0.27 (k 0.6) and 0.83 (k 5).
    EXPECT_NEAR(lambert.DirectFlux[0] / (10.0 * lambert.LOR), 0.27, 0.02);
    EXPECT_NEAR(lambert.DirectFlux[9] / (10.0 * lambert.LOR), 0.83, 0.02);
    EXPECT_GT(spot.DirectFlux[0] / (10.0 * spot.LOR), 0.75);
}

TEST(LitgFluxSplit, UpwardLightGoesToTheCeilingOrItsRemainder)
{
    PhotometricRecord r = Rotational([](float, float g) { return g > 90 ? 150.0f : 50.0f; });
    ComputeDirectFlux(r);
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        EXPECT_GT(r.UpperPlaneFlux[i], 0);
        EXPECT_NEAR(r.UpperPlaneFlux[i] + r.UpperRemainder[i], r.UpwardFlux, 1e-3);
    }
    EXPECT_GT(r.UpperPlaneFlux[9], r.UpperPlaneFlux[0]);
}

// A linear luminaire (type 2) along C90-C270 with a longitudinal cosine fall-off is class 2: its
// flux spreads across its axis, towards the near long walls of the standard room, so less of it
// lands on the work plane than from a point source with the same zonal fluxes.
TEST(LitgFluxSplit, LinearLuminaireUsesItsClass)
{
    const auto linear = [](float c, float g) {
        if (g >= 90)
            return 0.0f;
        const float sa = std::sin(g * kDeg) * std::sin(c * kDeg);
        return 200.0f * std::sqrt(1 - sa * sa);
    };
    PhotometricRecord r = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 2.5, 180), linear);
    ComputeFlux(r);
    PhotometricRecord asPoint = r;
    r.Ityp = 2;
    asPoint.Ityp = 1;
    ComputeDirectFlux(r);
    ComputeDirectFlux(asPoint);
    EXPECT_LT(r.DirectFlux[0], 0.99 * asPoint.DirectFlux[0]);
}

}  // namespace
}  // namespace brisel
