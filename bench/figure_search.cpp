// The search by figures over 100,000 products (goal: under 100 ms on a file, within twice that
// on a server) and filling the figures of every product (goal: 100,000 in under 2 minutes).
//
// Every product of the generated catalogue (bench/cataloguegenerator.h) gets a typical stored
// file, 24 planes of 15 degrees by 37 gamma angles, with a luminous area of 1200 x 300 mm. The searches run on figures spread by
// arithmetic over the products, so that each expression keeps a share of them; the last
// benchmark computes the real figures of every product, once.
//
// The catalogue is a file in a temporary folder, or, with BRISEL_BENCH_CATALOGUE set to the
// location of an empty PostgreSQL database (postgresql://user@host/dbname), that database.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/benchgrid.h"
#include "bench/cataloguegenerator.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/figures/figurefilter.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/products/productlist.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/messagesink.h"

namespace brisel {
namespace {

constexpr int kProducts = 100000;

Catalogue &BenchCatalogue()
{
    static QTemporaryDir dir;
    static const QString path = qEnvironmentVariableIsEmpty("BRISEL_BENCH_CATALOGUE")
                                    ? dir.filePath("BRSL32.MDB")
                                    : qEnvironmentVariable("BRISEL_BENCH_CATALOGUE");
    static CollectingMessageSink sink;
    static const bool generated = [] {
        GenerateCatalogue(path, kProducts);
        CatalogueConnection connection(path);
        std::string file;
        PhotometricRecord typical = MakeBenchGrid(0, 15.0f, 345.0f, 5.0f);
        typical.LuminousDims[dLength] = 1200;  // a luminous area: the UGR figures apply
        typical.LuminousDims[dWidth] = 300;
        WriteEulumdat(typical, file);
        RunSql(connection.db(), QStringLiteral("UPDATE tLVK SET LVK_DATA = ?, ID_FMT = ?"),
               {QString::fromStdString(EncodeStoredForm(file)), FormatCodeToCatalogueId(lfEulumdat)});
        // Spread figures: LOR 50 to 99.9 %, UGR 10 to 29, beam 10 to 129 degrees, 0 to 3 warnings.
        RunSql(connection.db(), QStringLiteral("DELETE FROM tFigures"));
        RunSql(connection.db(),
               QStringLiteral("INSERT INTO tFigures (ID_PROD, FIG_LOR, FIG_DOWN, FIG_UGR0, FIG_UGR90, FIG_BEAM0, FIG_FIELD0,"
                              " FIG_LEF, FIG_WARN) SELECT ID_PROD, 50 + (ID_PROD * 7919 % 500) / 10.0, 100,"
                              " 10 + ID_PROD % 20, 10 + ID_PROD * 3 % 20, 10 + ID_PROD * 13 % 120, 30 + ID_PROD * 13 % 140,"
                              " CASE ID_PROD % 7 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'D' END, ID_PROD % 4 FROM tProdukt"));
        RefreshAfterBulkLoad(connection.db());
        return true;
    }();
    static Catalogue dm((void(generated), path), sink);
    return dm;
}

void BM_Search(benchmark::State &state, const char *expression)
{
    Catalogue &dm = BenchCatalogue();
    ProductListOptions options;
    size_t found = 0;
    for (auto _ : state) {
        options.figures = FigureConditionSql(*ParseFigureFilter(QString::fromLatin1(expression)));
        found = size_t(ReadProductListKeys(dm.MainDB(), options).size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["products"] = double(found);
}

void BM_RefreshFigures(benchmark::State &state)
{
    Catalogue &dm = BenchCatalogue();
    int done = 0;
    for (auto _ : state)
        done = RefreshAllFigures(dm);
    state.counters["products"] = done;
    state.counters["products_per_s"] = benchmark::Counter(done, benchmark::Counter::kIsRate);
    state.SetLabel("goal: 100,000 products under 2 minutes");
}

}  // namespace
}  // namespace brisel

using brisel::BM_Search;

BENCHMARK_CAPTURE(BM_Search, example, "lor >= 80 and ugr_c0 <= 19 and beam between 20 and 40")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, one_figure, "lor >= 90")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, or_not_class, "(ugr_c0 < 16 or ugr_c90 < 16) and not warnings > 0 and lef_class <= B")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, none, "lor > 100")->Unit(benchmark::kMillisecond);
BENCHMARK(brisel::BM_RefreshFigures)->Iterations(1)->Unit(benchmark::kSecond);
