// The product list of a catalogue of 100,000 products (bench/cataloguegenerator.h).
//
// A list view shows a screenful: it reads the keys of all rows in list order and then the rows
// of the first screen (ShowList). Sorting by every column and both directions, and filtering,
// are measured that way. ReadWholeList reads every column of every row in one statement, and
// WriteList writes them as brisel-cli catalogue list does, as text and as JSON; ListPeakMemory
// runs that command and reports its peak resident memory (goal: under 100 MB).
//
// The catalogue is a file in a temporary folder, or, with BRISEL_BENCH_CATALOGUE set to the
// location of an empty PostgreSQL database (postgresql://user@host/dbname), that database.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench/cataloguegenerator.h"
#include "catalogue/products/productlist.h"
#include "catalogue/products/productlistoutput.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

namespace brisel {
namespace {

constexpr int kProducts = 100000;
constexpr int kScreen = 256;  // rows a view fetches first

const QString &CataloguePath()
{
    static QTemporaryDir dir;
    static const QString path = qEnvironmentVariableIsEmpty("BRISEL_BENCH_CATALOGUE")
                                    ? dir.filePath("BRSL32.MDB")
                                    : qEnvironmentVariable("BRISEL_BENCH_CATALOGUE");
    return path;
}

CatalogueConnection &Catalogue()
{
    static const bool generated = (GenerateCatalogue(CataloguePath(), kProducts), true);
    static CatalogueConnection connection((void(generated), CataloguePath()));
    return connection;
}

// Reads every column of every row; returns the number of rows.
int ReadRows(QSqlQuery &query)
{
    const int columns = int(ProductListColumns().size());
    int rows = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

// The keys in list order, then the first screen of rows; returns the number of keys.
int ShowList(const ProductListOptions &listOptions)
{
    const QVector<int> order = ReadProductListKeys(Catalogue().db(), listOptions);
    const QVariantList screen(order.begin(), order.begin() + std::min<qsizetype>(order.size(), kScreen));
    QSqlQuery rows = RunSql(Catalogue().db(), ProductListRowsSql(int(screen.size())), screen);
    ReadRows(rows);
    return int(order.size());
}

void BM_ShowList(benchmark::State &state)
{
    Catalogue();  // generated once, before the first measurement
    for (auto _ : state)
        state.counters["rows"] = ShowList({});
}
BENCHMARK(BM_ShowList)->Unit(benchmark::kMillisecond);

// The slowest sort so far: its label and milliseconds per list shown.
std::pair<std::string, double> gWorstSort;

void BM_ShowSorted(benchmark::State &state)
{
    const QString column = ProductListColumns()[state.range(0)];
    const std::string label = column.toStdString() + (state.range(1) ? " desc" : "");
    state.SetLabel(label);
    Catalogue();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        ShowList({column, state.range(1) != 0, {}});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                      / double(state.iterations());
    if (ms > gWorstSort.second)
        gWorstSort = {label, ms};
}
BENCHMARK(BM_ShowSorted)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 49, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

const std::pair<const char *, const char *> kFilters[] = {
    {"PR_QVNO", "123"}, {"PR_NAME", "Spot 1"}, {"MANU_NAME", "Maker 7"}, {"BEST", "LAMP 10W"}, {"LVK_FILE", "L00"}};

void BM_ShowFiltered(benchmark::State &state)
{
    const auto &[column, text] = kFilters[state.range(0)];
    state.SetLabel(std::string(column) + " ~ " + text);
    for (auto _ : state)
        state.counters["rows"] = ShowList({column, false, text});
}
BENCHMARK(BM_ShowFiltered)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The window's filter: the text in every text column the grid shows.
void BM_ShowFilteredEveryColumn(benchmark::State &state)
{
    ProductListOptions listOptions{"PR_QVNO", false, state.range(0) ? "Maker 7" : "Spot 1"};
    listOptions.filterColumns = ProductListColumns();
    state.SetLabel("every column ~ " + listOptions.filterText.toStdString());
    for (auto _ : state)
        state.counters["rows"] = ShowList(listOptions);
}
BENCHMARK(BM_ShowFilteredEveryColumn)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_ReadWholeList(benchmark::State &state)
{
    const char *columns[] = {"PR_QVNO", "PR_NAME", "MANU_NAME", "BEST"};
    const QString column = QLatin1String(columns[state.range(0)]);
    state.SetLabel(column.toStdString());
    for (auto _ : state) {
        const SqlStatement statement = ProductListSql(Catalogue().engine(), {column, false, {}});
        QSqlQuery query = RunSql(Catalogue().db(), statement.sql, statement.values);
        state.counters["rows"] = ReadRows(query);
    }
}
BENCHMARK(BM_ReadWholeList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_WriteList(benchmark::State &state)
{
    const ListFormat format = state.range(0) ? ListFormat::Json : ListFormat::Text;
    state.SetLabel(format == ListFormat::Json ? "JSON" : "text");
    std::FILE *out = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        std::string error;
        if (!WriteProductList(Catalogue().db(), ProductListSql(Catalogue().engine(), {}, HasLvkListIndex(Catalogue().db())),
                              format, out, error))
            state.SkipWithError(error.c_str());
    }
    std::fclose(out);
}
BENCHMARK(BM_WriteList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The peak resident memory of a running process in kB (VmHWM), 0 once it has gone.
long PeakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The command in a process of its own, so that its peak is not the generator's. The peak is
// read while it runs: a child's rusage would count this process's pages it was forked with.
void BM_ListPeakMemory(benchmark::State &state)
{
    Catalogue();  // generated
    long peakKb = 0;
    for (auto _ : state) {
        QProcess list;
        list.setStandardOutputFile(QProcess::nullDevice());
        list.start(QStringLiteral(BRISEL_CLI_PATH), {QStringLiteral("catalogue"), QStringLiteral("list"), CataloguePath()});
        list.waitForStarted(-1);  // after the exec: the program's own memory
        const qint64 pid = list.processId();
        while (!list.waitForFinished(5))
            peakKb = std::max(peakKb, PeakResidentKb(pid));
        if (list.exitCode() != 0)
            state.SkipWithError("catalogue list failed");
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    state.SetLabel("goal: peak under 100 MB");
}
BENCHMARK(BM_ListPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Printed last: the slowest column of BM_ShowSorted on this run's engine.
void BM_WorstSortColumn(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gWorstSort);
    state.SetLabel((Catalogue().engine() == SqlEngine::Postgres ? "server: " : "file: ") + gWorstSort.first
                   + ", " + std::to_string(int(gWorstSort.second + 0.5)) + " ms");
}
BENCHMARK(BM_WorstSortColumn)->Iterations(1);

}  // namespace
}  // namespace brisel
