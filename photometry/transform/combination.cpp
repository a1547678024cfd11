/*
 * Builds one distribution from two sources. It first makes each source's flux current, then
 * creates a fixed 24 x 37 grid in result at 15 and 5 degree steps. Each point is taken from the
 * lower source below gamma 90 and from the upper source from gamma 90 on, each weighted by its
 * lamp flux in thousands of lumens. The weighted hemisphere sum d then becomes the lamp flux and
 * the divisor of every value.
 */
#include "photometry/transform/combination.h"

#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/transform/rotate.h"

namespace brisel {

float CombinationLampFlux(const PhotometricRecord &source)
{
    const float flux = source.LampSets[0].TotalFlux;
    // Rounding 100 x flux treats a flux such as 0.004 lm like 0, so such a source counts with 1000
    // lm.
    return RoundEven(100.0 * flux) == 0 ? 1000.0f : flux;
}

bool CombineDistributions(PhotometricRecord &lower, PhotometricRecord &upper, PhotometricRecord &result)
{
    result.Clear();
    if (!lower.Valid || !upper.Valid)
        return false;
    for (PhotometricRecord *source : {&lower, &upper})
        if (!source->FluxDone)
            ComputeFlux(*source);

    GridSpec grid;
    grid.Mc = kCombinationPlanes;
    grid.Ng = kCombinationGammas;
    grid.Dc = 15;
    grid.LastC = 15 * (kCombinationPlanes - 1);
    grid.Dg = 5;
    grid.LastGamma = 5 * (kCombinationGammas - 1);
    if (!result.CreateGrid({}, grid))
        return false;

    const double kL = CombinationLampFlux(lower) / 1000.0;
    const double kU = CombinationLampFlux(upper) / 1000.0;
    const int horizontal = kCombinationGammas / 2 + 1;  // the column of gamma 90
    for (int i = 1; i <= kCombinationPlanes; ++i) {
        const float c = 15.0f * float(i - 1);
        // j runs 1..37 for gamma 0..180, so j < 19 takes gamma 0..85 from the lower source.
        for (int j = 1; j <= kCombinationGammas; ++j) {
            const float gamma = 5.0f * float(j - 1);
            // The 90 degree column comes from the upper source.
            const double value = j < horizontal ? kL * lower.Lookup(gamma, c) : kU * upper.Lookup(gamma, c);
            result.SetValue(i, j, float(value));
        }
    }
    // For example, kL 2 with downward fraction 0.8 and kU 1 with downward fraction 0.3 give d =
    // 1.6 + 0.7 = 2.3, so the lamp flux is 2300 lm and every value is divided by 2.3.
    const double d = kL * lower.DownwardFraction + kU * (1.0 - upper.DownwardFraction);
    result.LampSetCount = 1;
    result.LampCount = 1;
    result.LampSets[0].Count = 1;
    if (d > 0) {
        result.LampSets[0].TotalFlux = result.LampSets[0].FluxPerLamp = float(1000.0 * d);
        ScaleIntensities(result, float(1.0 / d));
    }
    // This is needed for d <= 0, where ScaleIntensities does not run and nothing else has computed
    // the flux.
    ComputeFlux(result);
    result.FindMaximum();
    return true;
}

}  // namespace brisel
