// The move of an Access catalogue of 10,000 products, each with its distribution (a typical
// EULUMDAT file of 24 planes by 37 angles), as `brisel-cli catalogue migrate` runs it: every row
// read through mdbtools' library, each distribution loaded and checked, the new catalogue written
// and the figures of every product stored.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>

#include "bench/benchgrid.h"
#include "catalogue/imports/accessmigration.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/common/messagesink.h"
#include "support/accesscatalogue.h"

using namespace brisel;

namespace {

constexpr int kProducts = 10000;

void BM_MigrateAccessCatalogue(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("BRSL32.MDB"));
    {
        PhotometricRecord record = MakeBenchGrid(0, 15, 345, 5);
        test::AccessCatalogueOptions options;
        options.products = kProducts;
        WriteEulumdat(record, options.distribution);
        std::ofstream(source.toStdString(), std::ios::binary) << test::WriteJet4(test::AccessCatalogueTables(options));
    }
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));
    int written = 0;
    for (auto _ : state) {
        const MigrationReport report = MigrateAccessCatalogue(source, target, true, NullMessageSink::Instance());
        written = report.figures;
    }
    state.counters["products"] = written;
}

BENCHMARK(BM_MigrateAccessCatalogue)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
