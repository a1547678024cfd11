// The intensity lookups under every symmetry, and the flux integration (reading: reading.cpp).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/benchgrid.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

using namespace brisel;

namespace {

// Directions spread over the sphere, the same for every variant.
const std::vector<std::pair<float, float>> &Directions()
{
    // Built once, so every variant measures the same 4096 directions. Wrapping multiples of two
    // fixed steps spreads gamma over [0, 180) and C over [0, 360): k = 1 gives gamma ≈ 111.2 and C
    // ≈ 149.1.
    static const std::vector<std::pair<float, float>> directions = [] {
        std::vector<std::pair<float, float>> out;
        for (int k = 0; k < 4096; ++k)
            out.emplace_back(float(std::fmod(k * 0.618034 * 180, 180)), float(std::fmod(k * 0.414214 * 360, 360)));
        return out;
    }();
    return directions;
}

void BM_Lookup(benchmark::State &state)
{
    const int isym = int(state.range(0));
    const bool quadratic = state.range(1) != 0;
    // The last C plane for each Isym from 0 to 4, so range(0) must stay within 0..4.
    static const float kLastC[] = {345, 0, 180, 270, 90};
    PhotometricRecord r = MakeBenchGrid(isym, 15, kLastC[isym], 5);
    r.SetQuadratic(quadratic);
    const auto &directions = Directions();
    for (auto _ : state) {
        float sum = 0;
        // The first element of each pair is gamma and the second is C, matching the order used
        // when building the list.
        for (const auto &[gamma, c] : directions)
            sum += r.Lookup(gamma, c);
        benchmark::DoNotOptimize(sum);
    }
    // Counts one item per lookup, so the reported rate is lookups per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(directions.size()));
    state.SetLabel(std::string("Isym ") + std::to_string(isym) + (quadratic ? " quadratic" : " linear"));
}
BENCHMARK(BM_Lookup)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ComputeFlux(benchmark::State &state, float dc, float dg)
{
    // The last plane is 360 - dc: dc = 1 gives 360 planes from 0 to 359, and dc = 15 gives 24
    // planes up to 345.
    PhotometricRecord r = MakeBenchGrid(0, dc, 360 - dc, dg);
    for (auto _ : state) {
        ComputeFlux(r);
        benchmark::DoNotOptimize(r.LOR);
    }
}
BENCHMARK_CAPTURE(BM_ComputeFlux, full_sphere_360x181, 1.0f, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFlux, typical_24x37, 15.0f, 5.0f)->Unit(benchmark::kMicrosecond);

}  // namespace
