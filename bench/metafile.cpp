// Writing a diagram-sized metafile as WMF and as JPEG (8641 × 6195 pixels at one per twip).
#include "output/xmetafile.h"
#include "tests/output/sampledrawing.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_metafile";
    static char *argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

brisel::TxMetaFile Sample()
{
    brisel::TxMetaFile metafile;
    brisel::test::DrawSample(metafile.BeginRecord(), true);
    metafile.EndRecord();
    metafile.SetFrame(8640, 6194);
    return metafile;
}

void BM_WriteWmf(benchmark::State &state)
{
    EnsureApplication();
    brisel::TxMetaFile metafile = Sample();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample_POLAR.WMF"));
    for (auto _ : state)
        benchmark::DoNotOptimize(metafile.SaveToFile(file));
}
BENCHMARK(BM_WriteWmf)->Unit(benchmark::kMicrosecond);

void BM_WriteJpeg(benchmark::State &state)
{
    EnsureApplication();
    brisel::TxMetaFile metafile = Sample();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample_POLAR.JPG"));
    for (auto _ : state)
        benchmark::DoNotOptimize(brisel::MetafileToImage(metafile, file, metafile.Frame()));
}
BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
