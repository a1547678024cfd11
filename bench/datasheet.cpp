// Data sheets as PDF: every page kind but road lighting's of one product in memory (a typical fitting, and a
// full sphere at 1 degree with its many table pages), and the sheets of 100 catalogue products
// into a folder (loading, composing, writing each file whole).
#include "bench/benchapp.h"
#include "bench/benchgrid.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productdatasheets.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "output/sheets/datasheetpdf.h"
#include "photometry/common/atomicfile.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/lvkformat.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace brisel;

namespace {

// A fitting of 4000 lm on that grid, named, its flux and maximum computed.
PhotometricRecord Fitting(PhotometricRecord r, const char *name, const char *number)
{
    r.LuminaireName.Assign(name);
    r.LuminaireNumber.Assign(number);
    r.LampSets[0].TotalFlux = 4000;
    ComputeFlux(r);
    r.FindMaximum();
    return r;
}

// A quadrant-symmetric fitting with a luminous area, so that every page kind applies.
PhotometricRecord Typical()
{
    PhotometricRecord r = MakeBenchGrid(4, 15, 90, 5);
    r.LuminousDims[dLength] = 600;
    r.LuminousDims[dWidth] = 600;
    return Fitting(r, "Bench panel 600", "BP-600");
}

// A full sphere measured at 1 x 1 degree: its intensity table takes dozens of pages.
PhotometricRecord Sphere()
{
    return Fitting(MakeBenchGrid(0, 1, 359, 1), "Bench sphere", "BS-360");
}

// Every page kind but those of road lighting (their calculations would dominate the time).
DiagramKindSet AllPages()
{
    using K = DiagramKind;
    DiagramKindSet kinds{};
    for (const DiagramKind kind : SheetPageKinds())
        kinds[size_t(kind)] = kind != K::RoadIlluminance && kind != K::RoadLuminance && kind != K::PlanningAidIlluminance
                              && kind != K::PlanningAidLuminance && kind != K::PlanningAidTable;
    return kinds;
}

void BM_DataSheetAllPagesToPdf(benchmark::State &state, PhotometricRecord (*make)())
{
    EnsureBenchApplication();
    PhotometricRecord record = make();
    const SetupData setup;
    const DiagramKindSet kinds = AllPages();
    int pages = 0;
    for (auto _ : state) {
        DiagramSettings settings = DiagramSettingsOf(setup);
        SheetPdf pdf(DataSheetLayout(setup), QStringLiteral("bench"));
        pages = pdf.Printer().PrintProductSheet(record, kinds, settings);
        benchmark::DoNotOptimize(pdf.Finish());
    }
    state.counters["pages"] = pages;
    state.counters["s_per_page"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Set for the sphere's 76 pages of the time; every page kind added since adds to its count.
    state.SetLabel("goal: sphere under 0.3 s for 76 pages, 3.9 ms a page");
}
BENCHMARK_CAPTURE(BM_DataSheetAllPagesToPdf, typical, Typical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSheetAllPagesToPdf, sphere_360x181, Sphere)->Unit(benchmark::kMillisecond);

void BM_DataSheets100ProductsToFolder(benchmark::State &state)
{
    EnsureBenchApplication();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.ldt"));
    PhotometricRecord record = Typical();
    record.SaveToFile(lfEulumdat, file.toStdString());
    const QString db = dir.filePath(QStringLiteral("bench.mdb"));
    CreateCatalogue(db);
    Catalogue dm(db, NullMessageSink::Instance());
    QList<int> keys;
    for (int i = 0; i < 100; ++i)
        keys << dm.CreateProductFromFile(file);
    const SetupData setup;
    const DiagramKindSet kinds = AllPages();
    const QString folder = dir.filePath(QStringLiteral("sheets"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        DiagramSettings settings = DiagramSettingsOf(setup);
        int n = 0;
        ForEachProductSheet(dm, keys, true, [&](PhotometricRecord &product, int) {
            SheetPdf pdf(DataSheetLayout(setup), QStringLiteral("bench"));
            pdf.Printer().PrintProductSheet(product, kinds, settings);
            const QByteArray bytes = pdf.Finish();
            std::string error;
            WriteFileAtomically(QDir(folder).filePath(QStringLiteral("P%1.pdf").arg(++n)).toStdString(),
                                bytes.toStdString(), error);
            return true;
        });
    }
}
BENCHMARK(BM_DataSheets100ProductsToFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
