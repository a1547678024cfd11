// The conversion of 1,000 catalogue products to EULUMDAT files, as `brisel-cli catalogue convert`
// and the conversion dialog run it: each product's distribution read from the catalogue (a
// 15 x 5 degree EULUMDAT of the full sphere), the product's data applied, prepared and written.
// And their export as GLDF containers (`brisel-cli catalogue gldf`), figures stored, and their
// polar diagrams as WMF files (`brisel-cli catalogue render`, run as the program itself).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/benchgrid.h"
#include "bench/cataloguegenerator.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/products/productconversion.h"
#include "catalogue/products/productgldf.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/messagesink.h"

using namespace brisel;

namespace {

constexpr int kProducts = 1000;

// The catalogue of the benchmarks in dir, every distribution a 15 x 5 degree EULUMDAT file.
QString EulumdatCatalogue(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("BRSL32.MDB"));
    GenerateCatalogue(path, kProducts);
    {
        PhotometricRecord record = MakeBenchGrid(0, 15, 345, 5);
        std::string file;
        WriteEulumdat(record, file);
        CatalogueConnection connection(path);
        RunSql(connection.db(), QStringLiteral("UPDATE tLVK SET LVK_DATA = ?, ID_FMT = ?"),
               {QString::fromStdString(EncodeStoredForm(file)), FormatCodeToCatalogueId(lfEulumdat)});
        RunSql(connection.db(), QStringLiteral("UPDATE tProdukt SET PR_DELE = 0"));
    }
    return path;
}

QList<int> AllProducts()
{
    QList<int> products;
    for (int i = 1; i <= kProducts; ++i)
        products << i;
    return products;
}

void BM_CatalogueConvertToEulumdat(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = EulumdatCatalogue(dir);
    NullMessageSink sink;
    Catalogue dm(path, sink, CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::ReadOnly);
    const QList<int> products = AllProducts();
    ProductConversion conversion;
    conversion.destination = {lfEulumdat, nullptr};
    conversion.folder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(conversion.folder);
    int written = 0;
    for (auto _ : state) {
        const BatchReport report =
            ConvertProducts(dm, products, conversion, [](const QString &) { return OverwriteAnswer::Yes; });
        written = report.changed;
    }
    state.counters["products"] = written;
    if (written != kProducts)
        state.SkipWithError("not every product was written");
}
BENCHMARK(BM_CatalogueConvertToEulumdat)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Goal: under 10 s for the 1,000 products on one core.
void BM_CatalogueExportGldf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = EulumdatCatalogue(dir);
    NullMessageSink sink;
    Catalogue dm(path, sink);
    RefreshAllFigures(dm);
    GldfExport settings;
    settings.folder = dir.filePath(QStringLiteral("gldf"));
    settings.application = QStringLiteral("Brisel bench");
    QDir().mkpath(settings.folder);
    int written = 0;
    for (auto _ : state) {
        const BatchReport report =
            ExportGldf(dm, AllProducts(), settings, [](const QString &) { return OverwriteAnswer::Yes; });
        written = report.changed;
    }
    state.counters["products"] = written;
    if (written != kProducts)
        state.SkipWithError("not every product was written");
}
BENCHMARK(BM_CatalogueExportGldf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// Goal: wall under 5 s for the 1,000 files, in every run.
void BM_CatalogueRenderPolarWmf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = EulumdatCatalogue(dir);
    const QString folder = dir.filePath(QStringLiteral("wmf"));
    for (auto _ : state) {
        QProcess render;
        render.start(QStringLiteral(BRISEL_CLI_PATH), {QStringLiteral("catalogue"), QStringLiteral("render"), path,
                                                       QStringLiteral("--diagram"), QStringLiteral("polar"),
                                                       QStringLiteral("--format"), QStringLiteral("wmf"), QStringLiteral("-o"),
                                                       folder, QStringLiteral("--force")});
        render.waitForFinished(-1);
        if (render.exitCode() != 0)
            state.SkipWithError("catalogue render failed");
    }
    state.counters["files"] = double(QDir(folder).entryList(QDir::Files).size());
    state.SetLabel("goal: wall under 5 s");
}
BENCHMARK(BM_CatalogueRenderPolarWmf)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
