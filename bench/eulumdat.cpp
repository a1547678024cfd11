// Reading EULUMDAT files, the intensity lookups under every symmetry, and the flux integration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "photometry/eulumdat.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"

using namespace brisel;

namespace {

// A smooth distribution with some azimuthal structure, on an equidistant grid.
TLUM32 MakeGrid(int isym, float dc, float lastC, float dg)
{
    TGridSpec grid;
    grid.Isym = uint8_t(isym);
    grid.FirstC = isym == 3 ? 90.0f : 0.0f;
    grid.Dc = isym == 1 ? 0.0f : dc;
    grid.LastC = isym == 1 ? 0.0f : lastC;
    grid.Mc = isym == 1 ? 1 : int(std::lround((lastC - grid.FirstC) / dc)) + 1;
    grid.Dg = dg;
    grid.LastGamma = 180;
    grid.Ng = int(std::lround(180 / dg)) + 1;
    TLUM32 r;
    r.CreateGrid("bench", grid);
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j) {
            const double c = r.CAngle(i) * M_PI / 180, g = r.GammaAngle(j) * M_PI / 180;
            r.SetValue(i, j, float(300 * std::pow(std::cos(g / 2), 4) * (1 + 0.3 * std::cos(2 * c)) + 5));
        }
    }
    r.LOR = 80;
    r.LampSetCount = 1;
    r.LampSets[0].Count = 1;
    r.LampSets[0].TotalFlux = 1000;
    r.MeasurementDate = 45000;
    return r;
}

std::string FileOf(TLUM32 record)
{
    std::string text;
    WriteEulumdat(record, text);
    return text;
}

void BM_ReadEulumdat(benchmark::State &state, float dc, float dg)
{
    const std::string text = FileOf(MakeGrid(0, dc, 360 - dc, dg));
    for (auto _ : state) {
        TLUM32 r;
        benchmark::DoNotOptimize(r.LoadFromStream(text, lfEulumdat));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK_CAPTURE(BM_ReadEulumdat, full_sphere_360x181, 1.0f, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadEulumdat, typical_24x37, 15.0f, 5.0f)->Unit(benchmark::kMicrosecond);

// Directions spread over the sphere, the same for every variant.
const std::vector<std::pair<float, float>> &Directions()
{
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
    static const float kLastC[] = {345, 0, 180, 270, 90};
    TLUM32 r = MakeGrid(isym, 15, kLastC[isym], 5);
    r.SetQuadratic(quadratic);
    const auto &directions = Directions();
    for (auto _ : state) {
        float sum = 0;
        for (const auto &[gamma, c] : directions)
            sum += r.Lookup(gamma, c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(directions.size()));
    state.SetLabel(std::string("Isym ") + std::to_string(isym) + (quadratic ? " quadratic" : " linear"));
}
BENCHMARK(BM_Lookup)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ComputeFlux(benchmark::State &state, float dc, float dg)
{
    TLUM32 r = MakeGrid(0, dc, 360 - dc, dg);
    for (auto _ : state) {
        ComputeFlux(r);
        benchmark::DoNotOptimize(r.LOR);
    }
}
BENCHMARK_CAPTURE(BM_ComputeFlux, full_sphere_360x181, 1.0f, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeFlux, typical_24x37, 15.0f, 5.0f)->Unit(benchmark::kMicrosecond);

}  // namespace
