// Writing an IES file of 361 vertical x 263 horizontal angles, formatted (fixed columns) and
// unformatted (one line per list); reading is measured in reading.cpp.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"

namespace {

using namespace brisel;

// A full-circle distribution: 263 planes of 361 gamma angles (0.5 degree steps).
PhotometricRecord LargeRecord(bool unformatted)
{
    constexpr int kPlanes = 263, kGammas = 361;
    GridSpec grid;
    grid.Mc = kPlanes;
    grid.Ng = kGammas;
    grid.FirstC = 0;
    grid.Dc = 360.0f / kPlanes;
    grid.LastC = grid.Dc * (kPlanes - 1);
    grid.FirstGamma = 0;
    grid.Dg = 0.5f;
    grid.LastGamma = 180;
    PhotometricRecord r;
    r.CreateGrid("large.ies", grid);
    for (int i = 1; i <= kPlanes; ++i) {
        for (int j = 1; j <= kGammas; ++j) {
            const double g = r.GammaAngle(j) * 3.14159265 / 180, c = r.CAngle(i) * 3.14159265 / 180;
            r.SetValue(i, j, float(400 * (1 + std::cos(g)) + 50 * std::cos(2 * c)));
        }
    }
    r.LampSetCount = 1;
    r.LampSets[0].Count = 2;
    r.LampSets[0].TotalFlux = 5400;
    r.IesUnformatted = unformatted;
    return r;
}

void BM_WriteIes(benchmark::State &state)
{
    PhotometricRecord r = LargeRecord(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        WriteIesEdition(r, 1995, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_WriteIes)->Arg(0)->Arg(1)->ArgName("unformatted")->Unit(benchmark::kMillisecond);

}  // namespace
