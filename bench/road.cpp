// The road calculation (E, L1, L2, SR, TI for one geometry) and the whole planning aid
// (153 runs), with the time between two progress calls, which bounds how late a Cancel is
// honoured; the same after EN 13201-3 with its lighting classes, and the planning aid's class
// search (each under 200 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/benchgrid.h"
#include "calc/road/en13201road.h"
#include "calc/road/planningaid.h"
#include "calc/road/roadcalc.h"

using namespace brisel;

namespace {

// A street-lighting-like distribution in 15 x 5 degree steps, both C half-planes.
const PhotometricRecord &Street()
{
    static const PhotometricRecord record = MakeBenchGrid(0, 15.0f, 345.0f, 5.0f);
    return record;
}

void BM_RoadCalculation(benchmark::State &state)
{
    RoadCalcSettings settings;
    settings.spacing = double(state.range(0));
    settings.width = double(state.range(1));
    settings.arrangement = 2;
    for (auto _ : state) {
        RoadCalculation calc = MakeRoadCalc(settings, 10000.0);
        ComputeRoadGrids(Street(), calc);
        ComputeSurroundRatio(Street(), calc);
        benchmark::DoNotOptimize(RoadStatistics(calc, kRoadIlluminance, 1));
        RoadStatistics(calc, kRoadLuminance, 1);
        ComputeThresholdIncrement(Street(), calc);
        benchmark::DoNotOptimize(calc.TI1);
    }
}
BENCHMARK(BM_RoadCalculation)->Args({25, 8})->Args({80, 40})->Unit(benchmark::kMillisecond);

void BM_PlanningAid(benchmark::State &state)
{
    PlanningAidSettings settings;
    settings.rangeIndex = int32_t(state.range(0));
    settings.arrangement = 1;
    double longestGap = 0.0;
    for (auto _ : state) {
        PlanningAidTable aid = MakePlanningAid(settings, 10000.0);
        auto last = std::chrono::steady_clock::now();
        ComputePlanningAid(Street(), aid, [&](int, int) {
            const auto now = std::chrono::steady_clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return true;
        });
    }
    state.counters["longest_gap_ms"] = longestGap;
}
BENCHMARK(BM_PlanningAid)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// One EN 13201-3 calculation of two lanes with the classes it meets.
void BM_En13201Road(benchmark::State &state)
{
    RoadCalcSettings settings;
    settings.spacing = double(state.range(0));
    settings.width = double(state.range(1));
    settings.arrangement = 2;
    settings.standard = kRoadStandardEn13201;
    for (auto _ : state) {
        RoadCalculation calc = MakeRoadCalc(settings, 10000.0);
        En13201Result result;
        ComputeEn13201(Street(), calc, result);
        benchmark::DoNotOptimize(ClassifyRoad(result.Figures()));
    }
}
BENCHMARK(BM_En13201Road)->Args({25, 8})->Args({80, 40})->Unit(benchmark::kMillisecond);

// The planning aid after EN 13201-3 and the largest spacing meeting a class for each height and
// width.
void BM_PlanningAidClassSearch(benchmark::State &state)
{
    PlanningAidSettings settings;
    settings.arrangement = 1;
    settings.standard = kRoadStandardEn13201;
    for (auto _ : state) {
        PlanningAidTable aid = MakePlanningAid(settings, 10000.0);
        ComputePlanningAid(Street(), aid);
        for (int j = 0; j < kPlanningHeights; ++j)
            for (int k = 0; k < kPlanningWidths; ++k)
                benchmark::DoNotOptimize(LargestSpacingMeeting(aid, j, k, "M4"));
    }
}
BENCHMARK(BM_PlanningAidClassSearch)->Unit(benchmark::kMillisecond);

}  // namespace
