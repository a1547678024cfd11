// A downlight and an uplight combined: each hemisphere from its source, scaled by the lamp
// fluxes, and the light output ratio as their flux-weighted mean.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "photometry/transform/combination.h"
#include "photometry/record/evaluation.h"
#include "support/recordbuilder.h"

using namespace brisel;
using namespace brisel::test;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180;

// Lambertian intensities i0 x cos of the angle to the axis, below (down) or above the horizon.
PhotometricRecord Lambertian(float i0, bool down, float lampFlux)
{
    PhotometricRecord r = MakeRecord(0, Angles(0, 15, 345), Angles(0, 5, 180), [=](float, float gamma) {
        const float c = std::cos(gamma * kDeg);
        return down ? std::max(0.0f, i0 * c) : std::max(0.0f, -i0 * c);
    });
    r.LampSetCount = 1;
    r.LampSets[0].TotalFlux = lampFlux;
    ComputeFlux(r);
    return r;
}

TEST(Combination, EachHemisphereComesFromItsSourceScaledByTheLampFluxes)
{
    PhotometricRecord down = Lambertian(200, true, 1000);  // pi x 200 = 628 lm per klm: LOR 62.8 %
    PhotometricRecord up = Lambertian(100, false, 3000);   // LOR 31.4 %
    PhotometricRecord result;
    ASSERT_TRUE(CombineDistributions(down, up, result));
    EXPECT_EQ(result.Mc, kCombinationPlanes);
    EXPECT_EQ(result.Ng, kCombinationGammas);
    // D = 1 x 1 (all down) + 3 x 1 (all up) = 4.
    EXPECT_FLOAT_EQ(result.LampSets[0].TotalFlux, 4000);
    for (const float c : {0.0f, 45.0f, 300.0f}) {
        for (const float gamma : {0.0f, 30.0f, 85.0f})
            EXPECT_NEAR(result.Lookup(gamma, c), 200 * std::cos(gamma * kDeg) / 4, 1e-3) << c << " " << gamma;
        for (const float gamma : {95.0f, 150.0f, 180.0f})
            EXPECT_NEAR(result.Lookup(gamma, c), 3 * 100 * -std::cos(gamma * kDeg) / 4, 1e-3) << c << " " << gamma;
    }
    // The flux-weighted mean, by hand and from the sources' own values.
    EXPECT_NEAR(result.LOR, (1 * 62.83 + 3 * 31.42) / 4, 0.2);
    EXPECT_NEAR(result.LOR, (1 * down.LOR + 3 * up.LOR) / 4, 1e-3);
}

TEST(Combination, LampFluxesOfZeroCountAsOneThousandAndOppositeSourcesAreNotScaled)
{
    PhotometricRecord down = Lambertian(200, true, 0);
    PhotometricRecord up = Lambertian(100, false, 0.004f);
    PhotometricRecord result;
    ASSERT_TRUE(CombineDistributions(down, up, result));
    EXPECT_NEAR(result.Lookup(0, 0), 100, 1e-3);  // D = 2: half of each
    EXPECT_NEAR(result.Lookup(180, 0), 50, 1e-3);

    // The lower source lights only upwards and the upper only downwards: D = 0.
    ASSERT_TRUE(CombineDistributions(up, down, result));
    for (int i = 1; i <= result.Mc; ++i)
        for (int j = 1; j <= result.Ng; ++j)
            ASSERT_TRUE(std::isfinite(result.Value(i, j)));
    EXPECT_EQ(result.LOR, 0);

    PhotometricRecord invalid;
    EXPECT_FALSE(CombineDistributions(down, invalid, result));
    EXPECT_FALSE(result.Valid);
}

}  // namespace
