// The reference-table editors driven as a user does: lamps deleted only when unused, rows saved
// by their rules, the unique group code, pictures added, the distribution preview.
#include "app/guitest.h"

#include "app/editors/distributionpicker.h"
#include "app/editors/groupeditor.h"
#include "app/editors/lampeditor.h"
#include "app/editors/manufacturereditor.h"
#include "app/editors/pictureeditor.h"
#include "app/editors/producttexteditor.h"
#include "app/editors/textusagedialog.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "translation/programmessages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Fixture giving each test a fresh catalogue file in its own temporary folder, opened with a sink
// that collects its messages; tests save rows straight through `dm`, then drive an editor and read
// the tables back with SQL.
class ReferenceEditorsTest : public ::testing::Test {
protected:
    // Opens the shipped message tables that give the refusals their language.
    LanguageFolder languages;
    // Holds the database, the window's ini file and any picture folders; all of it goes when the
    // fixture is destroyed.
    QTemporaryDir dir;
    CollectingMessageSink sink;
    // A pointer because the catalogue can only be opened in SetUp, after its file has been
    // created.
    std::unique_ptr<Catalogue> dm;

    void SetUp() override
    {
        // The file must exist before the Catalogue that opens it is built, so this order cannot be
        // swapped.
        CreateCatalogue(dir.filePath("BRSL32.MDB"));
        dm = std::make_unique<Catalogue>(dir.filePath("BRSL32.MDB"), sink);
    }
    // Closes any message table a test opened, so its language does not carry into the next test.
    void TearDown() override { CloseMessageTable(false); }

    // Returns the key of the saved row; tests keep it to open, compare or reference that row.
    int Save(CatalogueTable table, CatalogueRow row) { return dm->SaveRow(table, row); }
    // Reads the first value of the query's result as an int; suited to count queries.
    int Count(const char *sql) { return ScalarSql(dm->MainDB(), QLatin1String(sql)).toInt(); }

    // Types into a field and leaves it, as the user does.
    static void Type(QLineEdit *field, const QString &text)
    {
        // Selecting everything first makes the typed text replace what the field held.
        field->setFocus();
        field->selectAll();
        // keyClicks types nothing for an empty string, so Delete is what clears the selected text.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // Emitted by hand because focus never leaves the field in the test; the editor saves when
        // a field is left.
        emit field->editingFinished();
    }
};

// A lamp referenced by a product, even a deleted one, is refused deletion; a lamp with no product
// is deleted once the question is answered Yes.
TEST_F(ReferenceEditorsTest, ALampInUseIsNotDeletedAndAnUnusedOneAfterTheQuestion)
{
    // Saved first, so it is the first row the editor shows when opened with key 0.
    const int used = Save(CatalogueTable::Lamp, {{"LAMP_NAME", "T16 28W"}});
    const int unused = Save(CatalogueTable::Lamp, {{"LAMP_NAME", "T8 36W"}});
    CatalogueRow product{{"PR_QVNO", "DL-100"}, {"ID_LAMP", used}};
    DeleteProduct(*dm, dm->SaveRow(CatalogueTable::Product, product));  // deleted products count too

    SetupData setup;
    TestMainWindow window(*dm, setup, dir.filePath("BRSL32_2.ini"));
    QString refusal, question;
    // Registered before the menu action below opens the editor modally; the callback runs while
    // the editor is shown. Each Answer is armed before the step that raises its message box, and
    // the box's text is captured.
    WhenModal<LampEditor>([&](LampEditor *form) {
        ASSERT_EQ(form->CurrentKey(), used);  // opened with 0: the first row
        Answer("OK", &refusal);
        form->Navigate(ReferenceTableEditor::Delete);
        // Moves to the unused lamp, the second row.
        form->Navigate(ReferenceTableEditor::Next);
        Answer("Yes", &question);
        form->Navigate(ReferenceTableEditor::Delete);
        // Closing the editor lets the menu trigger return so the checks can run.
        form->reject();
    });
    window.menuBar()->findChild<QAction *>("EditLamps1")->trigger();
    EXPECT_EQ(refusal, "Lamp is used atleast by article DL-100!\r\ncannot delete !");
    EXPECT_EQ(question, "Delete lamp ?");
    // Of the two lamps only the unused one was removed.
    EXPECT_EQ(Count("SELECT count(*) FROM tLampen"), 1);
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT ID_LAMP FROM tLampen").toInt(), used);
    EXPECT_NE(used, unused);
}

// A manufacturer or description still in use is not deleted; the refusal comes from the message
// table, in the translation language.
TEST_F(ReferenceEditorsTest, AManufacturerOrDescriptionInUseIsRefusedInTheMessageLanguage)
{
    // The product saved below references both rows, so neither may be deleted.
    const int manufacturer = Save(CatalogueTable::Manufacturer, {{"MANU_NAME", "Lumo"}});
    const int text = Save(CatalogueTable::Text, {{"TXT_LUM09", "opal diffuser"}});
    Save(CatalogueTable::Product, {{"PR_QVNO", "DL-100"}, {"ID_MANU", manufacturer}, {"ID_TXT", text}});
    const struct {
        const char *messages;
        QString manufacturerRefusal, textRefusal;
    } cases[] = {
        {"KVRLANG.BME", "manufacturer is used at least by article DL-100 !\r\ncannot delete !",
         "text is used at least by article DL-100 !\r\ncannot delete !"},
        {"KVRLANG.BMG", QString::fromUtf8("Herstellerbezeichnung wird mindestens bei Artikel DL-100 benutzt !\r\nLöschen ist nicht möglich !"),
         QString::fromUtf8("Der Text wird mindestens von Artikel DL-100 verwendet\r\nund kann nicht gelöscht werden!")},
    };
    // The same refusals are expected in English and in German, each from its own message file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.messages);
        ASSERT_NO_FATAL_FAILURE(languages.OpenShippedMessages(QLatin1String(c.messages), sink));
        // Opens the form on the row, arms an OK answer for the refusal box, tries to delete, and
        // returns the text the box showed.
        const auto refusal = [this](ReferenceTableEditor &form, int key) {
            form.Open(key);
            form.show();
            QString shown;
            Answer("OK", &shown);
            form.Navigate(ReferenceTableEditor::Delete);
            return shown;
        };
        ManufacturerEditor manufacturers(*dm);
        EXPECT_EQ(refusal(manufacturers, manufacturer), c.manufacturerRefusal);
        ProductTextEditor texts(*dm);
        EXPECT_EQ(refusal(texts, text), c.textRefusal);
        // Closed so the next case opens its own message file fresh.
        CloseMessageTable(false);
    }
    // Neither row was deleted in either language.
    EXPECT_EQ(Count("SELECT count(*) FROM tManu"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM tText"), 1);
}

// The text usage list names its column and moves through the articles with its navigator.
TEST_F(ReferenceEditorsTest, TheTextUsageListHasItsColumnTitleAndNavigator)
{
    const int text = Save(CatalogueTable::Text, {{"TXT_LUM09", "opal diffuser"}});
    // Three products share the one text, so the usage list has three rows.
    for (const char *article : {"DL-1", "DL-2", "DL-3"})
        Save(CatalogueTable::Product, {{"PR_QVNO", article}, {"ID_TXT", text}});
    TextUsageDialog dialog(*dm, text);
    QTableWidget *list = dialog.List();
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Article number");
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(2, 0)->text(), "DL-3");
    auto *navigator = dialog.findChild<QToolBar *>("Navigator");
    ASSERT_TRUE(navigator);
    // Triggers the navigator action whose tooltip matches; with no match nothing happens.
    const auto press = [navigator](const char *tip) {
        for (QAction *action : navigator->actions())
            if (action->toolTip() == QLatin1String(tip))
                action->trigger();
    };
    const struct {
        const char *action;
        int row;
    } steps[] = {{"last", 2}, {"next", 2}, {"prior", 1}, {"first", 0}, {"prior", 0}, {"next", 1}};
    for (const auto &step : steps) {
        press(step.action);
        EXPECT_EQ(list->currentRow(), step.row) << step.action;
    }
}

TEST_F(ReferenceEditorsTest, ANewLampIsSavedWhenAFieldIsLeftAndReturnedOnOk)
{
    LampEditor form(*dm);
    form.Open(0);
    form.show();
    form.Navigate(ReferenceTableEditor::Insert);
    Type(form.Field("LAMP_NAME"), "QT12");
    Type(form.Field("LAMP_FLUX"), "950");
    // The new row is already in the table once a field has been left, before OK is pressed.
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT LAMP_FLUX FROM tLampen WHERE LAMP_NAME = 'QT12'").toInt(), 950);
    const int key = form.CurrentKey();
    EXPECT_GT(key, 0);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Accepting keeps the new row current, so a caller can read its key.
    EXPECT_EQ(form.CurrentKey(), key);
}

// The light-source fields take what their rules accept and nothing else; an emptied field is NULL.
TEST_F(ReferenceEditorsTest, TheLampsLightSourceFieldsTakeOnlyValuesInTheirRange)
{
    LampEditor form(*dm);
    // Opens the editor on a freshly saved lamp; every case below writes into that one row.
    form.Open(Save(CatalogueTable::Lamp, {{"LAMP_NAME", "LED 830"}}));
    form.show();
    const struct {
        const char *column, *typed;
        QVariant stored;
    } cases[] = {
        {"LAMP_CCT", "3000", 3000},  {"LAMP_CCT", "500", 3000},    {"LAMP_CCT", "25000", 2500},
        {"LAMP_R9", "-12", -12},     {"LAMP_RA", "101", 10},       {"LAMP_LIFE", "0", QVariant()},
        {"LAMP_LIFE", "50000", 50000}, {"LAMP_LIFEL", "80", 80},   {"LAMP_LIFEB", "150", 15},
        {"LAMP_PST", "0.4", 0.4},    {"LAMP_SVM", "-0.3", 0.3}, {"LAMP_EPREL", "12a34", "1234"},
        {"LAMP_CCT", "", QVariant()},
    };
    // Cases build on each other: an entry the field refuses leaves the value of the case before,
    // so "500" keeps 3000. Keys go in one at a time, so a refused key is dropped and the rest
    // stay: "25000" ends as 2500, "101" as 10, "-0.3" as 0.3 and "12a34" as 1234.
    for (const auto &c : cases) {
        Type(form.Field(c.column), c.typed);
        const QVariant stored =
            ScalarSql(dm->MainDB(), QStringLiteral("SELECT %1 FROM tLampen WHERE LAMP_NAME = 'LED 830'").arg(c.column));
        // Nullness and text are compared rather than the variants, since the database may give a
        // different type from the literal expected in the case table.
        EXPECT_EQ(stored.isNull(), c.stored.isNull()) << c.column << " " << c.typed;
        if (!c.stored.isNull()) {
            EXPECT_EQ(stored.toString(), c.stored.toString()) << c.column << " " << c.typed;
        }
    }
}

// A name of only spaces counts as no name: accepting writes no such row.
TEST_F(ReferenceEditorsTest, AManufacturerWithoutANameIsNotWritten)
{
    ManufacturerEditor form(*dm);
    form.Open(0);
    form.show();
    form.Navigate(ReferenceTableEditor::Insert);
    Type(form.Field("MANU_NAME"), "   ");
    form.accept();
    EXPECT_EQ(Count("SELECT count(*) FROM tManu WHERE trim(MANU_NAME) = ''"), 0);
}

// Taking a code that another group holds shows an information box and leaves the dialog open and
// unaccepted; the group's own code is accepted and saved.
TEST_F(ReferenceEditorsTest, AGroupCodeOfAnotherGroupKeepsTheDialogOpen)
{
    Save(CatalogueTable::Group, {{"GRP_NAME09", "Downlights"}, {"GRP_NUM", 10}});
    const int mine = Save(CatalogueTable::Group, {{"GRP_NAME09", "Spots"}, {"GRP_NUM", 20}});
    GroupEditor form(*dm, 1);
    form.Open(mine);
    form.show();
    QString info;
    // Armed before accept, which is what raises the box.
    Answer("OK", &info);
    form.Field("GRP_NUM")->setText("10");
    // setText emits no textEdited, so it is emitted here to make the editor treat the change as
    // the user's.
    emit form.Field("GRP_NUM")->textEdited("10");
    form.accept();
    // Lets the event loop run so the answered box and the refused accept are handled before the
    // checks.
    QTest::qWait(50);
    EXPECT_EQ(info, "Group code already is assigned");
    EXPECT_TRUE(form.isVisible());
    // 0 is QDialog::Rejected: the dialog was not accepted.
    EXPECT_EQ(form.result(), 0);

    form.Field("GRP_NUM")->setText("20");
    emit form.Field("GRP_NUM")->textEdited("20");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ScalarSql(dm->MainDB(), "SELECT GRP_NUM FROM tGrp WHERE ID_GRP = ?", {mine}).toInt(), 20);
}

// Returns the prepared Files in place of asking the user, so importing needs no file dialog.
class TestImageEditor : public ImageEditor {
public:
    using ImageEditor::ImageEditor;
    QStringList Files;

protected:
    QStringList ChooseFiles() override { return Files; }
};

TEST_F(ReferenceEditorsTest, AnImportedPictureBesideOneOfTheSameNameKeepsBoth)
{
    // pictures/spot.png exists with known contents and a row, while camera/ holds a red picture of
    // the same name to import.
    QDir(dir.path()).mkpath("pictures");
    QDir(dir.path()).mkpath("camera");
    WriteFile(dir.filePath("pictures/spot.png"), "old");
    Save(CatalogueTable::Image, {{"IMG_NAME", "spot.png"}});
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("camera/spot.png")));

    TestImageEditor form(*dm, dir.filePath("pictures"));
    form.Files = {dir.filePath("camera/spot.png")};
    form.Open(0);
    form.show();
    QString question;
    // Answering No to the question about the existing name keeps both files: the old one
    // unchanged, the import stored as spot_2.png and selected in the list.
    Answer("No", &question);
    form.Navigate(ReferenceTableEditor::Insert);
    EXPECT_TRUE(question.contains("spot.png exists already")) << question.toStdString();
    EXPECT_EQ(FileBytes(dir.filePath("pictures/spot.png")), "old");
    EXPECT_EQ(QImage(dir.filePath("pictures/spot_2.png")).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(form.List()->rowCount(), 2);
    EXPECT_EQ(form.List()->item(form.List()->currentRow(), 0)->text(), "spot_2.png");

    // SelectImage shows an ImageEditor modally; the callback presses the RemoveLinkBtn button,
    // after which SelectImage returns 0.
    WhenModal<ImageEditor>([](ImageEditor *shown) { shown->findChild<QPushButton *>("RemoveLinkBtn")->click(); });
    EXPECT_EQ(SelectImage(*dm, form.CurrentKey(), dir.filePath("pictures")), 0);
}

TEST_F(ReferenceEditorsTest, TheDistributionPreviewFollowsTheListAndDeletingTheLastRowGoesBack)
{
    const int first = dm->ImportDistributionFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/spot.ies"));
    const int last = dm->ImportDistributionFile(QStringLiteral(BRISEL_TEST_DATA "/catalogue/obrien.ies"));
    // A key of 0 or less would mean an import failed.
    ASSERT_GT(first, 0);
    ASSERT_GT(last, 0);
    SetupData setup;
    DistributionPicker form(*dm, setup.polar);
    form.Open(last);
    form.show();
    // Every column shows its whole title.
    for (int column = 0; column < form.List()->columnCount(); ++column)
        EXPECT_GE(form.List()->columnWidth(column), form.List()->horizontalHeader()->sectionSizeHint(column))
            << form.List()->horizontalHeaderItem(column)->text().toStdString();
    // The preview waits for its timer, so right after Open no record has been previewed yet.
    EXPECT_EQ(form.PreviewKey(), 0);
    EXPECT_TRUE(form.PreviewTimer().isActive());
    // The margin lets the timer fire and the preview load.
    QTest::qWait(DistributionPicker::PreviewDelayMs + 200);
    EXPECT_EQ(form.PreviewKey(), form.CurrentKey());
    EXPECT_TRUE(form.PreviewRecord().Valid);

    // Armed for the delete question asked below.
    Answer("Yes");
    form.Navigate(ReferenceTableEditor::Last);
    const int lastRow = form.List()->currentRow();
    form.Navigate(ReferenceTableEditor::Delete);
    EXPECT_EQ(form.List()->rowCount(), 1);
    // With two rows the last is row 1; after it is deleted one row is left and row 0 becomes
    // current.
    EXPECT_EQ(form.List()->currentRow(), lastRow - 1);
}

}  // namespace
}  // namespace brisel
