// The UGR table (all six steps), the TM5 table with the spacing determination, and the LiTG
// efficiencies once their transfer matrices exist, on a typical 24 x 37 distribution.
//
// BM_UgrTableBetweenQtCalls computes the table as a catalogue process does, after Qt hashed a
// short string (which can leave the upper halves of the vector registers in use); its time must
// equal BM_UgrTable's. BM_UgrStoredCells is what the stored figures take per product.
#include <benchmark/benchmark.h>

#include "bench/benchgrid.h"
#include "calc/utilisation/litgefficiency.h"
#include "calc/utilisation/tm5.h"
#include "calc/glare/ugr.h"
#include "photometry/record/evaluation.h"

#include <QHash>
#include <QString>

using namespace brisel;

namespace {

PhotometricRecord Typical()
{
    PhotometricRecord r = MakeBenchGrid(0, 15, 345, 5);
    r.LuminousDims[dLength] = 1200;
    r.LuminousDims[dWidth] = 300;
    r.LampSetCount = 1;
    r.LampSets[0].TotalFlux = 4000;
    ComputeFlux(r);
    return r;
}

void BM_UgrTable(benchmark::State &state)
{
    PhotometricRecord r = Typical();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeUgr(r));
}
BENCHMARK(BM_UgrTable)->Unit(benchmark::kMicrosecond);

void BM_UgrTableBetweenQtCalls(benchmark::State &state)
{
    PhotometricRecord r = Typical();
    QHash<QString, int> names;
    for (auto _ : state) {
        names.insert(QStringLiteral("FIG_LOR"), 1);
        benchmark::DoNotOptimize(ComputeUgr(r));
    }
    state.SetLabel("goal: the time of BM_UgrTable");
}
BENCHMARK(BM_UgrTableBetweenQtCalls)->Unit(benchmark::kMicrosecond);

void BM_UgrStoredCells(benchmark::State &state)
{
    PhotometricRecord r = Typical();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeUgrCell(r, 0, 0));
}
BENCHMARK(BM_UgrStoredCells)->Unit(benchmark::kMicrosecond);

void BM_Tm5TableWithSpacing(benchmark::State &state)
{
    PhotometricRecord r = Typical();
    for (auto _ : state) {
        Tm5Calculation tm5;
        tm5.Attach(r);
        tm5.StoreResults();
        benchmark::DoNotOptimize(r.Tm5UfPercent);
    }
}
BENCHMARK(BM_Tm5TableWithSpacing)->Unit(benchmark::kMicrosecond);

void BM_LitgEfficiencies(benchmark::State &state)
{
    PhotometricRecord r = Typical();
    ComputeEfficiencies(r, false);  // builds the transfer matrices
    for (auto _ : state) {
        ComputeEfficiencies(r, LitgUsesCavity(r));
        benchmark::DoNotOptimize(r.UfTable);
    }
}
BENCHMARK(BM_LitgEfficiencies)->Unit(benchmark::kMicrosecond);

}  // namespace
