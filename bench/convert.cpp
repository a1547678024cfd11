// Converting a full sphere measured at 1 x 1 degree (360 planes, 181 gamma angles) to every
// output format: the preparation of the conversion and the writer, without the disk. Also the
// transformations that the conversion options run on such a grid.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchgrid.h"
#include "photometry/formats/conversion.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/formatregistry.h"
#include "photometry/formats/inr.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/transform/rotate.h"
#include "photometry/transform/symmetrize.h"

using namespace brisel;

namespace {

// The full sphere at 1 x 1 degree, read from EULUMDAT as far as the conversion can tell.
PhotometricRecord FullSphere()
{
    PhotometricRecord r = MakeBenchGrid(0, 1, 359, 1);
    r.Format = lfEulumdat;
    r.LampSets[0].Wattage = 40;
    ComputeFlux(r);
    return r;
}

const PhotometricRecord &Source()
{
    static const PhotometricRecord sphere = FullSphere();
    return sphere;
}

void BM_Convert(benchmark::State &state, int format, ConversionOptions options)
{
    const WriterFn writer = format == lfInr ? WriteInr : WriterFor(format);
    if (!writer) {
        state.SkipWithError("no writer on this build");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        PhotometricRecord r = Source();
        PrepareConversion(r, format, options);
        std::string out;
        benchmark::DoNotOptimize(writer(r, out));
        bytes = out.size();
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK_CAPTURE(BM_Convert, ldt, int(lfEulumdat), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, tm14, int(lfTm14), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ies86, int(lfIes86), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ies91, int(lfIes91), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ies95, int(lfIes95), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ies95_unformatted_c360, int(lfIes95),
                  ConversionOptions{.IesUnformatted = true, .IesCPlaneDoubled = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, inr, int(lfInr), ConversionOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, bin, int(lfBinary), ConversionOptions{})->Unit(benchmark::kMillisecond);
// The heaviest options: the turn re-samples the whole sphere through the rotation.
BENCHMARK_CAPTURE(BM_Convert, ies95_turn90, int(lfIes95), ConversionOptions{.Turn90 = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, ldt_steps_2_5x5_symmetry_c0c180, int(lfEulumdat),
                  ConversionOptions{.CStep = 5, .GammaStep = 2.5f, .Symmetry = 2})
    ->Unit(benchmark::kMillisecond);

void BM_Transform(benchmark::State &state, void (*transform)(PhotometricRecord &))
{
    for (auto _ : state) {
        PhotometricRecord r = Source();
        transform(r);
        benchmark::DoNotOptimize(r.LOR);
    }
}
BENCHMARK_CAPTURE(BM_Transform, copy_only, [](PhotometricRecord &) {})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, rotate_tilt_10, [](PhotometricRecord &r) { Rotate(r, 10, 0, 0); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, rotational_averaged, [](PhotometricRecord &r) { MakeRotational(r, true); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, quadrant_averaged_1deg, [](PhotometricRecord &r) { MakeSymmetricQuadrant(r, true, 1); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
