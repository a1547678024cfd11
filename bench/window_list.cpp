// The main window on a catalogue of 100,000 products (bench/cataloguegenerator.h), offscreen.
//
// OpenWindow: the window is made, reads the list in the stored order and stands on the stored
// product. SortByColumn: a title click, the list read anew in that order with the current
// product kept. ScrollScreens: a view jumping through the list a screen at a time, asking every
// cell of the screen for its text, as painting does; the rows are read block by block on
// demand. MoveRow: the current row moves (status line, detail timer started; the panel itself
// loads only when the timer fires).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/productlistmodel.h"
#include "bench/cataloguegenerator.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/common/messagesink.h"
#include "translation/languageselection.h"

namespace brisel {
namespace {

constexpr int kProducts = 100000;
constexpr int kScreenRows = 40;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    QString settings;

    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_window_list";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        const QString path = dir.filePath("BRSL32.MDB");
        GenerateCatalogue(path, kProducts);
        dm = std::make_unique<Catalogue>(path, NullMessageSink::Instance());
        Languages() = {dir.path(), 1, 1};
        settings = dir.filePath("BRSL32_2.ini");
        setup.misc.currentProduct = kProducts / 2;
    }
};

Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_OpenWindow(benchmark::State &state)
{
    Fixture &f = Shared();
    const char *fields[] = {"PR_QVNO", "PR_NAME", "BEST"};
    f.setup.misc.sortField = QLatin1String(fields[state.range(0)]);
    state.SetLabel(fields[state.range(0)]);
    for (auto _ : state) {
        MainWindow window(*f.dm, f.setup, f.settings);
        benchmark::DoNotOptimize(window.CurrentKey());
    }
    f.setup.misc.sortField.clear();
}
BENCHMARK(BM_OpenWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

std::unique_ptr<MainWindow> &Window()
{
    static std::unique_ptr<MainWindow> window =
        std::make_unique<MainWindow>(*Shared().dm, Shared().setup, Shared().settings);
    return window;
}

void BM_SortByColumn(benchmark::State &state)
{
    MainWindow &window = *Window();
    const int column = int(state.range(0));
    state.SetLabel(window.Model()->FieldOf(column).toStdString());
    for (auto _ : state)
        window.SortByColumn(column);  // every click turns the direction
    state.counters["rows"] = window.Model()->rowCount();
}
BENCHMARK(BM_SortByColumn)->DenseRange(0, 22)->Unit(benchmark::kMillisecond);

void BM_ScrollScreens(benchmark::State &state)
{
    MainWindow &window = *Window();
    window.SortByColumn(window.Model()->ColumnOfField(QStringLiteral("PR_NAME")));
    ProductListModel &model = *window.Model();
    const int rows = model.rowCount();
    int first = 0;
    for (auto _ : state) {
        // Jumps of 37 screens wrap round the list, so few screens are read twice.
        first = (first + 37 * kScreenRows) % (rows - kScreenRows);
        for (int row = first; row < first + kScreenRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::DisplayRole));
    }
}
BENCHMARK(BM_ScrollScreens)->Unit(benchmark::kMicrosecond);

void BM_MoveRow(benchmark::State &state)
{
    MainWindow &window = *Window();
    const int rows = window.Model()->rowCount();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % rows;
        window.MoveToKey(window.Model()->KeyAt(row));
    }
}
BENCHMARK(BM_MoveRow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brisel
