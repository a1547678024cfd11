#include "calc/utilisation/litgfluxsplit.h"

#include <cmath>
#include <numbers>

#include "calc/common/calctables.h"
#include "photometry/record/evaluation.h"

namespace brisel {

namespace {

constexpr int kClassCount = 5;
// Lower-hemisphere flux per unit transverse intensity of the class models (see the generator).
constexpr double kClassRatio[kClassCount] = {2 * std::numbers::pi, std::numbers::pi * std::numbers::pi / 2,
                                             4 * std::numbers::pi / 3, 3 * std::numbers::pi * std::numbers::pi / 8,
                                             16 * std::numbers::pi / 15};

// Weights of the five classes: the two neighbours whose ratios enclose flux / intensity, mixed
// linearly; class 1 beyond the first, class 5 beyond the last.
struct ClassMix {
    double weight[kClassCount] = {1, 0, 0, 0, 0};
};

ClassMix MixFor(double flux, double meanIntensity)
{
    ClassMix mix;
    if (!(meanIntensity > 0))
        return mix;
    const double ratio = flux / meanIntensity;
    if (ratio >= kClassRatio[0])
        return mix;
    mix.weight[0] = 0;
    for (int n = 0; n + 1 < kClassCount; ++n) {
        if (ratio >= kClassRatio[n + 1]) {
            const double t = (kClassRatio[n] - ratio) / (kClassRatio[n] - kClassRatio[n + 1]);
            mix.weight[n] = 1 - t;
            mix.weight[n + 1] = t;
            return mix;
        }
    }
    mix.weight[kClassCount - 1] = 1;
    return mix;
}

// Mean of the transverse curve (C0 and C180) over the 90 one-degree steps from gamma0.
double MeanTransverseIntensity(const PhotometricRecord &r, double gamma0)
{
    double sum = 0;
    for (int g = 0; g < 90; ++g) {
        const float gamma = float(gamma0 + g + 0.5);
        sum += r.Lookup(gamma, 0.0f) + r.Lookup(gamma, 180.0f);
    }
    return sum / 180;
}

double Split(const PhotometricRecord &r, int roomIndex, int firstZone, const ClassMix &mix)
{
    double sum = 0;
    for (int z = firstZone; z < firstZone + 18; ++z) {
        const float *f = tables::kLitgFluxFactors[roomIndex * 36 + z];
        double factor = 0;
        for (int n = 0; n < kClassCount; ++n)
            factor += mix.weight[n] * f[n];
        sum += factor * r.ZoneFlux[z];
    }
    return sum;
}

}  // namespace

void ComputeDirectFlux(PhotometricRecord &r)
{
    if (!r.FluxDone)
        ComputeFlux(r);
    if (!r.ZonesDone)
        ComputeZones(r);
    ClassMix lower, upper;
    if (r.Ityp == 2) {
        lower = MixFor(r.DownwardFlux, MeanTransverseIntensity(r, 0));
        if (r.UpwardFlux > 10)
            upper = MixFor(r.UpwardFlux, MeanTransverseIntensity(r, 90));
    }
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        const double direct = Split(r, i, 0, lower);
        const double ceiling = Split(r, i, 18, upper);
        r.DirectFlux[i] = float(direct);
        r.LowerRemainder[i] = float(r.DownwardFlux - direct);
        r.UpperPlaneFlux[i] = float(ceiling);
        r.UpperRemainder[i] = float(r.UpwardFlux - ceiling);
    }
}

}  // namespace brisel
