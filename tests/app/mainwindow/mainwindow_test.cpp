#include "app/guitest.h"

#include "app/batch/addproductsdialog.h"
#include "app/batch/batchcommands.h"
#include "app/common/picturearea.h"
#include "app/dialogs/combinationdialog.h"
#include "app/dialogs/conversiondialog.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/dialogs/graphicfilesdialog.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/dialogs/setupdialog.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/detailpanel.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/mainwindow/startsplash.h"
#include "app/valuedialogs/articlenumberdialog.h"
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productgldf.h"
#include "catalogue/settings/settingsstore.h"
#include "catalogue/engine/sqlrun.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/intensitytable.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"
#include "support/finegrid.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include <gtest/gtest.h>

namespace brisel {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    QString settingsPath = dir.filePath("config/BRSL32_2.ini");
    QString location = dir.filePath("BRSL32.MDB");
    std::unique_ptr<TestMainWindow> window;

    void SetUp() override
    {
        CreateCatalogue(location);
        dm = std::make_unique<Catalogue>(location, sink);
        setup.files.pictureFolder = dir.filePath("img");
        setup.files.sketchFolder = dir.filePath("skt");
    }
    void TearDown() override
    {
        window.reset();
        CloseMessageTable(false);
    }

    // A product from a photometric file, with the columns given.
    int Add(const QString &article, const QString &name, const CatalogueRow &more = {},
            const QString &file = "catalogue/spot.ies")
    {
        const int key = dm->CreateProductFromFile(TestData(file));
        CatalogueRow row = more;
        row.insert("ID_PROD", key);
        row.insert("PR_QVNO", article);
        row.insert("PR_NAME", name);
        dm->SaveRow(CatalogueTable::Product, row);
        return key;
    }
    // "FINE-360": 360 C planes of that many angles, an intensity table of many pages.
    int AddFineGrid(int angles)
    {
        const int key = dm->CreateProductFromFile(test::WriteFineGrid(dir, 360, angles));
        CatalogueRow row{{"ID_PROD", key}, {"PR_QVNO", "FINE-360"}};
        dm->SaveRow(CatalogueTable::Product, row);
        return key;
    }
    void Open() { window = std::make_unique<TestMainWindow>(*dm, setup, settingsPath); }
    QVariant Column(int key, const char *column) { return ReadProduct(*dm, key).value(column); }

    // The values of one list column, in the order of the grid.
    QStringList Shown(const char *column)
    {
        QStringList values;
        for (int row = 0; row < window->Model()->rowCount(); ++row)
            values << window->Model()->Value(row, column).toString();
        return values;
    }
    void Filter(const QString &text)
    {
        window->FilterEdit()->setText(text);
        window->findChild<QPushButton *>("GOBtn")->click();
    }
    void ClickTitle(const char *field)
    {
        window->SortByColumn(window->Model()->ColumnOfField(field));
    }
    void SelectRows(const QList<int> &rows)
    {
        QItemSelection selection;
        for (const int row : rows)
            selection.select(window->Model()->index(row, 0), window->Model()->index(row, 0));
        window->Grid()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

// Closes every information and error box while it lives, and keeps their texts; questions are
// left to Answer.
class MessageBoxes {
public:
    MessageBoxes()
    {
        mTimer.setInterval(5);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->findChild<QPushButton *>("Yes"))
                return;
            Texts << box->findChild<QLabel *>("Message")->text();
            box->reject();
        });
        mTimer.start();
    }
    QStringList Texts;

private:
    QTimer mTimer;
};

// Column widths stored before never cut a title: a run in another language (English "filename"
// before French "Nom du fichier") or a column dragged narrow keeps the rest of the widths.
TEST_F(MainWindowTest, NoColumnTitleIsCutByAWidthStoredBefore)
{
    Add("SP-70", "Spot");
    Open();
    QHeaderView *titles = window->Grid()->horizontalHeader();
    const int file = window->Model()->ColumnOfField(QStringLiteral("LVK_FILE"));
    const int name = window->Model()->ColumnOfField(QStringLiteral("PR_NAME"));
    titles->resizeSection(file, 12);
    titles->resizeSection(name, 400);
    window->close();
    Open();
    titles = window->Grid()->horizontalHeader();
    for (int column = 0; column < titles->count(); ++column) {
        if (!titles->isSectionHidden(column)) {
            EXPECT_GE(titles->sectionSize(column), titles->sectionSizeHint(column)) << column;
        }
    }
    EXPECT_EQ(titles->sectionSize(name), 400);
}

// A second program holds the catalogue locked: every command that reads or writes fails with
// one "database is busy" message and leaves the list as it was; once the lock is gone the list
// works on.
TEST_F(MainWindowTest, ALockedCatalogueLeavesTheListAsItWasWithOneMessage)
{
    Add("A-1", "c");
    const int middle = Add("B-2", "b");
    Add("C-3", "a");
    // On a network share the catalogue keeps its rollback journal, where a writer's lock stops
    // the readers too: the data module opened while another program reads keeps the journal.
    dm.reset();
    CatalogueConnection other(dir.filePath("BRSL32.MDB"));
    RunSql(other.db(), "PRAGMA journal_mode = DELETE");
    RunSql(other.db(), "BEGIN");
    RunSql(other.db(), "SELECT count(*) FROM tProdukt").next();
    dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink, 50);
    RunSql(other.db(), "COMMIT");
    ASSERT_EQ(ScalarSql(dm->MainDB(), "PRAGMA journal_mode").toString(), "delete");
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->MoveToKey(middle);
    window->UpdateDetail();
    QHeaderView *titles = window->Grid()->horizontalHeader();
    const auto clickTitle = [&](const char *field) {
        const int section = window->Model()->ColumnOfField(field);
        const QPoint at(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                        titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    };
    const auto unchanged = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2", "C-3"}));
        EXPECT_EQ(window->Model()->Options().sortField, "PR_QVNO");
        EXPECT_EQ(titles->sortIndicatorSection(), window->Model()->ColumnOfField("PR_QVNO"));
        EXPECT_EQ(window->CurrentKey(), middle);
        EXPECT_EQ(window->StatusText(), "B-2 - b");
        EXPECT_EQ(window->Grid()->model()->data(window->Grid()->currentIndex()).toString(), "B-2");
    };

    RunSql(other.db(), "BEGIN EXCLUSIVE");
    {
        MessageBoxes boxes;
        clickTitle("PR_NAME");
        EXPECT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts.value(0).startsWith("database is busy : ")) << boxes.Texts.value(0).toStdString();
        unchanged("sort");

        Filter("A");
        EXPECT_EQ(boxes.Texts.size(), 2);
        unchanged("filter");

        // A copy asks, takes the number, fails once and shows the list as before.
        Answer("Yes", nullptr, [] {
            WhenModal<ArticleNumberDialog>([](ArticleNumberDialog *form) { form->findChild<QPushButton *>("OKBtn")->click(); });
        });
        window->CopyProducts(ProductCopyKind::Copy);
        EXPECT_EQ(boxes.Texts.size(), 3);
        unchanged("copy");
    }
    RunSql(other.db(), "ROLLBACK");

    // The grid answers keys and clicks again, without a refresh first.
    QTest::keyClick(window->Grid(), Qt::Key_Down);
    EXPECT_EQ(window->StatusText(), "C-3 - a");
    clickTitle("PR_NAME");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"C-3", "B-2", "A-1"}));
    EXPECT_EQ(titles->sortIndicatorSection(), window->Model()->ColumnOfField("PR_NAME"));
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    EXPECT_EQ(window->windowTitle(), "Brisel  a");
}

TEST_F(MainWindowTest, InsertFilesReportsTheFilesThatFailTogetherAndImportsTheOthers)
{
    Add("A-1", "first");
    Open();
    const QString broken = dir.filePath("broken.ldt");
    WriteFile(broken, "this is no photometric file\r\n");
    const QString missing = dir.filePath("missing.ies");
    window->Files = {TestData("ldt/isym1_upper_half.ldt"), broken, missing, TestData("catalogue/obrien.ies")};
    MessageBoxes boxes;
    WhenModal<AddProductsDialog>([](AddProductsDialog *form) { form->findChild<QPushButton *>("OKBtn")->click(); });
    window->findChild<QToolBar *>("Navi")->actions()[4]->trigger();

    ASSERT_EQ(boxes.Texts.size(), 1);
    const QStringList lines = boxes.Texts[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("cannot read the luminaire file : " + broken)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("cannot read the luminaire file : " + missing)) << lines[1].toStdString();
    EXPECT_EQ(window->Model()->rowCount(), 3);
    EXPECT_EQ(Shown("LVK_FILE"), QStringList({"SPOT.IES", "ISYM1_UPPER_HALF.LDT", "OBRIEN.IES"}));
    // The list stands on the last product made.
    EXPECT_EQ(window->Model()->Value(window->Grid()->currentIndex().row(), "LVK_FILE").toString(), "OBRIEN.IES");
}

// A GLDF container in "insert files" makes a product with the container's picture, put into the
// picture folder of the setup; the same container again is asked about as any file is.
TEST_F(MainWindowTest, InsertFilesTakesAGldfContainerWithItsPictureAndAsksAboutItAgain)
{
    const QByteArray picture("\x89PNG\r\n\x1a\n bytes", 14);
    const QString exported = dir.filePath("exported");
    QDir().mkpath(exported);
    WriteFile(QDir(exported).filePath("spot.png"), picture);
    CatalogueRow image{{"IMG_NAME", "spot.png"}};
    const int imageKey = dm->SaveRow(CatalogueTable::Image, image);
    const int original = Add("SP-70", "Spot", {{"ID_IMG", imageKey}});
    GldfExport settings;
    settings.folder = exported;
    settings.pictureFolder = exported;
    ASSERT_EQ(ExportGldf(*dm, {original}, settings).changed, 1);
    const QString container = QDir(exported).filePath("SP-70.gldf");

    Open();
    QStringList asked;
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "ReimportBox" || !box->isVisible())
            return;
        asked << box->text();
        box->findChild<QPushButton *>("SkipBtn")->click();
    });
    answerer.start();
    window->Files = {container};
    window->AddProductFiles();
    EXPECT_TRUE(asked.isEmpty());
    const int added = window->CurrentKey();
    ASSERT_NE(added, original);
    EXPECT_EQ(Column(added, "PR_QVNO").toString(), "SP-70");
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT IMG_NAME FROM tImage WHERE ID_IMG = ?", {Column(added, "ID_IMG")}).toString(),
              "spot.png");
    EXPECT_EQ(FileBytes(QDir(setup.files.pictureFolder).filePath("spot.png")), picture);

    window->AddProductFiles();
    answerer.stop();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], container + "\nis already in the catalogue as SP-70");
    EXPECT_EQ(window->Model()->rowCount(), 2);
}

// "add combination" in "insert files" opens the combination dialog instead of the files; "abort"
// in either dialog adds nothing.
// A file whose bytes a product already holds is asked about: skip it, add it anyway, or replace
// the products that hold it (marked deleted, so that they can be restored).
TEST_F(MainWindowTest, InsertingAFileAgainAsksWhatToDo)
{
    Open();
    window->Files = {TestData("catalogue/spot.ies")};
    window->AddProductFiles();  // new: no question
    ASSERT_EQ(window->Model()->rowCount(), 1);
    const int first = window->Model()->KeyAt(0);
    const auto again = [&](const char *button) {
        QString text;
        WhenModal<QMessageBox>([&text, button](QMessageBox *box) {
            text = box->text();
            box->findChild<QPushButton *>(QLatin1String(button))->click();
        });
        window->AddProductFiles();
        return text;
    };
    const QString article = Column(first, "PR_QVNO").toString();
    EXPECT_TRUE(again("SkipBtn").endsWith("is already in the catalogue as " + article));
    EXPECT_EQ(window->Model()->rowCount(), 1);
    again("AddBtn");
    EXPECT_EQ(window->Model()->rowCount(), 2);
    const int second = window->Model()->KeyAt(1);
    EXPECT_TRUE(again("ReplaceBtn").endsWith(article + ", " + Column(second, "PR_QVNO").toString()));
    EXPECT_EQ(window->Model()->rowCount(), 1);
    EXPECT_EQ(Column(first, "PR_DELE").toInt(), 1);
    EXPECT_EQ(Column(second, "PR_DELE").toInt(), 1);
    EXPECT_NE(window->Model()->KeyAt(0), first);
}

TEST_F(MainWindowTest, InsertFilesOffersTheCombinationOfTwoDistributions)
{
    Add("A-1", "first");
    Open();
    window->Files = {TestData("catalogue/obrien.ies")};
    bool combinationShown = false;
    WhenModal<AddProductsDialog>([&](AddProductsDialog *form) {
        form->findChild<QRadioButton *>("Item1")->click();
        WhenModal<CombinationDialog>([&](CombinationDialog *combination) {
            combinationShown = true;
            combination->findChild<QPushButton *>("AbortBtn")->click();
        });
        form->findChild<QPushButton *>("OKBtn")->click();
    });
    window->InsertFiles();
    EXPECT_TRUE(combinationShown);
    WhenModal<AddProductsDialog>([](AddProductsDialog *form) { form->findChild<QPushButton *>("AbortBtn")->click(); });
    window->InsertFiles();
    EXPECT_EQ(window->Model()->rowCount(), 1);
}

// Cancel in the progress dialog stops before the next file; the files done stay, each whole.
TEST_F(MainWindowTest, CancellingInsertFilesKeepsTheFilesDoneSoFar)
{
    Open();
    window->show();
    window->Files = QStringList(5, TestData("catalogue/obrien.ies"));
    QTimer canceller;  // runs at every pass of the event loop the import lets through
    canceller.setInterval(0);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // The same file again: the question whether to import it once more is answered "add".
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                    return;
                }
        auto *progress = window->findChild<QProgressDialog *>("ImportProgress");
        if (progress && progress->isVisible() && progress->value() == 2)
            progress->cancel();
    });
    canceller.start();
    window->AddProductFiles();
    canceller.stop();

    EXPECT_EQ(window->Model()->rowCount(), 2);
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT COUNT(*) FROM tLVK").toInt(), 2);
    EXPECT_EQ(window->findChild<QProgressDialog *>("ImportProgress"), nullptr);
}

TEST_F(MainWindowTest, TheFilterFindsTheTextInAnyColumnShownAndCountsTheRows)
{
    Add("LN-4012", "Linear 1500 LED opal");
    Add("DL-1140", "Downlight");
    Add("SP-70", "Spot 40");
    Add("FL-90", "Flood");
    Open();
    EXPECT_EQ(window->CountText(), "");

    // Sorted by the article number, a name is found too.
    Filter("Lin");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"LN-4012"}));
    EXPECT_EQ(window->CountText(), "1 product found");
    Filter("40");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"DL-1140", "LN-4012", "SP-70"}));
    EXPECT_EQ(window->CountText(), "3 products found");

    // Sorting by the name keeps the text and the products found.
    ClickTitle("PR_NAME");
    EXPECT_EQ(window->FilterEdit()->text(), "40");
    EXPECT_EQ(Shown("PR_NAME"), QStringList({"Downlight", "Linear 1500 LED opal", "Spot 40"}));

    // A hidden column is not searched.
    window->Grid()->setColumnHidden(window->Model()->ColumnOfField("PR_NAME"), true);
    Filter("Lin");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList());
    EXPECT_EQ(window->CountText(), "0 products found");
    window->Grid()->setColumnHidden(window->Model()->ColumnOfField("PR_NAME"), false);

    QTest::keyClick(window->FilterEdit(), Qt::Key_Escape);
    EXPECT_EQ(window->FilterEdit()->text(), "");
    EXPECT_EQ(Shown("PR_NAME"), QStringList({"Downlight", "Flood", "Linear 1500 LED opal", "Spot 40"}));
    EXPECT_EQ(window->CountText(), "");

    window->FilterEdit()->setText("inea");
    QTest::keyClick(window->FilterEdit(), Qt::Key_Return);
    EXPECT_EQ(Shown("PR_NAME"), QStringList({"Linear 1500 LED opal"}));
}

// spot.ies has a 50 degree beam, obrien.ies a 128 degree one.
TEST_F(MainWindowTest, TheFiguresFieldFiltersByAnExpressionAndNamesAFaultsPosition)
{
    Add("S-1", "Spot");
    Add("D-1", "Downlight", {}, "catalogue/obrien.ies");
    Open();
    QLineEdit *figures = window->FiguresEdit();
    figures->setText("beam < 60 and downward >= 99");
    QTest::keyClick(figures, Qt::Key_Return);
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"S-1"}));
    EXPECT_EQ(window->CountText(), "1 product found");
    // The figures searched stand in columns of their own after the list's.
    const int listColumns = window->Model()->columnCount() - 2;
    ASSERT_EQ(window->Model()->FigureColumnCount(), 2);
    EXPECT_EQ(window->Model()->headerData(listColumns, Qt::Horizontal, Qt::DisplayRole).toString(), "beam");
    EXPECT_EQ(window->Model()->headerData(listColumns + 1, Qt::Horizontal, Qt::DisplayRole).toString(), "downward");
    const double beam = window->Model()->index(0, listColumns).data().toString().toDouble();
    EXPECT_GT(beam, 45);
    EXPECT_LT(beam, 60);
    EXPECT_GE(window->Model()->index(0, listColumns + 1).data().toString().toDouble(), 99);
    // ... and are shown beside the name, not behind every other column.
    const QHeaderView *titles = window->Grid()->horizontalHeader();
    const int name = titles->visualIndex(window->Model()->ColumnOfField("PR_NAME"));
    EXPECT_EQ(titles->visualIndex(listColumns), name + 1);
    EXPECT_EQ(titles->visualIndex(listColumns + 1), name + 2);

    figures->setText("beam < 60 or beam > x");
    QTest::keyClick(figures, Qt::Key_Return);
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"S-1"}));  // the list stays
    EXPECT_EQ(window->CountText(), "figures: a number expected for beam at position 21, found \"x\"");
    EXPECT_EQ(figures->cursorPosition(), 20);

    // An unknown name: the list of the figures goes to the tooltip, the line stays short.
    const int wide = window->minimumSizeHint().width();
    figures->setText("bogus > 1");
    QTest::keyClick(figures, Qt::Key_Return);
    EXPECT_EQ(window->CountText(), "figures: unknown figure \"bogus\" at position 1");
    // The message stands beside the field.
    const QList<QLabel *> labels = figures->parentWidget()->findChildren<QLabel *>();
    const auto count = std::find_if(labels.begin(), labels.end(),
                                    [&](const QLabel *label) { return label->text() == window->CountText(); });
    ASSERT_NE(count, labels.end());
    EXPECT_TRUE((*count)->toolTip().contains("the figures are lor"));
    EXPECT_LE(window->minimumSizeHint().width(), wide);

    QTest::keyClick(figures, Qt::Key_Escape);
    EXPECT_EQ(figures->text(), "");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"D-1", "S-1"}));
    EXPECT_EQ(window->Model()->FigureColumnCount(), 0);
}

TEST_F(MainWindowTest, TheFiguresFieldOffersTheNamesOfTheWordBeingTyped)
{
    Open();
    window->show();
    QLineEdit *figures = window->FiguresEdit();
    figures->setFocus();
    QTest::keyClicks(figures, "lor > 80 and UG");
    auto *completer = figures->findChild<QCompleter *>();
    ASSERT_NE(completer, nullptr);
    ASSERT_TRUE(completer->popup()->isVisible());
    EXPECT_EQ(completer->completionCount(), 2);  // ugr_c0, ugr_c90
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(figures->text(), "lor > 80 and ugr_c0");
}

TEST_F(MainWindowTest, WhateverIsTypedIntoTheFilterFiltersByThatTextAlone)
{
    Add("A-1", "100% white");
    Add("A-2", "it's 'quoted'");
    Add("A-3", "x_y");
    Add("A-4", "C:\\path");
    Add("A-5", "plain");
    Open();
    ClickTitle("PR_NAME");
    const std::pair<const char *, QStringList> cases[] = {
        {"%", {"A-1"}},
        {"_", {"A-3"}},
        {"'", {"A-2"}},
        {"'quoted'", {"A-2"}},
        {"\\", {"A-4"}},
        {"x' OR '1'='1", {}},
        {"' OR 1=1 --", {}},
        {"\"; DROP TABLE tProdukt; --", {}},
        {"%' UNION SELECT * FROM tLVK --", {}},
    };
    for (const auto &[text, articles] : cases) {
        Filter(QString::fromUtf8(text));
        EXPECT_EQ(Shown("PR_QVNO"), articles) << text;
    }
    Filter("");
    EXPECT_EQ(window->Model()->rowCount(), 5);
}

TEST_F(MainWindowTest, TitleClicksSortAndTheLampsColumnSortsByLampNameThenArticle)
{
    CatalogueRow tc{{"LAMP_NAME", "TC-D 18W"}, {"LAMP_FLUX", 1200}};
    CatalogueRow hit{{"LAMP_NAME", "HIT 70W"}, {"LAMP_FLUX", 6600}};
    const int tcKey = dm->SaveRow(CatalogueTable::Lamp, tc);
    const int hitKey = dm->SaveRow(CatalogueTable::Lamp, hit);
    Add("B-2", "b", {{"ID_LAMP", tcKey}, {"PR_LAMPNO", 1}});
    Add("A-1", "a", {{"ID_LAMP", tcKey}, {"PR_LAMPNO", 2}});
    Add("C-3", "c", {{"ID_LAMP", hitKey}, {"PR_LAMPNO", 9}});
    Open();
    QHeaderView *titles = window->Grid()->horizontalHeader();
    EXPECT_EQ(titles->sortIndicatorSection(), window->Model()->ColumnOfField("PR_QVNO"));

    // The header view draws Qt's descending order as the up arrow, the arrow of an ascending list.
    ClickTitle("BEST");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"C-3", "A-1", "B-2"}));
    EXPECT_EQ(titles->sortIndicatorSection(), window->Model()->ColumnOfField("BEST"));
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickTitle("BEST");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2", "C-3"}));  // lamp name descending, article second
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickTitle("PR_QVNO");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2", "C-3"}));
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(MainWindowTest, ACopyKeepingTheProposedNumberIsACopyFromThatNumber)
{
    const int source = Add("SP-70", "Spot");
    Open();
    QString question;
    Answer("Yes", &question, [] {
        WhenModal<ArticleNumberDialog>([](ArticleNumberDialog *form) {
            EXPECT_EQ(form->Article(), "SP-70");
            form->findChild<QPushButton *>("OKBtn")->click();
        });
    });
    window->CopyProducts(ProductCopyKind::Copy);

    EXPECT_EQ(question, "copy article  ?");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"copy from SP-70", "SP-70"}));
    const int copy = window->CurrentKey();
    EXPECT_NE(copy, source);
    EXPECT_EQ(Column(copy, "PR_QVNO").toString(), "copy from SP-70");
    EXPECT_EQ(Column(copy, "PR_VERSION").toInt(), Column(source, "PR_VERSION").toInt() + 1);
    EXPECT_NE(Column(copy, "ID_LVKORI"), Column(source, "ID_LVKORI"));

    // "abort" in the article number dialog cancels the copy.
    Answer("Yes", nullptr, [] {
        WhenModal<ArticleNumberDialog>([](ArticleNumberDialog *form) { form->findChild<QPushButton *>("AbortBtn")->click(); });
    });
    window->CopyProducts(ProductCopyKind::Copy);
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"copy from SP-70", "SP-70"}));

    // Several rows: one question, no dialog.
    SelectRows({0, 1});
    Answer("Yes", &question);
    window->CopyProducts(ProductCopyKind::Copy);
    EXPECT_EQ(question, "copy articles  ?");
    EXPECT_EQ(Shown("PR_QVNO"),
              QStringList({"copy from copy from SP-70", "copy from SP-70", "copy from SP-70", "SP-70"}));
}

TEST_F(MainWindowTest, InheritingTwiceKeepsTheFirstProductAsTheOrigin)
{
    const int first = Add("LN-1", "Linear");
    Open();
    for (const char *article : {"LN-1-A", "LN-1-B"}) {
        Answer("Yes", nullptr, [article] {
            WhenModal<ArticleNumberDialog>([article](ArticleNumberDialog *form) {
                form->findChild<QLineEdit *>("ArtEdit")->setText(article);
                form->findChild<QPushButton *>("OKBtn")->click();
            });
        });
        window->CopyProducts(ProductCopyKind::Inherit);
        EXPECT_EQ(Column(window->CurrentKey(), "PR_QVNO").toString(), article);
    }
    const int second = window->CurrentKey();
    EXPECT_EQ(Column(second, "ID_INH").toInt(), first);
    EXPECT_EQ(Column(second, "PR_INHART").toString(), "LN-1");
    EXPECT_EQ(Column(second, "ID_LVKORI"), Column(first, "ID_LVKORI"));
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"LN-1", "LN-1-A", "LN-1-B"}));

    // "No" leaves everything as it was.
    Answer("No");
    window->CopyProducts(ProductCopyKind::Inherit);
    EXPECT_EQ(window->Model()->rowCount(), 3);
}

TEST_F(MainWindowTest, DeletingTheLastRowMovesToTheRowBefore)
{
    Add("A-1", "a");
    Add("B-2", "b");
    const int last = Add("C-3", "c");
    Add("D-4", "d");
    Add("E-5", "e");
    Open();
    window->MoveToKey(Column(last, "ID_PROD").toInt());
    window->findChild<QToolBar *>("Navi")->actions()[3]->trigger();  // last
    EXPECT_EQ(window->StatusText(), "E-5 - e");

    QString question;
    Answer("Yes", &question);
    QTest::keyClick(window->Grid(), Qt::Key_Delete);
    EXPECT_EQ(question, "delete all selected items ? ");
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2", "C-3", "D-4"}));
    EXPECT_EQ(window->StatusText(), "D-4 - d");

    // Inside the list the next row takes the place.
    window->MoveToKey(last);
    Answer("Yes");
    window->DeleteEntries();
    EXPECT_EQ(window->StatusText(), "D-4 - d");

    SelectRows({0, 1});
    Answer("Yes");
    window->DeleteEntries();
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"D-4"}));
    EXPECT_EQ(Column(last, "PR_DELE").toInt(), 1);

    Answer("Cancel");
    window->DeleteEntries();
    EXPECT_EQ(window->Model()->rowCount(), 1);
}

TEST_F(MainWindowTest, ClosingWithAnUnsavedEditAsksAndCancelKeepsTheWindowOpen)
{
    const int key = Add("SP-70", "Spot");
    setup.misc.currentProduct = 4711;
    Open();
    window->show();
    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    ASSERT_NE(window->Editor(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Brisel SP-70");
    auto *name = window->Editor()->findChild<QLineEdit *>("NameEdit");
    name->selectAll();
    QTest::keyClicks(name, "Spot changed");

    QString question;
    Answer("Cancel", &question);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(question, "save changes ?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), MainWindow::EditPage);
    EXPECT_EQ(setup.misc.currentProduct, 4711);  // nothing stored

    // Leaving the page asks the same; Yes stores the edit.
    Answer("Yes");
    EXPECT_TRUE(window->ChangePage(MainWindow::DatabasePage));
    EXPECT_EQ(Column(key, "PR_NAME").toString(), "Spot changed");
    EXPECT_EQ(window->StatusText(), "SP-70 - Spot changed");

    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    window->Editor()->findChild<QLineEdit *>("NameEdit")->setText("dropped");
    QTest::keyClicks(window->Editor()->findChild<QLineEdit *>("NameEdit"), "!");
    Answer("No");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Column(key, "PR_NAME").toString(), "Spot changed");
    EXPECT_EQ(setup.misc.currentProduct, key);
    EXPECT_EQ(setup.misc.sortField, "PR_QVNO");
    EXPECT_FALSE(setup.misc.sortDescending);
}

// "save" (the edit page's button, Ctrl+S) stores the edit and stays on the page; it is offered on
// the edit page only.
TEST_F(MainWindowTest, SaveStoresTheEditAndStaysOnThePage)
{
    const int key = Add("SP-70", "Spot");
    Open();
    window->show();
    QAction *save = window->menuBar()->findChild<QAction *>("Save1");
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_FALSE(save->isEnabled());
    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    EXPECT_TRUE(save->isEnabled());
    auto *name = window->Editor()->findChild<QLineEdit *>("NameEdit");
    name->selectAll();
    QTest::keyClicks(name, "Spot saved");
    window->findChild<QPushButton *>("SaveBtn")->click();
    EXPECT_EQ(Column(key, "PR_NAME").toString(), "Spot saved");
    EXPECT_EQ(window->CurrentPage(), MainWindow::EditPage);
    EXPECT_FALSE(window->Editor()->IsModified());
    EXPECT_EQ(window->StatusText(), "saved: SP-70");

    QTest::keyClicks(name, " again");
    save->trigger();
    EXPECT_EQ(Column(key, "PR_NAME").toString(), "Spot saved again");
    EXPECT_TRUE(window->ChangePage(MainWindow::DatabasePage));  // nothing left to ask about
    EXPECT_FALSE(save->isEnabled());
}

// "show deleted" lists the deleted products instead of the others under a banner that says so;
// "restore" brings the chosen ones back and with them the list of the products. Meanwhile the
// commands on products of the list are not offered.
TEST_F(MainWindowTest, DeletedProductsAreShownUnderABannerAndRestored)
{
    Add("A-1", "kept");
    const int gone = Add("B-2", "deleted");
    DeleteProduct(*dm, gone);
    Open();
    window->show();
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1"}));
    QAction *showDeleted = window->menuBar()->findChild<QAction *>("ShowDeleted1");
    QAction *restore = window->menuBar()->findChild<QAction *>("Restore1");
    const auto banner = [&]() -> QString {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->isVisible() && label->text().startsWith("deleted products are shown"))
                return label->text();
        return {};
    };
    EXPECT_FALSE(restore->isEnabled());
    EXPECT_EQ(banner(), "");
    showDeleted->trigger();
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"B-2"}));
    EXPECT_EQ(banner(), "deleted products are shown: \"restore\" brings the selected ones back");
    EXPECT_TRUE(restore->isEnabled());
    EXPECT_FALSE(window->menuBar()->findChild<QAction *>("Print1")->isEnabled());
    EXPECT_FALSE(window->findChild<QToolButton *>("EditBtn")->isEnabled());
    window->DeleteEntries();  // no question, nothing happens
    restore->trigger();
    EXPECT_EQ(Column(gone, "PR_DELE").toInt(), 0);
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2"}));
    EXPECT_EQ(window->CurrentKey(), gone);
    EXPECT_EQ(window->StatusText(), "products restored: 1");
    EXPECT_EQ(banner(), "");
    EXPECT_FALSE(showDeleted->isChecked());
    EXPECT_FALSE(restore->isEnabled());
    EXPECT_TRUE(window->menuBar()->findChild<QAction *>("Print1")->isEnabled());
}

// The print preview shows the data sheets of the selection, every page.
TEST_F(MainWindowTest, ThePrintPreviewShowsEveryPageOfTheSelection)
{
    setup.dataSheetChoice = DiagramChoice{};
    setup.dataSheetChoice.POLAR = true;
    Add("A-1", "a");
    Add("A-2", "b");
    Add("A-3", "c");
    Open();
    window->show();
    SelectRows({0, 2});
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        QTest::qWait(50);
        pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
        orientation = preview->printer()->pageLayout().orientation();
        preview->reject();
    });
    QAction *command = window->menuBar()->findChild<QAction *>("PrintPreview1");
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    command->trigger();
    EXPECT_EQ(pages, 2);  // one polar page for each of the two products
    EXPECT_EQ(orientation, QPageLayout::Landscape);  // the sheets' own, not cut to a portrait page
}

// Before an intensity table of more pages than the limit the preview asks: No leaves the table
// out of that product's sheet, Cancel shows no sheet.
TEST_F(MainWindowTest, ThePreviewAsksBeforeALongIntensityTable)
{
    setup.dataSheetChoice = DiagramChoice{};
    setup.dataSheetChoice.POLAR = true;
    setup.dataSheetChoice.LVTable = true;
    AddFineGrid(181);
    Open();
    window->show();
    SelectRows({0});
    // Cancel first: Qt's preview shows the pages of an earlier painting when nothing is painted.
    for (const char *answer : {"Cancel", "No"}) {
        SCOPED_TRACE(answer);
        int pages = -1;
        QString question;
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
            QTest::qWait(50);
            pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
            preview->reject();
        });
        Answer(answer, &question);
        window->menuBar()->findChild<QAction *>("PrintPreview1")->trigger();
        const QRegularExpressionMatch asked =
            QRegularExpression("^The intensity table of FINE-360 has (\\d+) pages\\. Print them all\\?$")
                .match(question);
        ASSERT_TRUE(asked.hasMatch()) << question.toStdString();
        EXPECT_GT(asked.captured(1).toInt(), kTablePageLimit);
        EXPECT_EQ(pages, std::string(answer) == "No" ? 1 : 0);
    }
}

// Before graphic files of an intensity table of more pages than the limit the command asks: No
// leaves that product's table out and writes its other files, Yes writes a file per page, as
// many as the question named; the table tab's own file asks the same.
TEST_F(MainWindowTest, GraphicFilesAskBeforeALongIntensityTable)
{
    setup.files.graphicFolder = dir.filePath("out");
    setup.graphicFileChoice = DiagramChoice{};
    setup.graphicFileChoice.POLAR = true;
    setup.graphicFileChoice.LVTable = true;
    const int key = AddFineGrid(361);
    Open();
    window->UpdateDetail();
    SelectRows({0});
    const QDir out(setup.files.graphicFolder);
    const auto tables = [&] { return out.entryList({"*_TABLE*"}, QDir::Files); };
    const auto writeAll = [&](const char *answer) {
        for (const QString &file : out.entryList(QDir::Files))
            QFile::remove(out.filePath(file));
        WhenModal<GraphicFilesDialog>([](GraphicFilesDialog *form) { form->findChild<QPushButton *>("OKBtn")->click(); });
        QString question, done;
        // The run ends with the count of files written.
        Answer(answer, &question, [&done] { Answer("OK", &done); });
        window->findChild<QToolButton *>("WMFBtn")->click();
        EXPECT_TRUE(done.startsWith("graphic files written: ")) << done.toStdString();
        const QRegularExpressionMatch asked =
            QRegularExpression("^The intensity table of FINE-360 takes (\\d+) graphic files\\. Write them all\\?$").match(question);
        EXPECT_TRUE(asked.hasMatch()) << question.toStdString();
        return asked.captured(1).toInt();
    };
    writeAll("No");
    EXPECT_EQ(tables(), QStringList());
    EXPECT_TRUE(out.exists("FINE-360_POLAR.WMF"));
    const int pages = writeAll("Yes");
    EXPECT_GT(pages, kTablePageLimit);
    EXPECT_EQ(tables().size(), pages);

    window->MoveToKey(key);
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    window->Diagrams()->Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::IntensityTable));
    for (const QString &file : out.entryList(QDir::Files))
        QFile::remove(out.filePath(file));
    QString question;
    Answer("No", &question);
    window->findChild<QToolButton *>("WMFBtn")->click();
    EXPECT_TRUE(question.startsWith("The intensity table of FINE-360 takes")) << question.toStdString();
    EXPECT_EQ(out.entryList(QDir::Files), QStringList());
}

// A user's documents folder for the file dialogs, under a home of the test's own.
class DocumentsHome {
public:
    explicit DocumentsHome(const QString &home) : mSaved(qgetenv("HOME"))
    {
        QDir().mkpath(home + "/Documents");
        qputenv("HOME", QFile::encodeName(home));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~DocumentsHome() { qputenv("HOME", mSaved); }

private:
    QByteArray mSaved;
};

// "one PDF per product" in the print dialog writes a PDF for each selected product into the
// folder chosen, named by luminaire number as the command line's datasheet -o FOLDER names them;
// the folder dialog starts in the documents folder, as does the PDF file of the print dialog.
TEST_F(MainWindowTest, OnePdfPerProductGoesIntoTheChosenFolder)
{
    const DocumentsHome home(dir.filePath("home"));
    setup.dataSheetChoice = DiagramChoice{};
    setup.dataSheetChoice.POLAR = true;
    Add("A/1", "a");
    Add("B-2", "b");
    Open();
    window->show();
    SelectRows({0, 1});
    const QString folder = dir.filePath("sheets");
    QDir().mkpath(folder);
    QString startedIn, report;
    WhenModal<PrintSettingsDialog>([&](PrintSettingsDialog *settings) {
        WhenModal<QFileDialog>([&](QFileDialog *chooser) {
            startedIn = chooser->directory().absolutePath();
            Answer("OK", &report);
            // Typed into the name field: selectFile leaves the field as it is while it has the
            // focus, and the dialog then takes the folder it shows.
            auto *name = chooser->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_TRUE(name);
            name->setText(folder);
            QMetaObject::invokeMethod(chooser, "accept");
        });
        settings->findChild<QCheckBox *>("OnePdfCheck")->setChecked(true);
        settings->accept();
    });
    window->menuBar()->findChild<QAction *>("Print1")->trigger();
    EXPECT_EQ(startedIn, dir.filePath("home/Documents"));
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name), QStringList({"A1.pdf", "B-2.pdf"}));
    EXPECT_TRUE(FileBytes(QDir(folder).filePath("B-2.pdf")).startsWith("%PDF"));
    EXPECT_EQ(report, "PDF files written: 2, " + QDir::toNativeSeparators(folder));

    QString pdfFile;
    WhenModal<PrintSettingsDialog>([&](PrintSettingsDialog *settings) {
        WhenModal<QPrintDialog>([&](QPrintDialog *print) {
            pdfFile = print->printer()->outputFileName();
            print->reject();
        });
        settings->accept();
    });
    window->menuBar()->findChild<QAction *>("Print1")->trigger();
    EXPECT_EQ(QFileInfo(pdfFile).absolutePath(), dir.filePath("home/Documents"));
}

// After printing, the list is read anew at the product that was current: a product another user
// added meanwhile shows.
TEST_F(MainWindowTest, AfterPrintingTheListIsReopenedAtTheCurrentProduct)
{
    Add("A-1", "a");
    const int current = Add("A-2", "b");
    Open();
    window->MoveToKey(current);
    Add("A-3", "added meanwhile");
    ASSERT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "A-2"}));
    setup.dataSheetChoice = DiagramChoice{};  // no page chosen: no print dialog follows
    WhenModal<PrintSettingsDialog>([](PrintSettingsDialog *settings) { settings->accept(); });
    window->menuBar()->findChild<QAction *>("Print1")->trigger();
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "A-2", "A-3"}));
    EXPECT_EQ(window->CurrentKey(), current);
}

// The start picture shows the step under way in the message language, until the main window is up.
TEST_F(MainWindowTest, TheStartPictureShowsItsStepUntilTheWindowIsUp)
{
    const struct {
        const char *messages;
        QString opening, upgrading;
    } cases[] = {
        {"KVRLANG.BME", QString::fromUtf8("opening the catalogue…"), QString::fromUtf8("upgrading the catalogue…")},
        {"KVRLANG.BMG", QString::fromUtf8("Katalog wird geöffnet…"), QString::fromUtf8("Katalog wird aktualisiert…")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.messages);
        ASSERT_NO_FATAL_FAILURE(languages.OpenShippedMessages(QLatin1String(c.messages), sink));
        StartSplash splash;
        EXPECT_TRUE(splash.isVisible());
        EXPECT_EQ(splash.Step(), c.opening);
        splash.Upgrading();
        EXPECT_EQ(splash.Step(), c.upgrading);
        Open();
        window->show();
        splash.finish(window.get());
        EXPECT_FALSE(splash.isVisible());
        window.reset();
        CloseMessageTable(false);
    }
}

// Every tool-bar button has an icon and a tip, every menu entry a mnemonic of its own in English
// and German, and "keys" of "info" lists the shortcuts.
TEST_F(MainWindowTest, KeysTipsAndIconsOfTheWindow)
{
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        setup.misc.language = language;
        Languages().Program = Languages().Translation = language;
        if (language == 0)
            QFile::copy(QStringLiteral(BRISEL_TEST_DATA "/../../resources/KVRLANG.BRG"), languages.Path("KVRLANG.BRG"));
        Open();
        QWidget *bar = window->findChild<QToolButton *>("PrintBtn")->parentWidget();
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        }
        const auto marked = [](const QList<QAction *> &entries) {
            QStringList unmarked;
            QSet<QChar> taken;
            for (QAction *entry : entries) {
                if (entry->isSeparator())
                    continue;
                const qsizetype at = entry->text().indexOf('&');
                if (at < 0 || at + 1 >= entry->text().size() || taken.contains(entry->text()[at + 1].toLower()))
                    unmarked << entry->text();
                else
                    taken.insert(entry->text()[at + 1].toLower());
            }
            return unmarked;
        };
        EXPECT_EQ(marked(window->menuBar()->actions()), QStringList());
        for (QAction *menu : window->menuBar()->actions()) {
            if (menu->menu()) {
                EXPECT_EQ(marked(menu->menu()->actions()), QStringList());
            }
        }
        EXPECT_EQ(marked(window->Batch()->ChangeMenu()->actions()), QStringList());
        QString keys;
        Answer("OK", &keys);
        window->menuBar()->findChild<QAction *>("Keys1")->trigger();
        for (const QKeySequence &key : {QKeySequence(QKeySequence::Save), QKeySequence(QKeySequence::Print),
                                       QKeySequence(QKeySequence::Find), QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6),
                                       QKeySequence(Qt::Key_Delete)})
            EXPECT_TRUE(keys.contains(key.toString(QKeySequence::NativeText) + '\t')) << keys.toStdString();
        window.reset();
    }
}

// The same window on a catalogue server.
class ServerMainWindowTest : public MainWindowTest, public ::testing::WithParamInterface<SqlEngine> {
protected:
    ServerMainWindowTest() { location = test::TestCluster::Instance().NewLocation(); }
};

// The server stops while an edit is open: saving says so once, the edit stays on its page
// unchanged, and once the server is back the same edit saves.
TEST_P(ServerMainWindowTest, AServerGoneMidEditKeepsTheEditUntilItCanBeSaved)
{
    const int key = Add("SP-70", "Spot");
    Open();
    window->show();
    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    auto *name = window->Editor()->findChild<QLineEdit *>("NameEdit");
    name->selectAll();
    QTest::keyClicks(name, "Spot on the server");

    test::TestCluster::Instance().Stop();
    {
        MessageBoxes boxes;
        Answer("Yes");
        EXPECT_FALSE(window->ChangePage(MainWindow::DatabasePage));
        ASSERT_EQ(boxes.Texts.size(), 1) << boxes.Texts.join('|').toStdString();
        EXPECT_TRUE(boxes.Texts[0].startsWith(dm->FileName() + ": the catalogue server cannot be reached"))
            << boxes.Texts[0].toStdString();
    }
    EXPECT_EQ(window->CurrentPage(), MainWindow::EditPage);
    ASSERT_EQ(window->Editor()->findChild<QLineEdit *>("NameEdit"), name);
    EXPECT_EQ(name->text(), "Spot on the server");
    EXPECT_TRUE(window->Editor()->IsModified());

    test::TestCluster::Instance().Start();
    Answer("Yes");
    EXPECT_TRUE(window->ChangePage(MainWindow::DatabasePage));
    EXPECT_EQ(Column(key, "PR_NAME").toString(), "Spot on the server");
    EXPECT_EQ(window->StatusText(), "SP-70 - Spot on the server");
}

INSTANTIATE_TEST_SUITE_P(Server, ServerMainWindowTest, ::testing::Values(SqlEngine::Postgres), test::EngineName);

TEST_F(MainWindowTest, TheDetailPanelLoadsAfterTheTimerAndAProductWithoutDistributionClearsIt)
{
    const int spot = Add("A-1", "Spot", {{"PR_SYSPOWER", 0}});
    const int none = Add("B-2", "nothing stored", {{"ID_LVKORI", 0}, {"ID_LVK", 0}});
    Open();
    window->MoveToKey(spot);
    // The panel fills when the detail timer fires, not at once.
    EXPECT_FALSE(window->Panel()->ShowsCurve());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Panel()->ShowsCurve(); }));
    EXPECT_TRUE(window->Panel()->FiguresText().startsWith("LOR : ")) << window->Panel()->FiguresText().toStdString();
    EXPECT_EQ(window->Panel()->EfficacyText(), "LEF : 0  class  G");
    EXPECT_TRUE(window->Record().Valid);

    window->MoveToKey(none);
    EXPECT_TRUE(window->Panel()->ShowsCurve());  // not before the timer
    window->UpdateDetail();
    EXPECT_FALSE(window->Panel()->ShowsCurve());
    EXPECT_EQ(window->Panel()->FiguresText(), "");
    EXPECT_EQ(window->Panel()->EfficacyText(), "");
    EXPECT_FALSE(window->Record().Valid);
    EXPECT_FALSE(window->findChild<QToolButton *>("WMFBtn")->isEnabled());
}

TEST_F(MainWindowTest, PicturesAreLookedUpByTheLastPartOfTheirStoredName)
{
    CatalogueRow picture{{"IMG_NAME", "..\\..\\secret\\LUM1.PNG"}};
    CatalogueRow sketch{{"SKT_NAME", "C:/SKETCHES/LUM1.WMF"}};
    const int key = Add("A-1", "Spot", {{"ID_IMG", dm->SaveRow(CatalogueTable::Image, picture)},
                                        {"ID_SKT", dm->SaveRow(CatalogueTable::Sketch, sketch)}});
    Open();
    window->MoveToKey(key);
    window->UpdateDetail();
    EXPECT_EQ(window->Panel()->Picture()->File(), QDir(setup.files.pictureFolder).filePath("LUM1.PNG"));
    EXPECT_EQ(window->Panel()->Sketch()->File(), QDir(setup.files.sketchFolder).filePath("LUM1.WMF"));
}

TEST_F(MainWindowTest, TheDiagramPageShowsTheChangedDistributionOrElseTheMeasuredOne)
{
    const int key = Add("A-1", "<b>Spot</b>");
    Open();
    window->MoveToKey(key);
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    EXPECT_TRUE(window->Record().Valid);
    EXPECT_EQ(window->Record().CatalogueId, Column(key, "ID_LVKORI").toInt());
    EXPECT_EQ(window->Record().LuminaireName.Str(), "<b>Spot</b>");
    EXPECT_EQ(window->windowTitle(), "Brisel  <b>Spot</b>");
    QTabBar *tabs = window->Diagrams()->Tabs();
    EXPECT_EQ(tabs->count(), 15);
    EXPECT_EQ(tabs->tabText(DiagramTabOf(DiagramKind::PlanningAidLuminance)), "planning aid L");
    EXPECT_TRUE(tabs->isTabEnabled(DiagramTabOf(DiagramKind::Cone)));  // the spot is rotationally symmetric
    // Every tab draws its diagram: none is a placeholder. The tabs keep their order and the keys
    // of their captions in the form-text files.
    const QList<int> keys{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 14, 15};
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        window->Diagrams()->grab();
        EXPECT_NE(DiagramKindRowOf(*DiagramKindOfTab(tab)).draw, nullptr) << tab;
        EXPECT_FALSE(tabs->tabText(tab).contains("semicyl")) << tab;
        EXPECT_EQ(tabs->tabData(tab).toInt(), keys.value(tab)) << tab;
    }

    const int changed = dm->ImportDistributionFile(TestData("ldt/isym3_dc15.ldt"));
    CatalogueRow row{{"ID_PROD", key}, {"ID_LVK", changed}};
    dm->SaveRow(CatalogueTable::Product, row);
    ASSERT_TRUE(window->ChangePage(MainWindow::DatabasePage));
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    EXPECT_EQ(window->Record().CatalogueId, changed);
    EXPECT_FALSE(tabs->isTabEnabled(DiagramTabOf(DiagramKind::Cone)));
}

TEST_F(MainWindowTest, TheWmfCommandWritesTheChosenFilesOfTheSelectionOrTheDiagramShown)
{
    setup.files.graphicFolder = dir.filePath("out");
    setup.graphicFileChoice.POLAR = true;
    setup.graphicFileChoice.ISO1 = true;  // not drawn yet: named once, passed over
    Add("SP-70", "Spot");
    Add("LN-1", "Linear", {}, "ldt/isym3_dc15.ldt");
    Add("XX-0", "nothing stored", {{"ID_LVKORI", 0}});
    Open();
    window->UpdateDetail();  // a product with a distribution is shown: the command is enabled
    SelectRows({0, 1, 2});
    WhenModal<GraphicFilesDialog>([](GraphicFilesDialog *form) { form->findChild<QPushButton *>("OKBtn")->click(); });
    {
        MessageBoxes boxes;
        window->findChild<QToolButton *>("WMFBtn")->click();
        // Until the isolux diagram has its routine.
        if (!DiagramKindRowOf(DiagramKind::Isolux).draw) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts.isEmpty(); }));
            EXPECT_EQ(boxes.Texts.first(), "not written, the program cannot draw them yet : isolux diagram");
        }
        // The run ends naming the count and the folder: two polar and two isolux diagrams.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts.isEmpty(); }));
        EXPECT_EQ(boxes.Texts.last(), "graphic files written: 4, " + QDir::toNativeSeparators(setup.files.graphicFolder));
    }
    const QDir out(setup.files.graphicFolder);
    EXPECT_EQ(out.entryList({"*_POLAR.WMF"}, QDir::Files), QStringList({"LN-1_POLAR.WMF", "SP-70_POLAR.WMF"}));
    EXPECT_TRUE(out.exists("LVKPOL"));

    window->MoveToKey(window->Model()->KeyAt(1));
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    window->Diagrams()->Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::Cartesian));
    window->findChild<QToolButton *>("WMFBtn")->click();
    EXPECT_EQ(window->StatusText(), out.filePath("SP-70_CART.WMF"));
    EXPECT_TRUE(out.exists("SP-70_CART.WMF"));

    // Every tab writes its file, or says why not.
    QTabBar *tabs = window->Diagrams()->Tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabEnabled(tab))
            continue;
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        for (const QString &file : out.entryList(QDir::Files))
            QFile::remove(out.filePath(file));
        MessageBoxes boxes;
        window->findChild<QToolButton *>("WMFBtn")->click();
        const QStringList written = out.entryList(QDir::Files);
        EXPECT_NE(written.isEmpty(), boxes.Texts.isEmpty()) << boxes.Texts.join(" | ").toStdString();
    }
}

// The graphic file command's messages come in the program language: German here.
TEST_F(MainWindowTest, TheWmfCommandSaysWhyInTheProgramLanguage)
{
    QFile::copy(QStringLiteral(BRISEL_TEST_DATA "/../../resources/KVRLANG.BMG"), languages.Path("KVRLANG.BMG"));
    OpenMessageTable(languages.Path("KVRLANG.BMG"), sink);
    SetDiagramMessageLookup(GetMessage);
    setup.files.graphicFolder = dir.filePath("out");
    Add("", "without article number");
    Open();
    window->MoveToKey(window->Model()->KeyAt(0));
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    window->Diagrams()->Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::Polar));
    MessageBoxes boxes;
    window->findChild<QToolButton *>("WMFBtn")->click();
    SetDiagramMessageLookup({});
    EXPECT_EQ(boxes.Texts, QStringList({QString::fromUtf8("aus der Leuchtennummer lässt sich kein Name für die Grafikdatei bilden \"\"")}));
}

// The lamp editor shows ten rows of its list at least, and keeps its size and its columns from
// one opening to the next.
TEST_F(MainWindowTest, TheLampEditorKeepsItsPlace)
{
    Open();
    QAction *editLamps = window->menuBar()->findChild<QAction *>("EditLamps1");
    QSize opened;
    int column = 0, listHeight = 0, rowHeight = 0;
    const auto open = [&](std::function<void(QDialog *, QTableWidget *)> act) {
        WhenModal<QDialog>([&, act](QDialog *dialog) {
            auto *list = dialog->findChild<QTableWidget *>();
            opened = dialog->size();
            column = list->columnWidth(1);
            listHeight = list->height();
            rowHeight = list->verticalHeader()->defaultSectionSize();
            act(dialog, list);
            dialog->reject();
        });
        editLamps->trigger();
    };
    open([](QDialog *dialog, QTableWidget *list) {
        dialog->resize(dialog->size() + QSize(120, 90));
        list->setColumnWidth(1, 177);
    });
    const QSize changed = opened + QSize(120, 90);
    EXPECT_GE(listHeight, 10 * rowHeight);
    open([](QDialog *, QTableWidget *) {});
    EXPECT_EQ(opened, changed);
    EXPECT_EQ(column, 177);
}

// Printing, the conversion and the TM5 table are offered once a product is current.
TEST_F(MainWindowTest, TheProductCommandsWaitForAProduct)
{
    const auto offered = [this] {
        QList<bool> enabled{window->findChild<QToolButton *>("PrintBtn")->isEnabled()};
        for (const char *command : {"Print1", "Conversion1", "WriteTm51"})
            enabled << window->menuBar()->findChild<QAction *>(QLatin1String(command))->isEnabled();
        return enabled;
    };
    Open();
    EXPECT_EQ(offered(), QList<bool>({false, false, false, false}));
    window->Files = {TestData("catalogue/spot.ies")};
    window->AddProductFiles();
    EXPECT_EQ(offered(), QList<bool>({true, true, true, true}));
}

// "write TM5 table" writes the table of the current product into the file the user names and
// says so in the status line; a click on the tool bar writes nothing.
TEST_F(MainWindowTest, TheTm5TableIsWrittenByANamedCommand)
{
    setup.files.graphicFolder = dir.filePath("out");
    Add("A-1", "a");
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget *bar = window->findChild<QToolButton *>("PrintBtn")->parentWidget();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_FALSE(QDir(setup.files.graphicFolder).exists("TM5.TXT"));
    EXPECT_FALSE(QFile::exists("TM5.TXT"));

    window->Tm5File = dir.filePath("A-1 table.txt");
    window->menuBar()->findChild<QAction *>("WriteTm51")->trigger();
    EXPECT_EQ(window->StatusText(), "TM5 table written: " + window->Tm5File);
    const QStringList lines = QString::fromLatin1(FileBytes(window->Tm5File)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    for (const QString &line : lines) {
        const QStringList values = line.split('\t');
        ASSERT_EQ(values.size(), 10) << line.toStdString();  // 9 values, each followed by a tab
        for (int i = 0; i < 9; ++i) {
            bool number = false;
            values[i].toInt(&number);
            EXPECT_TRUE(number) << line.toStdString();
        }
    }
}

// "EPS" on the list writes the EPS polar diagram of every selected product with a distribution.
TEST_F(MainWindowTest, TheEpsCommandWritesThePolarDiagramOfEachSelectedProduct)
{
    setup.files.graphicFolder = dir.filePath("out");
    Add("SP-70", "Spot");
    Add("LN-1", "Linear", {}, "ldt/isym3_dc15.ldt");
    Add("XX-0", "nothing stored", {{"ID_LVKORI", 0}});
    Open();
    auto *eps = window->findChild<QToolButton *>("EPSBtn");
    window->show();
    EXPECT_TRUE(eps->isVisible());
    SelectRows({0, 1, 2});
    eps->click();
    const QDir out(QDir(setup.files.graphicFolder).filePath("LVKPOL"));
    EXPECT_EQ(out.entryList(QDir::Files), QStringList({"LN-1_POLAR.EPS", "SP-70_POLAR.EPS"}));
    QFile file(out.filePath("SP-70_POLAR.EPS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%!PS-Adobe"));
    EXPECT_TRUE(window->StatusText().startsWith("2 EPS"));
    ASSERT_TRUE(window->ChangePage(MainWindow::EditPage));
    EXPECT_FALSE(eps->isVisible());
}

// The settings button belongs to the diagrams with settings and opens the page of the one shown;
// after OK the settings are in the store.
TEST_F(MainWindowTest, TheSettingsButtonEditsTheSettingsOfTheDiagramShown)
{
    Add("SP-70", "Spot");
    Open();
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    auto *button = window->findChild<QToolButton *>("SetBtn");
    window->Diagrams()->Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::Soellner));
    EXPECT_TRUE(button->isHidden());
    window->Diagrams()->Tabs()->setCurrentIndex(DiagramTabOf(DiagramKind::Isolux));
    ASSERT_FALSE(button->isHidden());
    DiagramSettingsPage opened = DiagramSettingsPage::None;
    WhenModal<DiagramSettingsDialog>([&](DiagramSettingsDialog *dialog) {
        opened = dialog->Page();
        dialog->findChild<QPushButton *>("OKBtn")->click();
    });
    button->click();
    EXPECT_EQ(opened, DiagramSettingsPage::Isolux);
    EXPECT_TRUE(QFile::exists(settingsPath));
}

TEST_F(MainWindowTest, ThePlaceInTheListIsRestoredAndStored)
{
    Add("A-1", "c");
    const int middle = Add("B-2", "b");
    Add("C-3", "a");
    setup.misc.sortField = "pr_name";
    setup.misc.sortDescending = true;
    setup.misc.currentProduct = middle;
    Open();
    EXPECT_EQ(Shown("PR_QVNO"), QStringList({"A-1", "B-2", "C-3"}));
    EXPECT_EQ(window->CurrentKey(), middle);
    ClickTitle("PR_NAME");
    window->MoveToKey(middle + 1);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(setup.misc.sortField, "PR_NAME");
    EXPECT_FALSE(setup.misc.sortDescending);
    EXPECT_EQ(setup.misc.currentProduct, middle + 1);

    // A stored field that no grid column shows sorts by the article number.
    setup.misc.sortField = "ID_PROD; DROP TABLE tProdukt";
    Open();
    EXPECT_EQ(window->Model()->Options().sortField, "PR_QVNO");
}

TEST_F(MainWindowTest, ColumnWidthsAndOrderAndTheWindowsSizePersist)
{
    Add("A-1", "a");
    Open();
    QHeaderView *titles = window->Grid()->horizontalHeader();
    titles->resizeSection(1, 234);
    titles->moveSection(2, 0);
    window->resize(1111, 777);
    EXPECT_TRUE(window->close());
    Open();
    titles = window->Grid()->horizontalHeader();
    EXPECT_EQ(titles->sectionSize(1), 234);
    EXPECT_EQ(titles->visualIndex(2), 0);
    EXPECT_TRUE(titles->isSectionHidden(ProductListModel::GroupColumn));
    EXPECT_EQ(window->size(), QSize(1111, 777));
}

TEST_F(MainWindowTest, IncompleteRowsAreColouredWhenAsked)
{
    Add("A-1", "no lamp, group, picture or sketch");
    Open();
    const QModelIndex cell = window->Model()->index(0, 0);
    EXPECT_FALSE(window->Model()->data(cell, Qt::BackgroundRole).isValid());
    window->Model()->SetMarkIncomplete(true);
    EXPECT_EQ(window->Model()->data(cell, Qt::BackgroundRole).value<QBrush>().color(),
              QColor::fromRgba(ProductListModel::IncompleteColour));
    EXPECT_FALSE(window->Model()->IsComplete(0));
}

// A command that is enabled opens its window, reports in the status line, moves the focus or
// closes the program; the others are disabled.
TEST_F(MainWindowTest, EveryEnabledMenuCommandDoesSomething)
{
    Add("A-1", "a");
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->UpdateDetail();  // a product with a distribution is current
    window->Files = {dir.filePath("missing.ldt")};  // "open photometric file…" shows why it cannot
    QList<QAction *> commands;
    for (QAction *entry : window->menuBar()->actions())
        commands << (entry->menu() ? entry->menu()->actions() : QList<QAction *>{entry});
    // "quit" last: it closes the window.
    std::stable_partition(commands.begin(), commands.end(),
                          [](QAction *command) { return command->objectName() != "Quit1"; });
    QStringList silent;
    QStringList enabled;
    for (QAction *command : commands) {
        // "show deleted" changes the list the later commands see: tested on its own.
        if (command->isSeparator() || !command->isEnabled() || command->menu() || command->isCheckable())
            continue;
        enabled << command->objectName();
        const QString status = window->StatusText();
        window->Grid()->setFocus();
        QWidget *focus = window->focusWidget();
        bool opened = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        closer.start();
        command->trigger();
        closer.stop();
        // A maintenance command that needs no answer reports in the status line.
        if (!opened && window->isVisible() && window->StatusText() == status && window->focusWidget() == focus)
            silent << command->objectName();
    }
    EXPECT_EQ(silent, QStringList());
    EXPECT_TRUE(enabled.contains("Conversion1"));
    EXPECT_TRUE(enabled.contains("Setup1"));
}

TEST_F(MainWindowTest, GroupAndBallastShowTheProgramLanguagesColumn)
{
    CatalogueRow ballast{{"VG_NAME07", "VG de"}, {"VG_NAME09", "VG en"}, {"VG_NAME12", "VG fr"}, {"VG_NAME16", "VG it"}};
    CatalogueRow group{{"GRP_NAME07", "G de"}, {"GRP_NAME09", "G en"}, {"GRP_NAME12", "G fr"}, {"GRP_NAME16", "G it"}};
    Add("A-1", "a", {{"ID_VG", dm->SaveRow(CatalogueTable::Ballast, ballast)},
                     {"ID_GRP", dm->SaveRow(CatalogueTable::Group, group)}});
    // German, English, French, Dutch (the Italian columns), Spanish (the English ones).
    const char *shown[][2] = {{"VG de", "G de"}, {"VG en", "G en"}, {"VG fr", "G fr"}, {"VG it", "G it"}, {"VG en", "G en"}};
    for (int language = 0; language < 5; ++language) {
        setup.misc.language = language;
        Open();
        const auto cell = [this](int column) {
            return window->Model()->data(window->Model()->index(0, column), Qt::DisplayRole).toString();
        };
        SCOPED_TRACE(language);
        EXPECT_EQ(cell(14), shown[language][0]);  // "Ballast"
        EXPECT_EQ(cell(ProductListModel::GroupColumn), shown[language][1]);
    }
}

// The catalogue the build puts next to the program, made by its own script: the demo products
// have lamp types, so the list and the panel show real values.
TEST_F(MainWindowTest, TheDemoCatalogueShowsTheLampsOfItsProducts)
{
    const QDir demo(QStringLiteral(BRISEL_TEST_DATA "/../../resources/demo"));
    QStringList files;
    for (const QString &name : demo.entryList({"*.LDT", "*.IES"}, QDir::Files, QDir::Name))
        files << demo.filePath(name);
    const QString path = dir.filePath("demo/BRSL32.MDB");
    QDir(dir.path()).mkpath("demo");
    QProcess cmake;
    cmake.start("cmake", {"-DCLI=" BRISEL_BIN_DIR "/brisel-cli", "-DDB=" + path, "-DFILES=" + files.join(';'), "-P",
                          demo.filePath("make_catalogue.cmake")});
    ASSERT_TRUE(cmake.waitForFinished(60000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();

    dm = std::make_unique<Catalogue>(path, sink);
    Open();
    ASSERT_EQ(window->Model()->rowCount(), 4);
    QStringList missing;
    for (int row = 0; row < 4; ++row) {
        window->MoveToKey(window->Model()->KeyAt(row));
        window->UpdateDetail();
        const QString article = window->Model()->Value(row, "PR_QVNO").toString();
        const QString lamps = window->Model()->Value(row, "BEST").toString();
        // "1 x      lm" is a product without a lamp type.
        if (lamps.contains("      ") || window->Panel()->EfficacyText().startsWith("LEF : 0 "))
            missing << article + ": " + lamps + " / " + window->Panel()->EfficacyText();
    }
    EXPECT_EQ(missing, QStringList());
    EXPECT_EQ(window->Model()->Value(window->Model()->RowOfKey(1), "BEST").toString(),
              "1 x LED module 2000 lm  3000 K  2000 lm");
}

// Every dialog that changes settings writes the settings file once it is confirmed, not only at
// the end of the program: a crash or a kill afterwards loses nothing.
TEST_F(MainWindowTest, AConfirmedSettingsDialogWritesTheSettingsFileAtOnce)
{
    Add("A-1", "a");
    Open();
    window->show();
    window->UpdateDetail();  // a product with a distribution is shown: the graphic files are enabled
    const auto ok = [](QDialog *dialog) { dialog->findChild<QPushButton *>("OKBtn")->click(); };
    const struct {
        const char *dialog;
        std::function<void()> run;
    } cases[] = {
        {"setup",
         [&] {
             WhenModal<SetupDialog>(ok);
             window->findChild<QAction *>("Setup1")->trigger();
         }},
        {"print settings",
         [&] {
             setup.dataSheetChoice = DiagramChoice{};  // no page chosen: no print dialog follows
             WhenModal<PrintSettingsDialog>(ok);
             window->menuBar()->findChild<QAction *>("Print1")->trigger();
         }},
        {"graphic files",
         [&] {
             SelectRows({0});
             WhenModal<GraphicFilesDialog>([](GraphicFilesDialog *files) { files->reject(); });
             window->findChild<QToolButton *>("WMFBtn")->click();
             ASSERT_FALSE(QFile::exists(settingsPath)) << "abort writes nothing";
             setup.graphicFileChoice = DiagramChoice{};  // nothing to write: the settings alone
             WhenModal<GraphicFilesDialog>(ok);
             window->findChild<QToolButton *>("WMFBtn")->click();
         }},
        {"conversion",
         [&] {
             WhenModal<ConversionDialog>([&](ConversionDialog *form) {
                 form->findChild<QLineEdit *>("FolderEdit")->setText(dir.filePath("converted"));
                 ok(form);
             });
             window->menuBar()->findChild<QAction *>("Conversion1")->trigger();
         }},
        {"diagram settings",
         [&] {
             ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
             WhenModal<DiagramSettingsDialog>(ok);
             window->findChild<QToolButton *>("SetBtn")->click();
             ASSERT_TRUE(window->ChangePage(MainWindow::DatabasePage));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        QFile::remove(settingsPath);
        setup.misc.curveType = 7;  // a value only the file written now can hold
        c.run();
        ASSERT_TRUE(QFile::exists(settingsPath));
        SetupData stored;
        stored.StartFolder = dir.path();
        ReadSetupData(stored, settingsPath);
        EXPECT_EQ(stored.misc.curveType, 7);
        setup.misc.curveType = 0;
    }
}

TEST_F(MainWindowTest, AfterALanguageChangeTheNextStartShowsTheOtherLanguagesTexts)
{
    ASSERT_TRUE(QFile::copy(TestData("app/KVRLANG.BRG"), languages.Path("KVRLANG.BRG")));
    Add("A-1", "a");
    Open();
    EXPECT_EQ(window->findChild<QToolButton *>("DBViewBtn")->text(), "database view");
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        dialog->findChild<QComboBox *>("ProgLangCombo")->setCurrentIndex(0);
        dialog->findChild<QPushButton *>("OKBtn")->click();
    });
    window->findChild<QAction *>("Setup1")->trigger();
    EXPECT_TRUE(window->close());
    window.reset();
    ASSERT_TRUE(WriteSetupData(setup, settingsPath));  // as the program does at its end

    // The next start: settings from the store, languages from them.
    SetupData stored;
    stored.StartFolder = dir.path();
    ReadSetupData(stored, settingsPath);
    ASSERT_EQ(stored.misc.language, 0);
    Languages() = {Languages().Folder, stored.misc.language, stored.misc.language};
    setup = stored;
    Open();
    const auto text = [this](const char *name) { return window->findChild<QToolButton *>(name)->text(); };
    EXPECT_EQ(text("DBViewBtn"), "Datenbankansicht");
    EXPECT_EQ(text("EditBtn"), "");                // an empty value empties the caption
    EXPECT_EQ(text("DiagBtn"), "show diagrams ");  // "XXXXX" keeps the built-in one
    EXPECT_EQ(window->findChild<QPushButton *>("GOBtn")->text(), "<b>los</b>");
    EXPECT_EQ(window->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Artikelnummer");
    EXPECT_EQ(window->Diagrams()->Tabs()->tabText(0), "Polardiagramm");
    EXPECT_EQ(window->findChild<QToolBar *>("Navi")->actions()[4]->toolTip(), QString::fromUtf8("Dateien einfügen"));
    // The copy button shows a drawn icon: the fonts of most systems have no copy sign.
    QToolBar *navigator = window->findChild<QToolBar *>("Navi");
    auto *copy = qobject_cast<QToolButton *>(navigator->widgetForAction(navigator->actions()[6]));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->icon().isNull());
    EXPECT_EQ(copy->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(window->findChild<QAction *>("About1")->text(), QString::fromUtf8("&über Brisel"));  // with its mnemonic
    // German selects the German group and ballast names.
    EXPECT_GE(window->Model()->ColumnOfField("VG_NAME07"), 0);
}

}  // namespace
}  // namespace brisel
