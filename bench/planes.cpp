// Light on planes: the isolux calculation (60 x 45 cells, resampling, tracing, smoothing and
// labels), three floor curves of 481 points, and the cone and luminance diagrams drawn into a
// recording context.
#include <benchmark/benchmark.h>

#include "bench/benchapp.h"
#include "bench/benchgrid.h"
#include "calc/planes/isoluxcalc.h"
#include "calc/planes/planeilluminance.h"
#include "output/diagrams/planediagrams.h"
#include "output/surface/recordingcontext.h"
#include "photometry/record/evaluation.h"

using namespace brisel;

namespace {

PhotometricRecord Quadrant()
{
    // A quadrant record (isym 4, planes 0 to 90) with a 600 x 600 mm luminous area; ComputeFlux
    // runs after the dimensions are set.
    PhotometricRecord r = MakeBenchGrid(4, 15, 90, 5);
    r.BindLookups(4);
    r.LuminousDims[dLength] = 600;
    r.LuminousDims[dWidth] = 600;
    ComputeFlux(r);
    return r;
}

void BM_IsoluxCalculation(benchmark::State &state)
{
    // Built outside the loop, so only the calculation, the viewport and the labels are timed.
    const PhotometricRecord r = Quadrant();
    IsoluxSettings s;
    size_t lines = 0;
    for (auto _ : state) {
        // A new IsoObject on each pass, so every iteration starts from an empty result.
        IsoObject iso;
        ComputeIsolux(r, s, s.length, s.width, 1000, iso);
        iso.SetViewport(1000, 1000, 8000, 6250);
        // The label area is the viewport inset by 100 on every side: 1000 + 100 = 1100 and 8000 -
        // 100 = 7900.
        iso.PlaceLabels({1100, 1100, 7900, 6150}, 100, 233, 87);
        lines = iso.Lines().size();
        benchmark::DoNotOptimize(iso.LabelGroups());
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_IsoluxCalculation)->Unit(benchmark::kMicrosecond);

void BM_FloorCurves481(benchmark::State &state)
{
    const PhotometricRecord r = Quadrant();
    FloorCurveSettings s;
    // A range of 120 m over 481 points is a 0.25 m step, since 120 / 480 = 0.25.
    s.rangeIndex = 6;  // -20 .. 100 m: 481 points
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeFloorCurves(r, s, 1000));
}
BENCHMARK(BM_FloorCurves481)->Unit(benchmark::kMicrosecond);

template <class Settings>
void BM_Diagram(benchmark::State &state, DiagramRoutine<Settings> routine)
{
    EnsureBenchApplication();  // text is measured with the application's fonts
    PhotometricRecord r = Quadrant();
    Settings s;
    for (auto _ : state) {
        // A new recording context on each pass; reading the record count keeps the drawing from
        // being optimised away.
        RecordingContext dc;
        Rect frame{0, 0, 8640, 6194};
        // The same frame is passed twice, as both rectangles that the routine takes.
        routine(r, dc, frame, false, false, s, frame);
        benchmark::DoNotOptimize(dc.Records().size());
    }
}
BENCHMARK_CAPTURE(BM_Diagram, cone, DrawConeDiagram)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Diagram, luminance, DrawLuminanceDiagram)->Unit(benchmark::kMicrosecond);

}  // namespace
