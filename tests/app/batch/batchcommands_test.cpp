// The batch commands of the main window: each change command of the pop-up menu on a
// multi-selection, Cancel in the progress of a long run, the article import of "maintenance"
// the conversion dialog with its overwrite question and the GLDF export.
#include "app/guitest.h"

#include "app/batch/batchcommands.h"
#include "app/batch/batchdialogs.h"
#include "app/dialogs/combinationdialog.h"
#include "app/dialogs/conversiondialog.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/valuedialogs/productnamedialog.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "gldf/gldfcheck.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldffile.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// The dialogs answered by the test.
class TestDialogs : public BatchDialogs {
public:
    using BatchDialogs::BatchDialogs;
    std::function<std::optional<CatalogueRow>(ProductChangeKind, const CatalogueRow &)> change;
    QString csvFile;
    OverwriteAnswer overwrite = OverwriteAnswer::No;
    int overwriteQuestions = 0;

    std::optional<CatalogueRow> AskChange(ProductChangeKind kind, const CatalogueRow &product, QWidget *) override
    {
        return change(kind, product);
    }
    QString OpenCsvFile(QWidget *) override { return csvFile; }
    QString gldfFolder;
    QString ChooseGldfFolder(const QString &, QWidget *) override { return gldfFolder; }
    OverwriteAnswer AskOverwrite(const QString &) override
    {
        ++overwriteQuestions;
        return overwrite;
    }
};

class BatchCommandsTest : public ::testing::Test {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    std::unique_ptr<TestMainWindow> window;
    TestDialogs *dialogs = nullptr;
    QList<int> products;
    QStringList messages;  // texts of the information and error boxes, which are closed at once
    QTimer boxCloser;

    void SetUp() override
    {
        CreateCatalogue(dir.filePath("BRSL32.MDB"));
        dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink);
        for (int i = 0; i < 3; ++i) {
            const int key = dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/spot.ies"));
            CatalogueRow row{{"ID_PROD", key}, {"PR_QVNO", QStringLiteral("A-%1").arg(i)}};
            dm->SaveRow(CatalogueTable::Product, row);
            products << key;
        }
        boxCloser.setInterval(5);
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->findChild<QPushButton *>("Yes"))
                return;
            messages << box->findChild<QLabel *>("Message")->text();
            box->reject();
        });
        boxCloser.start();
    }
    void TearDown() override
    {
        window.reset();
        CloseMessageTable(false);
    }

    void Open()
    {
        window = std::make_unique<TestMainWindow>(*dm, setup, dir.filePath("config/BRSL32_2.ini"));
        auto owned = std::make_unique<TestDialogs>(*dm, setup);
        dialogs = owned.get();
        window->Batch()->SetDialogs(std::move(owned));
        window->show();
    }
    void Select(const QList<int> &rows)
    {
        QItemSelection selection;
        for (const int row : rows)
            selection.select(window->Model()->index(row, 0), window->Model()->index(row, 0));
        window->Grid()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QAction *Entry(QMenu *menu, const char *name) { return menu->findChild<QAction *>(name); }
    // Runs the command, pressing Cancel in its progress once that many items are done.
    void TriggerCancelledAt(QAction *command, int done)
    {
        QTimer canceller;
        canceller.setInterval(0);
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto *progress = window->findChild<QProgressDialog *>("BatchProgress");
            if (progress && progress->isVisible() && progress->value() == done)
                progress->cancel();
        });
        canceller.start();
        command->trigger();
    }
    QVariant Column(int key, const QString &column) { return ReadProduct(*dm, key).value(column); }
};

TEST_F(BatchCommandsTest, EachChangeCommandChangesEverySelectedProductAndNoOther)
{
    Open();
    const struct {
        const char *entry;
        ProductChangeKind kind;
        QVariant value;
    } cases[] = {
        {"ChangeType1", ProductChangeKind::Type, 2},         {"ChangeManu1", ProductChangeKind::Manufacturer, 7},
        {"ChangeGroup1", ProductChangeKind::Group, 3},       {"ChangeName1", ProductChangeKind::Name, "new name"},
        {"ChangeBallast1", ProductChangeKind::Ballast, 4},   {"ChangeImage1", ProductChangeKind::Image, 0},
        {"ChangeSketch1", ProductChangeKind::Sketch, 6},     {"ChangeState1", ProductChangeKind::PublicState, 1},
        {"ChangeFactor1", ProductChangeKind::FluxFactor, 0.5}, {"ChangeHeight1", ProductChangeKind::MountingHeight, 3.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        const QString column = ChangeColumn(c.kind);
        RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET %1 = 9").arg(column));
        window->MoveToKey(products[1]);
        Select({0, 2});
        QList<int> asked;  // the dialog opens on the first selected product's values
        dialogs->change = [&](ProductChangeKind kind, const CatalogueRow &product) -> std::optional<CatalogueRow> {
            asked << product.value("ID_PROD").toInt();
            return ChangeColumns(kind, c.value);
        };
        Entry(window->Batch()->ChangeMenu(), c.entry)->trigger();
        EXPECT_EQ(asked, QList<int>{products[0]});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Column(products[i], column).toString(), i == 1 ? QStringLiteral("9") : c.value.toString()) << i;
        EXPECT_EQ(window->CurrentKey(), products[1]);  // back on the product that was current
        EXPECT_TRUE(window->Grid()->selectionModel()->selectedRows().size() <= 1);
    }

    // Lamp and dimensions take the dialogs' records; a cancelled dialog changes nothing.
    Select({0, 1, 2});
    dialogs->change = [](ProductChangeKind, const CatalogueRow &) -> std::optional<CatalogueRow> {
        return ChangeColumns(LampEquipmentChange{5, 2, false, true, 60});
    };
    Entry(window->Batch()->ChangeMenu(), "ChangeLamp1")->trigger();
    Select({1, 2});
    dialogs->change = [](ProductChangeKind, const CatalogueRow &product) -> std::optional<CatalogueRow> {
        DimensionChange dimensions = DimensionsOf(product);
        dimensions.length = 1234;
        dimensions.changeLength = true;
        return ChangeColumns(dimensions);
    };
    Entry(window->Batch()->ChangeMenu(), "ChangeDimensions1")->trigger();
    Select({0, 1, 2});
    dialogs->change = [](ProductChangeKind, const CatalogueRow &) { return std::optional<CatalogueRow>(); };
    Entry(window->Batch()->ChangeMenu(), "ChangeName1")->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Column(products[i], "ID_LAMP").toInt(), 5);
        EXPECT_EQ(Column(products[i], "PR_SYSPOWER").toInt(), 60);
        EXPECT_EQ(Column(products[i], "PR_LEN").toInt() == 1234, i > 0);
        EXPECT_EQ(Column(products[i], "PR_NAME").toString(), i == 1 ? "9" : "new name");
        EXPECT_EQ(Column(products[i], "PR_VERSION").toInt(), 2);  // the import and the numbering
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();  // small runs report in the status bar
}

// The pop-up entry opens the real dialog on the first selected product's value.
TEST_F(BatchCommandsTest, TheNameDialogOpensOnTheFirstSelectedProductAndAppliesToAll)
{
    RunSql(dm->MainDB(), "UPDATE tProdukt SET PR_NAME = 'first' WHERE ID_PROD = ?", {products[1]});
    Open();
    window->Batch()->SetDialogs(std::make_unique<BatchDialogs>(*dm, setup));
    Select({1, 2});
    QString shown;
    WhenModal<ProductNameDialog>([&](ProductNameDialog *form) {
        auto *edit = form->findChild<QLineEdit *>("NameEdit");
        shown = edit->text();
        edit->setText("Renamed");
        form->accept();
    });
    Entry(window->Batch()->ChangeMenu(), "ChangeName1")->trigger();
    EXPECT_EQ(shown, "first");
    EXPECT_NE(Column(products[0], "PR_NAME").toString(), "Renamed");
    EXPECT_EQ(Column(products[1], "PR_NAME").toString(), "Renamed");
    EXPECT_EQ(Column(products[2], "PR_NAME").toString(), "Renamed");
}

TEST_F(BatchCommandsTest, CancelInTheProgressOfALongRunKeepsWholeProducts)
{
    for (int i = 3; i < 12; ++i)
        products << dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/spot.ies"));
    Open();
    window->Grid()->selectAll();
    dialogs->change = [](ProductChangeKind kind, const CatalogueRow &) -> std::optional<CatalogueRow> {
        return ChangeColumns(kind, "renamed");
    };
    TriggerCancelledAt(Entry(window->Batch()->ChangeMenu(), "ChangeName1"), 4);

    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT count(*) FROM tProdukt WHERE PR_NAME = 'renamed'").toInt(), 4);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("change product name: 4 changed, 0 skipped, cancelled")) << messages[0].toStdString();
}

TEST_F(BatchCommandsTest, TheMaintenanceMenuImportsArticlesAndReportsTheSkippedLines)
{
    Open();
    const QString file = dir.filePath("master.csv");
    WriteFile(file, "PHOTOMETRIC;INHERITED;CATALOG\nA-0;spot.ies;;;;Renamed\n;lost\nZ-9;none.ldt\n");
    dialogs->csvFile = file;
    QMenu *extra = window->menuBar()->findChild<QAction *>("Extra1")->menu();
    Entry(extra, "ImportCsv1")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Import 'master' CSV: 2 changed, 1 skipped\n")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("master.csv:3: no article number"));

    Entry(extra, "AssignMain1")->trigger();
    EXPECT_EQ(Column(products[0], "PR_NAME").toString(), "Renamed");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains("article Z-9: no product")) << messages[1].toStdString();
    EXPECT_EQ(window->Model()->Value(window->Model()->RowOfKey(products[0]), "PR_NAME").toString(), "Renamed");
}

TEST_F(BatchCommandsTest, TheConversionWritesTheSelectedProductsIntoTheChosenFolder)
{
    const QString folder = dir.filePath("converted");
    Open();
    Select({0, 2});
    const auto convert = [&](int format) {
        WhenModal<ConversionDialog>([&, format](ConversionDialog *form) {
            form->findChild<QRadioButton *>(QStringLiteral("Format%1").arg(format))->click();
            form->findChild<QLineEdit *>("FolderEdit")->setText(folder);
            form->findChild<QPushButton *>("OKBtn")->click();
        });
        window->menuBar()->findChild<QAction *>("Extra1")->menu()->findChild<QAction *>("Conversion1")->trigger();
    };
    convert(4);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"SPOT.IES"}));  // both products share the name
    EXPECT_EQ(dialogs->overwriteQuestions, 1);
    EXPECT_EQ(setup.conversion.format, 4);
    EXPECT_EQ(setup.conversion.destination, folder);
    EXPECT_EQ(setup.files.iesTargetFolder, folder);

    dialogs->overwrite = OverwriteAnswer::All;
    convert(0);
    EXPECT_EQ(dialogs->overwriteQuestions, 2);  // the second product's file
    convert(0);
    EXPECT_EQ(dialogs->overwriteQuestions, 3);  // All holds for the rest of its run only
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"SPOT.IES", "SPOT.LDT"}));

    // EULUMDAT files take the extension of the setup; a name part that would leave the folder
    // is dropped.
    for (const char *extension : {"EUL", "../"}) {
        setup.files.eulumdatExtension = QLatin1String(extension);
        convert(0);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"SPOT.EUL", "SPOT.IES", "SPOT.LDT"}));
    // The later IES editions are offered and written with their keyword line.
    QFile::remove(QDir(folder).filePath("SPOT.IES"));
    convert(7);
    EXPECT_EQ(setup.conversion.format, 7);
    EXPECT_TRUE(FileBytes(QDir(folder).filePath("SPOT.IES")).startsWith("IES:LM-63-2019"));
    QFile::remove(QDir(folder).filePath("SPOT.IES"));
    convert(6);
    EXPECT_TRUE(FileBytes(QDir(folder).filePath("SPOT.IES")).startsWith("IESNA:LM-63-2002"));
}

// "export GLDF…" writes a container that passes the checks for each selected product into the
// chosen folder, with the setup's address as the contact; an existing file is asked about and
// kept unless the answer says to replace it; a cancelled folder choice writes nothing.
TEST_F(BatchCommandsTest, TheGldfExportWritesTheSelectedProductsIntoTheChosenFolder)
{
    setup.user.addressLines[0] = "Lichtwerk Nord";
    setup.user.addressLines[1] = "info@lichtwerk.example";
    const QString folder = dir.filePath("gldf");
    Open();
    Select({0, 2});
    QAction *entry = window->menuBar()->findChild<QAction *>("Extra1")->menu()->findChild<QAction *>("ExportGldf1");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_FALSE(QDir(folder).exists());

    dialogs->gldfFolder = folder;
    entry->trigger();
    ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"A-0.gldf", "A-2.gldf"}));
    const auto container = [&](const char *name) {
        std::string zip, error;
        GldfDocument document;
        EXPECT_TRUE(ReadGldfFile(QDir(folder).filePath(name).toStdString(), zip, error)) << error;
        EXPECT_TRUE(OpenGldf(zip, document, error)) << error;
        EXPECT_EQ(GldfFaults(document), std::vector<std::string>()) << name;
        return document.entries.empty() ? std::string() : document.entries.front().bytes;  // product.xml
    };
    const std::string first = container("A-0.gldf");
    EXPECT_NE(first.find("mailto=\"info@lichtwerk.example\""), std::string::npos);
    container("A-2.gldf");
    EXPECT_EQ(dialogs->overwriteQuestions, 0);

    entry->trigger();  // No: both kept
    EXPECT_EQ(dialogs->overwriteQuestions, 2);
    EXPECT_EQ(container("A-0.gldf"), first);
    dialogs->overwrite = OverwriteAnswer::All;
    entry->trigger();  // All: replaced, each with a new container id
    EXPECT_EQ(dialogs->overwriteQuestions, 3);
    EXPECT_NE(container("A-0.gldf"), first);
}

// Cancel in the progress of a long GLDF export leaves the containers written so far, whole, and
// nothing else in the folder.
TEST_F(BatchCommandsTest, CancelInTheGldfExportKeepsWholeContainers)
{
    for (int i = 3; i < 12; ++i) {
        const int key = dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/spot.ies"));
        CatalogueRow row{{"ID_PROD", key}, {"PR_QVNO", QStringLiteral("A-%1").arg(i)}};
        dm->SaveRow(CatalogueTable::Product, row);
    }
    Open();
    window->Grid()->selectAll();
    dialogs->gldfFolder = dir.filePath("gldf");
    TriggerCancelledAt(window->menuBar()->findChild<QAction *>("Extra1")->menu()->findChild<QAction *>("ExportGldf1"), 4);

    const QDir folder(dialogs->gldfFolder);
    const QStringList written = folder.entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(written, QStringList({"A-0.gldf", "A-1.gldf", "A-10.gldf", "A-11.gldf"}));  // the list's order
    for (const QString &name : written) {
        std::string zip, error;
        GldfDocument document;
        EXPECT_TRUE(ReadGldfFile(folder.filePath(name).toStdString(), zip, error) && OpenGldf(zip, document, error))
            << name.toStdString() << ": " << error;
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("cancelled")) << messages[0].toStdString();
}

// The combination dialog with its distribution list answered by the test.
class TestCombinationDialog : public CombinationDialog {
public:
    using CombinationDialog::CombinationDialog;
    QList<int> keys;

protected:
    int ChooseDistribution(int) override { return keys.takeFirst(); }
};

TEST_F(BatchCommandsTest, TheCombinationIsStoredAsAProductOnlyWhenBothSourcesAreLoaded)
{
    TestCombinationDialog form(*dm, setup.polar);
    form.keys = {Column(products[0], "ID_LVKORI").toInt(), -1, Column(products[1], "ID_LVKORI").toInt()};
    QPushButton *ok = form.findChild<QPushButton *>("OKBtn");
    form.ChooseSource(CombinationDialog::Upper);
    form.ChooseSource(CombinationDialog::Lower);  // "abort" in the list
    EXPECT_FALSE(ok->isEnabled());
    form.ChooseSource(CombinationDialog::Lower);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(form.Result().Mc, 24);
    form.findChild<QLineEdit *>("ArticleEdit")->setText("COMB-1");
    form.accept();
    const int key = form.ProductKey();
    ASSERT_GT(key, products.last());
    EXPECT_EQ(Column(key, "PR_QVNO").toString(), "COMB-1");
    EXPECT_TRUE(Column(key, "PR_CMT").toString().startsWith("Kombination aus ")) << Column(key, "PR_CMT").toString().toStdString();
    PhotometricRecord stored;
    ASSERT_TRUE(dm->LoadDistribution(stored, Column(key, "ID_LVKORI").toInt()));
    EXPECT_EQ(stored.Mc, 24);
    EXPECT_EQ(stored.Ng, 37);
}

}  // namespace
}  // namespace brisel
