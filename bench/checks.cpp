// The data checks of one file (the goal: under 1 ms for a typical file). Each iteration reads
// the bytes as catalogue import does and checks the record; the reading alone is measured
// beside it, so the difference is what the checks add.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchgrid.h"
#include "photometry/checks/datachecks.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/photometricrecord.h"

using namespace brisel;

namespace {

std::string Eulumdat(int isym, float dc, float lastC, float dg)
{
    std::string text;
    PhotometricRecord r = MakeBenchGrid(isym, dc, lastC, dg);
    WriteEulumdat(r, text);
    return text;
}

void BM_Read(benchmark::State &state, int isym, float dc, float lastC, float dg)
{
    const std::string text = Eulumdat(isym, dc, lastC, dg);
    for (auto _ : state) {
        PhotometricRecord r;
        benchmark::DoNotOptimize(r.LoadFromStream(text, lfEulumdat));
    }
}

void BM_ReadAndCheck(benchmark::State &state, int isym, float dc, float lastC, float dg)
{
    const std::string text = Eulumdat(isym, dc, lastC, dg);
    size_t findings = 0;
    for (auto _ : state) {
        PhotometricRecord r;
        r.LoadFromStream(text, lfEulumdat);
        findings = CheckRecord(r).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = double(findings);
}

}  // namespace

// A typical file: no symmetry, 24 planes of 15 degrees, 37 gamma angles of 5 degrees.
BENCHMARK_CAPTURE(BM_Read, typical_24x37, 0, 15.0f, 345.0f, 5.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAndCheck, typical_24x37, 0, 15.0f, 345.0f, 5.0f)->Unit(benchmark::kMicrosecond);
// A large one: 360 planes of 1 degree, 181 gamma angles.
BENCHMARK_CAPTURE(BM_Read, sphere_360x181, 0, 1.0f, 359.0f, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndCheck, sphere_360x181, 0, 1.0f, 359.0f, 1.0f)->Unit(benchmark::kMillisecond);
