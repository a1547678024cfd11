// Reading a language file against the number of its keys: keys in descending order are the
// worst case for a table kept sorted while it is read. The time per key ("per_key") stays flat
// from 1,000 to 100,000 keys when reading is n log n.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "translation/languagefile.h"

using namespace brisel;

namespace {

void ReadDescendingKeys(benchmark::State &state)
{
    const int keys = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVRLANG.BME"));
    {
        QByteArray text = "[messages]\r\n";
        for (int i = keys; i > 0; --i)
            text += "key" + QByteArray::number(i).rightJustified(7, '0') + "=text " + QByteArray::number(i) + "\r\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("cannot write the language file");
            return;
        }
    }
    for (auto _ : state) {
        const LanguageFile table(path);
        benchmark::DoNotOptimize(table.SectionCount());
    }
    state.counters["per_key"] = benchmark::Counter(double(keys), benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ReadDescendingKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
