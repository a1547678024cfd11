// The product editor on the main window's edit page, driven as a user does: fields edited and
// the page left with each answer to "save changes ?", the grid changed and restored,
// intensities and the light output ratio changed, and what the catalogue then holds.
#include "app/guitest.h"

#include "app/common/optionalvalueedit.h"
#include "app/editors/producteditor.h"
#include "app/mainwindow/productlistmodel.h"
#include "app/valuedialogs/lorfactordialog.h"
#include "calc/records/distributionedit.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace brisel {
namespace {

class ProductEditorTest : public ::testing::Test {
protected:
    LanguageFolder languages;
    QTemporaryDir dir;
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    SetupData setup;
    std::unique_ptr<TestMainWindow> window;
    int key = 0;

    void SetUp() override
    {
        CreateCatalogue(dir.filePath("BRSL32.MDB"));
        dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink);
        key = dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/ldt/cie190_worked_example.ldt"));
        ASSERT_GT(key, 0);
        CatalogueRow row{{"ID_PROD", key}, {"PR_QVNO", "DL-1"}, {"PR_NAME", "Downlight"}, {"PR_LEN", 600}};
        dm->SaveRow(CatalogueTable::Product, row);
        window = std::make_unique<TestMainWindow>(*dm, setup, dir.filePath("BRSL32_2.ini"));
        window->MoveToKey(key);
    }
    void TearDown() override
    {
        window.reset();
        CloseMessageTable(false);
    }

    ProductEditor *Editor()
    {
        if (window->CurrentPage() != MainWindow::EditPage) {
            EXPECT_TRUE(window->ChangePage(MainWindow::EditPage));
        }
        return window->Editor();
    }
    template <class Field> Field *Find(const char *name) { return Editor()->findChild<Field *>(QLatin1String(name)); }
    QVariant Stored(const char *column) { return ReadProduct(*dm, key).value(QLatin1String(column)); }
    int Count(const char *sql) { return ScalarSql(dm->MainDB(), QLatin1String(sql)).toInt(); }

    void EditNameAndLength(const QString &name, int length)
    {
        auto *edit = Find<QLineEdit>("NameEdit");
        edit->setText(name);
        emit edit->textEdited(name);
        Find<QSpinBox>("LenEdit")->setValue(length);
    }
    void SetGrid(double cStep, double gammaStep)
    {
        Find<QDoubleSpinBox>("CStepEdit")->setValue(cStep);
        Find<QDoubleSpinBox>("GStepEdit")->setValue(gammaStep);
    }
};

TEST_F(ProductEditorTest, LeavingThePageStoresExactlyWhatTheAnswerSays)
{
    const struct {
        const char *answer;
        QString name;
        int length;
        MainWindow::Page pageAfter;
    } cases[] = {
        {"No", "Downlight", 600, MainWindow::DatabasePage},
        {"Cancel", "Downlight", 600, MainWindow::EditPage},
        {"Yes", "Downlight 2", 1200, MainWindow::DatabasePage},
    };
    for (const auto &c : cases) {
        if (window->CurrentPage() != MainWindow::EditPage)
            EditNameAndLength("Downlight 2", 1200);
        else
            EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), "Downlight 2");  // Cancel kept the edit
        EXPECT_TRUE(Editor()->IsModified());
        QString question;
        Answer(c.answer, &question);
        window->ChangePage(MainWindow::DatabasePage);
        EXPECT_EQ(question, "save changes ?");
        EXPECT_EQ(window->CurrentPage(), c.pageAfter) << c.answer;
        EXPECT_EQ(Stored("PR_NAME").toString(), c.name) << c.answer;
        EXPECT_EQ(Stored("PR_LEN").toInt(), c.length) << c.answer;
    }
    // Only the product's fields were written: its distributions are as they were.
    EXPECT_EQ(Stored("ID_LVK").toInt(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM tLVK"), 1);
}

// The light-source page stores the product's own values and its choices; what is left empty
// stays NULL, so that the lamp's values count, and shows them.
TEST_F(ProductEditorTest, TheLightSourcePageStoresOwnValuesAndLeavesTheRestEmpty)
{
    const auto save = [this] {
        Answer("Yes");
        window->ChangePage(MainWindow::DatabasePage);
    };
    RunSql(dm->MainDB(), "UPDATE tLampen SET LAMP_RA = 83");
    auto *cct = Find<OptionalValueEdit>("CctEdit");
    ASSERT_NE(cct, nullptr);
    EXPECT_EQ(Find<OptionalValueEdit>("RaEdit")->placeholderText(), "83");  // the lamp type's, shown greyed
    cct->setText("4000");
    emit cct->textEdited("4000");
    Find<QComboBox>("DirlCombo")->setCurrentIndex(2);  // no
    emit Find<QComboBox>("DirlCombo")->activated(2);
    save();
    EXPECT_EQ(Stored("PR_CCT").toInt(), 4000);
    EXPECT_EQ(Stored("PR_DIRL").toInt(), 0);
    EXPECT_FALSE(Stored("PR_DIRL").isNull());
    for (const char *column : {"PR_RA", "PR_R9", "PR_LIFE", "PR_PST", "PR_EPREL", "PR_MAINS"})
        EXPECT_TRUE(Stored(column).isNull()) << column;

    // Shown again as stored; "from the distribution" and "yes" store NULL.
    EXPECT_EQ(Find<OptionalValueEdit>("CctEdit")->text(), "4000");
    EXPECT_EQ(Find<QComboBox>("DirlCombo")->currentIndex(), 2);
    Find<QComboBox>("DirlCombo")->setCurrentIndex(0);
    emit Find<QComboBox>("DirlCombo")->activated(0);
    Find<QComboBox>("MainsCombo")->setCurrentIndex(1);
    emit Find<QComboBox>("MainsCombo")->activated(1);
    save();
    EXPECT_TRUE(Stored("PR_DIRL").isNull());
    EXPECT_EQ(Stored("PR_MAINS").toInt(), 0);
    EXPECT_FALSE(Stored("PR_MAINS").isNull());
}

TEST_F(ProductEditorTest, AGridChangeGoesIntoAPrivateCopyAndRestoreBringsTheMeasuredGridBack)
{
    const QByteArray measured = ScalarSql(dm->MainDB(), "SELECT LVK_DATA FROM tLVK").toByteArray();
    ProductEditor *editor = Editor();
    const PhotometricRecord &working = editor->Working();
    ASSERT_TRUE(working.Valid);
    const float lor = working.LOR;
    ASSERT_EQ(working.Isym, 4);
    ASSERT_EQ(working.Mc, 7);

    SetGrid(30, 10);
    editor->ApplyGridFields();
    EXPECT_EQ(working.Mc, 4);  // C0 .. C90 at 30 degrees
    EXPECT_EQ(working.Ng, 19);
    EXPECT_NEAR(working.LOR, lor, 0.05);
    EXPECT_TRUE(editor->IsModified());

    // A C step that does not divide the quadrant is refused by name.
    QString error;
    Answer("OK", &error);
    SetGrid(40, 10);
    editor->ApplyGridFields();
    EXPECT_EQ(error, "C-Step angle not valid");
    EXPECT_EQ(working.Mc, 4);

    SetGrid(30, 10);
    Answer("Yes");
    window->ChangePage(MainWindow::DatabasePage);
    const int copy = Stored("ID_LVK").toInt();
    ASSERT_GT(copy, 0);
    EXPECT_EQ(Stored("ID_LVKORI").toInt(), 1);
    EXPECT_TRUE(
        ScalarSql(dm->MainDB(), "SELECT LVK_NAME FROM tLVK WHERE ID_LVK = ?", {copy}).toString().endsWith(" (Kopie)"));
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT LVK_DATA FROM tLVK WHERE ID_LVK = 1").toByteArray(), measured);
    PhotometricRecord stored;
    ASSERT_TRUE(dm->LoadDistribution(stored, copy));
    EXPECT_EQ(stored.Mc, 4);

    // Opened again: the copy is worked on, restored and stored in its place; no second copy.
    editor = Editor();
    EXPECT_EQ(editor->Working().Mc, 4);
    editor->RestoreFromOriginal();
    EXPECT_EQ(editor->Working().Mc, 7);
    EXPECT_EQ(editor->Working().Ng, 37);
    EXPECT_NEAR(editor->Working().LOR, lor, 0.05);
    Answer("Yes");
    window->ChangePage(MainWindow::DatabasePage);
    EXPECT_EQ(Stored("ID_LVK").toInt(), copy);
    EXPECT_EQ(Count("SELECT count(*) FROM tLVK"), 2);
    ASSERT_TRUE(dm->LoadDistribution(stored, copy));
    EXPECT_EQ(stored.Mc, 7);
}

TEST_F(ProductEditorTest, TheMeasuredPageShowsTheMeasurementAsStoredAndAnEditLeavesItSo)
{
    key = dm->CreateProductFromFile(QStringLiteral(BRISEL_TEST_DATA "/formats/protocol.mqv"));
    ASSERT_GT(key, 0);
    window = std::make_unique<TestMainWindow>(*dm, setup, dir.filePath("BRSL32_2.ini"));
    window->MoveToKey(key);
    const int measuredKey = Stored("ID_LVKORI").toInt();
    const QByteArray measured =
        ScalarSql(dm->MainDB(), "SELECT LVK_DATA FROM tLVK WHERE ID_LVK = ?", {measuredKey}).toByteArray();

    const auto expectMeasurement = [this] {
        const struct {
            const char *field;
            const char *shown;
        } fields[] = {{"MeasLampCount", "4"},    {"MeasTotalFlux", "5200"}, {"MeasVoltage", "230.1"},
                      {"MeasVoltageMin", "1.2"}, {"MeasVoltageMax", "3.4"}, {"MeasCurrent", "0.35"},
                      {"MeasPower", "72.5"},     {"MeasSymmetry", "asymmetric"},
                      {"MeasCStep", "15.0"}};
        for (const auto &f : fields)
            EXPECT_EQ(Find<QLineEdit>(f.field)->text(), f.shown) << f.field;
        QTableWidget *lamps = Find<QTableWidget>("MeasLampGrid");
        const char *const rows[4][5] = {{"T8 18W/840", "1300", "L1", "B1", "18"},
                                        {"T8 18W/830", "1310", "L2", "B2", "18"},
                                        {"T8 c", "1290", "L3", "", "18"},
                                        {"T8 d", "1300", "L4", "B4", "19"}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(lamps->item(row, column)->text(), rows[row][column]) << row << ',' << column;
        EXPECT_EQ(lamps->item(4, 0), nullptr);  // four lamps measured
        EXPECT_TRUE(Find<QLineEdit>("MeasPower")->isReadOnly());
    };
    expectMeasurement();

    // A changed grid is stored as the product's copy; the measurement stays as it was stored.
    SetGrid(30, 10);
    Editor()->ApplyGridFields();
    Answer("Yes");
    window->ChangePage(MainWindow::DatabasePage);
    ASSERT_GT(Stored("ID_LVK").toInt(), 0);
    EXPECT_EQ(Stored("ID_LVKORI").toInt(), measuredKey);
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT LVK_DATA FROM tLVK WHERE ID_LVK = ?", {measuredKey}).toByteArray(),
              measured);
    expectMeasurement();
}

// The largest difference between the intensities of two distributions, every 15 degrees of C
// and 5 degrees of gamma.
float LargestDifference(const PhotometricRecord &a, const PhotometricRecord &b)
{
    float largest = 0;
    for (int c = 0; c < 360; c += 15)
        for (int gamma = 0; gamma <= 180; gamma += 5)
            largest = std::max(largest, std::abs(a.Lookup(float(gamma), float(c)) - b.Lookup(float(gamma), float(c))));
    return largest;
}

// The turn fields give the result: "apply" turns the unturned distribution each time, so a
// second and third "apply" with the same tilt change nothing, and 0 brings it back.
TEST_F(ProductEditorTest, ATurnIsMadeFromTheUnturnedDistributionOnEveryApply)
{
    ProductEditor *editor = Editor();
    const PhotometricRecord unturned = editor->Working();
    PhotometricRecord tiltedOnce = unturned;
    ApplyGrid(tiltedOnce, GridOf(unturned), unturned.Isym, 0, 10, 0);
    ASSERT_GT(LargestDifference(tiltedOnce, unturned), 50.0f);

    auto *tilt = Find<QDoubleSpinBox>("TiltEdit");
    tilt->setValue(10);
    for (int apply = 1; apply <= 3; ++apply) {
        editor->ApplyGridFields();
        EXPECT_LT(LargestDifference(editor->Working(), tiltedOnce), 0.01f) << "apply " << apply;
        EXPECT_EQ(tilt->value(), 10);
    }
    tilt->setValue(0);
    editor->ApplyGridFields();
    PhotometricRecord regridded = unturned;
    ApplyGrid(regridded, GridOf(unturned), 0, 0, 0, 0);
    EXPECT_LT(LargestDifference(editor->Working(), regridded), 0.01f);

    // "restore from original" stays: the measured distribution, the fields at 0.
    tilt->setValue(10);
    editor->ApplyGridFields();
    editor->RestoreFromOriginal();
    EXPECT_EQ(tilt->value(), 0);
    EXPECT_LT(LargestDifference(editor->Working(), unturned), 0.01f);
}

// The turn is kept with the product: after saving and reopening the fields show the turn applied
// to the measured distribution, "apply" with them changes nothing, the stored file states the
// tilt, and other angles turn from the unturned distribution.
TEST_F(ProductEditorTest, TheAppliedTurnIsShownAfterReopeningAndNeverPilesUp)
{
    const PhotometricRecord unturned = Editor()->Working();
    const float measuredTilt = unturned.MeasurementTilt;
    const auto showTurn = [this](double orientation, double tilt) {
        Find<QDoubleSpinBox>("OrientEdit")->setValue(orientation);
        Find<QDoubleSpinBox>("TiltEdit")->setValue(tilt);
    };
    const auto saveAndReopen = [this] {
        Answer("Yes");
        window->ChangePage(MainWindow::DatabasePage);
        ASSERT_EQ(window->CurrentPage(), MainWindow::DatabasePage);
    };
    showTurn(30, 20);
    Editor()->ApplyGridFields();
    const PhotometricRecord turned = Editor()->Working();
    ASSERT_GT(LargestDifference(turned, unturned), 50.0f);
    saveAndReopen();

    EXPECT_EQ(Find<QDoubleSpinBox>("OrientEdit")->value(), 30);
    EXPECT_EQ(Find<QDoubleSpinBox>("TiltEdit")->value(), 20);
    EXPECT_LT(LargestDifference(Editor()->Working(), turned), 0.01f);
    PhotometricRecord stored;
    ASSERT_TRUE(dm->LoadDistribution(stored, Stored("ID_LVK").toInt()));
    EXPECT_FLOAT_EQ(stored.MeasurementTilt, measuredTilt + 20);  // the data sheet's "meas. tilt"
    for (int apply = 1; apply <= 2; ++apply) {
        Editor()->ApplyGridFields();
        EXPECT_LT(LargestDifference(Editor()->Working(), turned), 0.01f) << "apply " << apply;
    }

    // Another tilt after reopening is made from the distribution turned back, not on top of the
    // stored one: tilt 0 gives the unturned distribution again, up to the two samplings.
    saveAndReopen();
    showTurn(30, 0);
    Editor()->ApplyGridFields();
    PhotometricRecord turnedOnly = unturned;
    ApplyGrid(turnedOnly, GridOf(unturned), unturned.Isym, 30, 0, 0);
    EXPECT_LT(LargestDifference(Editor()->Working(), turnedOnly), 0.05f * turnedOnly.Imax);
    EXPECT_FLOAT_EQ(Editor()->Working().MeasurementTilt, measuredTilt);
    saveAndReopen();
    EXPECT_EQ(Find<QDoubleSpinBox>("TiltEdit")->value(), 0);
    EXPECT_EQ(Find<QDoubleSpinBox>("OrientEdit")->value(), 30);
}

// A wrong grid value left with Tab gives one error box and the focus back in its field; a C
// step of 0 means 24 planes of 15 degrees.
TEST_F(ProductEditorTest, AWrongGridFieldGivesOneBoxAndTheFocusBack)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ProductEditor *editor = Editor();
    editor->Pages()->setCurrentIndex(ProductEditor::ChangedPage);
    auto *symmetry = Find<QComboBox>("SymmetryCombo");
    symmetry->setCurrentIndex(0);
    emit symmetry->activated(0);  // "asymmetric": C steps must divide 360
    ASSERT_EQ(editor->Working().Isym, 0);

    QStringList boxes;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget())) {
            boxes << box->findChild<QLabel *>("Message")->text();
            box->findChild<QPushButton *>("OK")->click();
        }
    });
    closer.start();
    auto *cStep = Find<QDoubleSpinBox>("CStepEdit");
    const auto leaveWith = [this, cStep](const char *text) {
        window->activateWindow();  // after a box, as the window manager does
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        cStep->setFocus();
        cStep->selectAll();
        QTest::keyClicks(cStep, QLatin1String(text));
        QTest::keyClick(cStep, Qt::Key_Tab);
    };
    leaveWith("30");
    EXPECT_EQ(editor->Working().Mc, 12);
    leaveWith("7");
    EXPECT_EQ(boxes, QStringList{"C-Step angle not valid"});
    EXPECT_EQ(window->focusWidget(), cStep);
    EXPECT_EQ(editor->Working().Mc, 12);
    leaveWith("0");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(editor->Working().Mc, 24);
    EXPECT_FLOAT_EQ(editor->Working().Dc, 15);
    EXPECT_FLOAT_EQ(editor->Working().LastC, 345);
}

// The intensity table's columns are 100 wide under the corner "gamma"; the luminance table's 75
// under "C / gamma".
TEST_F(ProductEditorTest, TheTablesHaveTheirColumnWidthsAndCornerTexts)
{
    ProductEditor *editor = Editor();
    editor->findChild<QSpinBox *>("LLenEdit")->setValue(600);  // a luminous area: the luminance table
    editor->findChild<QSpinBox *>("LWidEdit")->setValue(600);
    const struct {
        int page;
        const char *table, *corner;
        int width;
    } cases[] = {{ProductEditor::IntensityPage, "IntensityGrid", "gamma", 100},
                 {ProductEditor::LuminancePage, "LuminanceGrid", "C / gamma", 75}};
    window->show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        editor->Pages()->setCurrentIndex(c.page);
        ASSERT_EQ(editor->Pages()->currentIndex(), c.page);
        auto *table = editor->findChild<QTableWidget *>(QLatin1String(c.table));
        ASSERT_GT(table->columnCount(), 1);
        EXPECT_EQ(table->columnWidth(1), c.width);
        auto *corner = table->findChild<QAbstractButton *>();
        ASSERT_TRUE(corner);
        EXPECT_EQ(corner->text(), c.corner);
        EXPECT_GE(table->verticalHeader()->width(), corner->fontMetrics().horizontalAdvance(c.corner));
    }
}

TEST_F(ProductEditorTest, AnIntensityAtThePoleIsSharedAndTheRatingsFollow)
{
    ProductEditor *editor = Editor();
    editor->Pages()->setCurrentIndex(ProductEditor::IntensityPage);
    QTableWidget *table = editor->IntensityTable();
    const PhotometricRecord &working = editor->Working();
    ASSERT_EQ(table->columnCount(), working.Mc);
    ASSERT_EQ(table->rowCount(), working.Ng);
    const float lor = working.LOR;
    const QString ratings = editor->Ratings()->text();

    table->item(0, 3)->setText("5000");  // gamma 0 in plane C45
    for (int plane = 1; plane <= working.Mc; ++plane)
        EXPECT_EQ(working.Value(plane, 1), 5000.0f) << plane;
    EXPECT_EQ(table->item(0, 0)->text(), "5000.0");
    table->item(6, 2)->setText("0");  // gamma 30 in C30: this cell only
    EXPECT_EQ(working.Value(3, 7), 0.0f);
    EXPECT_NE(working.Value(2, 7), 0.0f);
    EXPECT_NE(working.LOR, lor);
    EXPECT_NE(editor->Ratings()->text(), ratings);
    EXPECT_TRUE(editor->Ratings()->text().contains("CIE flux code : "));
    EXPECT_TRUE(editor->IsModified());

    // The small diagram beside the table shows the plane of the current column.
    auto *diagram = editor->findChild<QWidget *>("PlaneDiagram");
    ASSERT_TRUE(diagram);
    table->setCurrentCell(3, 0);
    const QImage c0 = diagram->grab().toImage();
    table->setCurrentCell(3, 6);
    const QImage c90 = diagram->grab().toImage();
    EXPECT_NE(c0, c90);
    table->setCurrentCell(5, 0);
    EXPECT_EQ(diagram->grab().toImage(), c0);
}

TEST_F(ProductEditorTest, TheDesiredLorScalesTheIntensitiesAndIsOffWithoutLight)
{
    ProductEditor *editor = Editor();
    WhenModal<LorFactorDialog>([](LorFactorDialog *form) {
        form->findChild<QDoubleSpinBox *>("DesiredEdit")->setValue(40);
        form->findChild<QPushButton *>("OKBtn")->click();
    });
    editor->ChangeLor();
    EXPECT_NEAR(editor->Working().LOR, 40.0, 0.05);
    EXPECT_TRUE(editor->IsModified());

    LorFactorDialog dark(0);
    EXPECT_FALSE(dark.findChild<QDoubleSpinBox *>("DesiredEdit")->isEnabled());
    dark.findChild<QDoubleSpinBox *>("FactorEdit")->setValue(2);
    EXPECT_DOUBLE_EQ(dark.Factor(), 2.0);
}

TEST_F(ProductEditorTest, ADescriptionIsStoredOnlyWithAText)
{
    EditNameAndLength("Downlight", 700);
    Answer("Yes");
    window->ChangePage(MainWindow::DatabasePage);
    EXPECT_EQ(Count("SELECT count(*) FROM tText"), 0);

    // A description has several lines, typed as a user does.
    auto *english = Find<QPlainTextEdit>("Txt09Edit");
    english->setFocus();
    QTest::keyClicks(english, "Recessed downlight");
    QTest::keyClick(english, Qt::Key_Return);
    QTest::keyClicks(english, "opal diffuser");
    Answer("Yes");
    window->ChangePage(MainWindow::DatabasePage);
    const int text = Stored("ID_TXT").toInt();
    ASSERT_GT(text, 0);
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT TXT_LUM09 FROM tText WHERE ID_TXT = ?", {text}).toString(),
              "Recessed downlight\nopal diffuser");
    EXPECT_EQ(Find<QPlainTextEdit>("Txt09Edit")->toPlainText(), "Recessed downlight\nopal diffuser");
    EXPECT_FALSE(Editor()->IsModified());
}

}  // namespace
}  // namespace brisel
