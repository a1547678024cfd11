// Writing a diagram-sized metafile as WMF and as JPEG (8641 × 6195 pixels at one per twip).
#include "bench/benchapp.h"
#include "output/surface/metafile.h"
#include "tests/output/sampledrawing.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Records the sample drawing once, outside the timed loops, so only saving is measured; the frame
// 8640 x 6194 gives the header's 8641 x 6195 pixels when both end points are counted.
brisel::Metafile Sample()
{
    brisel::Metafile metafile;
    brisel::test::DrawSample(metafile.BeginRecord(), true);
    metafile.EndRecord();
    metafile.SetFrame(8640, 6194);
    return metafile;
}

void BM_WriteWmf(benchmark::State &state)
{
    brisel::EnsureBenchApplication();
    brisel::Metafile metafile = Sample();
    QTemporaryDir dir;
    // Every iteration overwrites this one file; the temporary folder and the file go when dir
    // leaves scope at the end of the benchmark.
    const QString file = dir.filePath(QStringLiteral("sample_POLAR.WMF"));
    for (auto _ : state)
        benchmark::DoNotOptimize(metafile.SaveToFile(file));
}
BENCHMARK(BM_WriteWmf)->Unit(benchmark::kMicrosecond);

void BM_WriteJpeg(benchmark::State &state)
{
    brisel::EnsureBenchApplication();
    brisel::Metafile metafile = Sample();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample_POLAR.JPG"));
    for (auto _ : state)
        benchmark::DoNotOptimize(brisel::MetafileToImage(metafile, file, metafile.Frame()));
}
BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
