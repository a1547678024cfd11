// Photometric files shown beside the catalogue: opened from the command line, the File menu or a
// drop, shown with diagrams, figures and findings, never written to the catalogue unless added.
#include "app/guitest.h"

#include "app/common/diagramview.h"
#include "app/mainwindow/detailpanel.h"
#include "app/mainwindow/diagrampanel.h"
#include "app/mainwindow/openfilelist.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/mainwindow/programstart.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"

#include <QAction>
#include <QDateTime>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Each test gets its own catalogue in a temporary folder holding two products made from test
// files, and opens a window over it with Open; TearDown releases the window before it closes the
// message table.
class OpenFileTest : public ::testing::Test {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    // Initialised from dir, so dir has to stay declared above this member to be constructed first.
    QString location = dir.filePath("BRSL32.MDB");
    std::unique_ptr<TestMainWindow> window;
    // Keys of the two products that SetUp creates: an added product must differ from both, and
    // MoveToKey switches between them.
    int spot = 0;
    int second = 0;

    void SetUp() override
    {
        // The catalogue file has to exist before a Catalogue is constructed on it.
        CreateCatalogue(location);
        dm = std::make_unique<Catalogue>(location, sink);
        spot = dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
        second = dm->CreateProductFromFile(TestData("catalogue/obrien.ies"));
        // Closed and reopened, so that what the set-up wrote has reached the file itself.
        dm.reset();
        dm = std::make_unique<Catalogue>(location, sink);
    }
    void TearDown() override
    {
        window.reset();
        CloseMessageTable(false);
    }
    // The settings file lies inside the temporary folder, so whatever the window saves there is
    // removed with it.
    void Open() { window = std::make_unique<TestMainWindow>(*dm, setup, dir.filePath("config/BRSL32_2.ini")); }
    // Counts the product rows, so a test can show that opening files adds none and that adding a
    // file adds exactly one.
    int Products() { return ScalarSql(dm->MainDB(), "SELECT COUNT(*) FROM tProdukt").toInt(); }
};

TEST_F(OpenFileTest, FilesNamedOnTheCommandLineShowTheirDiagramsWithoutTouchingTheCatalogue)
{
    // What a write adds goes to the write-ahead log first, the file itself when it is checkpointed.
    const QDateTime modified = QFileInfo(location).lastModified();
    // A missing log file reads as size 0, so this also covers a catalogue whose log has already
    // been checkpointed away.
    const qint64 logged = QFileInfo(location + "-wal").size();
    const int products = Products();
    // After the catalogue option, each remaining argument is a file; the files keep their order,
    // so the last one becomes Current 1.
    const ProgramArguments arguments = ReadProgramArguments(
        {"brisel", "--catalogue", location, TestData("checks/lor.ldt"), TestData("ldt/isym3_dc15.ldt")});
    EXPECT_EQ(arguments.catalogue, location);
    Open();
    window->show();
    window->OpenPhotometricFiles(arguments.files);

    // The last file on the diagram page, every tab drawn from it.
    EXPECT_EQ(window->CurrentPage(), MainWindow::DiagramPage);
    ASSERT_EQ(window->OpenFiles()->Count(), 2);
    EXPECT_FALSE(window->OpenFiles()->isHidden());
    EXPECT_EQ(window->OpenFiles()->Current(), 1);
    EXPECT_TRUE(window->windowTitle().endsWith("isym3_dc15.ldt"));
    PhotometricRecord read;
    ASSERT_TRUE(read.LoadFromFile(TestData("ldt/isym3_dc15.ldt").toStdString()));
    // The shown record is compared against an independent load of the same file; CatalogueId 0
    // below marks it as not coming from the catalogue.
    EXPECT_EQ(window->Record().Mc, read.Mc);
    EXPECT_EQ(window->Record().CatalogueId, 0);
    // Every tab is selected and grabbed so that it is drawn from the file's record; a failure
    // while drawing fails the test.
    for (int tab = 0; tab < window->Diagrams()->Tabs()->count(); ++tab) {
        window->Diagrams()->Tabs()->setCurrentIndex(tab);
        window->Diagrams()->grab();
    }

    // The first file in the detail panel: its figures (3000 lm x 99.9 % / 25 W) and its finding.
    window->OpenFiles()->SetCurrent(0);
    // The page change has to succeed before UpdateDetail fills the panel for the file selected as
    // Current 0.
    ASSERT_TRUE(window->ChangePage(MainWindow::DatabasePage));
    window->UpdateDetail();
    EXPECT_TRUE(window->Panel()->ShowsCurve());
    EXPECT_TRUE(window->Panel()->FiguresText().startsWith("LOR : 99.9%")) << window->Panel()->FiguresText().toStdString();
    // 3000 lm x 0.999 = 2997 lm, and 2997 lm / 25 W is about 119.9, which is shown as 120.
    EXPECT_TRUE(window->Panel()->EfficacyText().startsWith("LEF : 120 ")) << window->Panel()->EfficacyText().toStdString();
    EXPECT_TRUE(window->Panel()->ChecksBadge()->isVisibleTo(window->Panel()));
    ASSERT_EQ(window->OpenFiles()->Figures(0).checks.size(), 1);
    EXPECT_TRUE(window->OpenFiles()->Figures(0).checks[0].startsWith("warning lor:"));
    // The list and the status line name the file, not the catalogue's product.
    EXPECT_EQ(window->StatusText(), "File: " + QFileInfo(TestData("checks/lor.ldt")).absoluteFilePath());
    EXPECT_FALSE(window->Grid()->selectionModel()->hasSelection());
    EXPECT_FALSE(window->findChild<QToolButton *>("EditBtn")->isEnabled());  // the editor is the catalogue's

    // Another product of the list takes the place of the file in the panel and the diagrams.
    window->MoveToKey(window->CurrentKey() == spot ? second : spot);
    // -1 means no open file is selected, so the panel and the diagrams show the catalogue's
    // product.
    EXPECT_EQ(window->OpenFiles()->Current(), -1);
    EXPECT_FALSE(window->StatusText().startsWith("File: "));
    EXPECT_EQ(window->Grid()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(window->findChild<QToolButton *>("EditBtn")->isEnabled());
    ASSERT_TRUE(window->ChangePage(MainWindow::DiagramPage));
    EXPECT_GT(window->Record().CatalogueId, 0);

    // Destroying the window ends every write it could make; the row count, the log size and the
    // file time must all be as they were before.
    window.reset();
    EXPECT_EQ(Products(), products);
    EXPECT_EQ(QFileInfo(location + "-wal").size(), logged);
    EXPECT_EQ(QFileInfo(location).lastModified(), modified);
}

TEST_F(OpenFileTest, TheOpenDialogShowsEveryPhotometricFileAndSaysWhatItIsFor)
{
    // The German messages are loaded, which the dialog titles and filter names below are compared
    // against.
    ASSERT_NO_FATAL_FAILURE(languages.OpenShippedMessages("KVRLANG.BMG", sink));
    Open();
    window->show();
    // With FileDialog set, both commands show a QFileDialog; WhenModal reads it and rejects it, so
    // no file is opened.
    window->FileDialog = true;
    const struct {
        std::function<void()> command;
        const char *title;
    } cases[] = {{[&] { window->menuBar()->findChild<QAction *>("OpenFile1")->trigger(); }, "Photometriedateien öffnen"},
                 {[&] { window->AddProductFiles(); }, "Dateien einfügen"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        QString title, shown;
        QStringList filters;
        // Registered before the command runs, because the modal dialog blocks until it is
        // rejected.
        WhenModal<QFileDialog>([&](QFileDialog *chooser) {
            title = chooser->windowTitle();
            filters = chooser->nameFilters();
            shown = chooser->selectedNameFilter();
            chooser->reject();
        });
        c.command();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        ASSERT_GT(filters.size(), 2);
        // Every readable file at the start, TM14's four-letter extension too; a filter per format.
        EXPECT_EQ(shown, filters.first());
        EXPECT_TRUE(filters.first().startsWith("Photometriedateien (")) << filters.first().toStdString();
        for (const char *pattern : {"*.ldt", "*.LDT", "*.eld", "*.ies", "*.cib", "*.tm14", "*.TM14", "*.ltl", "*.gldf"})
            EXPECT_TRUE(filters.first().section('(', 1).chopped(1).split(' ').contains(pattern)) << pattern;
        EXPECT_TRUE(filters.contains("CIBSE TM14 (*.cib *.CIB *.cb1 *.CB1 *.tm1 *.TM1 *.tm14 *.TM14)"));
        EXPECT_EQ(filters.last(), "alle Dateien (*)");
    }
    // Both dialogs were rejected, so the list of open files stays empty.
    EXPECT_EQ(window->OpenFiles()->Count(), 0);
}

TEST_F(OpenFileTest, AFileThatCannotBeReadIsNamedAndTheWindowStaysAsItWas)
{
    const QString broken = dir.filePath("broken.ldt");
    WriteFile(broken, "no photometric file\r\n");
    const QString missing = dir.filePath("missing.ies");
    Open();
    window->show();
    window->UpdateDetail();
    const QString figures = window->Panel()->FiguresText();
    const QString title = window->windowTitle();
    // A valid catalogue record is shown first, so the checks below can show that a failed open
    // leaves it in place.
    ASSERT_TRUE(window->Record().Valid);
    const int shown = window->Record().CatalogueId;
    for (const QString &file : {broken, missing}) {
        SCOPED_TRACE(file.toStdString());
        QString message;
        // Captures the text of the next message box and answers it with OK, so the open does not
        // block.
        Answer("OK", &message);
        window->OpenPhotometricFiles({file});
        EXPECT_TRUE(message.startsWith("cannot read the luminaire file : " + file + " (")) << message.toStdString();
        // Some reason text has to follow the " (".
        EXPECT_GT(message.size(), message.indexOf(" (") + 3);  // the reason
        EXPECT_EQ(window->CurrentPage(), MainWindow::DatabasePage);
        EXPECT_EQ(window->OpenFiles()->Count(), 0);
        EXPECT_TRUE(window->OpenFiles()->isHidden());
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->Record().CatalogueId, shown);
        EXPECT_EQ(window->Panel()->FiguresText(), figures);
    }
}

TEST_F(OpenFileTest, FilesChosenInTheMenuOrDroppedOnTheWindowAreOpened)
{
    Open();
    window->show();
    // With Files set, the menu command takes these files without showing a dialog.
    const auto choose = [&](const QString &file) {
        window->Files = {file};
        window->menuBar()->findChild<QAction *>("OpenFile1")->trigger();
    };
    const auto dropOnWindow = [&](const QString &file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Processes pending events, so a drop that is handled later has opened its file before the
        // checks run.
        QTest::qWait(0);
    };
    const QString downlight = TestData("ldt/isym3_dc15.ldt");
    const QString lor = TestData("checks/lor.ldt");
    // The third opens the first file again: read anew in its place, not listed twice.
    const struct {
        std::function<void(const QString &)> open;
        QString file;
        int count, current;
    } cases[] = {{choose, downlight, 1, 0}, {dropOnWindow, lor, 2, 1}, {dropOnWindow, downlight, 2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Each case starts on the database page, so reaching the diagram page shows that the open
        // itself switched pages.
        ASSERT_TRUE(window->ChangePage(MainWindow::DatabasePage));
        c.open(c.file);
        EXPECT_EQ(window->OpenFiles()->Count(), c.count);
        EXPECT_EQ(window->OpenFiles()->Current(), c.current);
        EXPECT_EQ(window->OpenFiles()->File(c.current), c.file);
        EXPECT_EQ(window->CurrentPage(), MainWindow::DiagramPage);
        EXPECT_TRUE(window->windowTitle().endsWith(QFileInfo(c.file).fileName()));
    }
}

TEST_F(OpenFileTest, AddToCatalogueMakesExactlyOneProductOfTheShownFile)
{
    Open();
    window->show();
    const int products = Products();
    window->OpenPhotometricFiles({TestData("checks/lor.ldt"), TestData("ldt/isym3_dc15.ldt")});
    ASSERT_TRUE(window->ChangePage(MainWindow::DatabasePage));
    window->OpenFiles()->SetCurrent(0);
    // Adds the file selected as Current 0, lor.ldt, whose PR_FNAME is expected to be "LOR".
    window->OpenFiles()->AddButton()->click();

    EXPECT_EQ(Products(), products + 1);
    const int added = window->CurrentKey();
    EXPECT_NE(added, spot);
    EXPECT_NE(added, second);
    EXPECT_EQ(ReadProduct(*dm, added).value("PR_FNAME").toString(), "LOR");
    // The file left the open files; the other one stays.
    ASSERT_EQ(window->OpenFiles()->Count(), 1);
    EXPECT_TRUE(window->OpenFiles()->File(0).endsWith("isym3_dc15.ldt"));
    // After the add, the new catalogue product is current, not an open file, so the add button has
    // nothing to add.
    EXPECT_EQ(window->OpenFiles()->Current(), -1);
    EXPECT_FALSE(window->OpenFiles()->AddButton()->isEnabled());
}

}  // namespace
}  // namespace brisel
