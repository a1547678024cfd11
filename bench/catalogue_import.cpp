// Importing 10,000 files into a new catalogue, as brisel-cli catalogue import does (goal: under
// 20 s wall). Each file is a typical EULUMDAT file (24 planes of 15 degrees by 37 gamma angles,
// a luminous area, so that the stored figures include UGR) whose luminaire name makes its bytes
// its own. The catalogue is a file in a temporary folder.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benchgrid.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/common/messagesink.h"

namespace brisel {
namespace {

constexpr int kFiles = 10000;

std::vector<std::string> WriteFiles(const QTemporaryDir &dir)
{
    std::vector<std::string> paths;
    PhotometricRecord typical = MakeBenchGrid(0, 15.0f, 345.0f, 5.0f);
    typical.LuminousDims[dLength] = 1200;
    typical.LuminousDims[dWidth] = 300;
    for (int i = 0; i < kFiles; ++i) {
        typical.LuminaireName = "bench luminaire " + std::to_string(i);
        std::string bytes;
        WriteEulumdat(typical, bytes);
        paths.push_back(dir.filePath(QStringLiteral("L%1.LDT").arg(i, 5, 10, QChar(u'0'))).toStdString());
        std::ofstream(paths.back(), std::ios::binary) << bytes;
    }
    return paths;
}

void BM_ImportFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::vector<std::string> files = WriteFiles(dir);
    CollectingMessageSink sink;
    size_t stored = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("BRSL32.MDB"));
        CreateCatalogue(path);
        Catalogue dm(path, sink);
        dm.ImportProductFiles(
            files, Catalogue::StoredFiles::Import,
            [&](size_t, const Catalogue::GroupedImport &result) { stored += result.import.product > 0 ? 1 : 0; },
            [] { return false; });
    }
    state.counters["files"] = double(kFiles);
    state.counters["stored"] = double(stored);
    state.SetLabel("goal: under 20 s wall");
}
BENCHMARK(BM_ImportFiles)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace brisel
