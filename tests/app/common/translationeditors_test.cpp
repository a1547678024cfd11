#include "app/guitest.h"
#include "app/sampleform.h"

#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"
#include "translation/messagetable.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/translationtable.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/formtexteditor.h"
#include "translation/ui/messagefileeditor.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

int RowOf(const FormTextRows &rows, const QString &item)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Slot.ItemName == item)
            return static_cast<int>(i);
    return -1;
}

void SetCell(TranslationTable *table, int row, const QString &text)
{
    ASSERT_GE(row, 0);
    table->item(row, 1)->setText(text);
}

void PressAndAnswer(QDialog *dialog, const char *button, MsgButton answer)
{
    WhenModal<MessageDialog>([answer](MessageDialog *box) {
        box->findChild<QPushButton *>(answer == MsgButton::Yes ? "Yes" : "No")->click();
    });
    dialog->findChild<QPushButton *>(button)->click();
}

TEST(TranslatorSimpleDlgTest, CtrlF2EditsTheWindowTextsIntoTheTranslationLanguage)
{
    LanguageFolder folder(0, 1);  // German program, English translation
    folder.Add("KVRLANG.BRG");
    const QString destination = folder.Path("KVRLANG.BRE");
    WriteFile(destination, "[TSampleForm]\r\nTitleLabel=\r\nKeptLabel=still here\r\n");
    SampleForm form;
    InstallFormTranslation(&form);
    EXPECT_EQ(form.windowTitle(), "Beispiel");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    FormTextRows rows;
    QString savedOnTabSwitch;
    WhenModal<FormTextEditor>([&](FormTextEditor *editor) {
        rows = editor->Rows();
        auto *table = editor->findChild<TranslationTable *>();
        ASSERT_EQ(table->rowCount(), int(rows.size()));
        EXPECT_EQ(table->Cell(RowOf(rows, "OkBtn"), 0), QString::fromUtf8("Schließen"));
        // An edit shows in the window at once.
        SetCell(table, RowOf(rows, "OkBtn"), "Close");
        EXPECT_EQ(form.OkBtn->text(), "Close");
        // Switching to the hints saves the texts.
        editor->findChild<QTabBar *>()->setCurrentIndex(1);
        savedOnTabSwitch = LanguageFile(destination).ReadString("TSampleForm", "OkBtn", "");
        SetCell(table, RowOf(rows, "SpeedBtn"), "fast");
        editor->findChild<QPushButton *>("OKBtn")->click();
    });
    QTest::keyClick(&form, Qt::Key_F2, Qt::ControlModifier);

    // Rows pair origin and destination by control, also where the destination empties a text.
    ASSERT_GE(RowOf(rows, "TitleLabel"), 0);
    EXPECT_EQ(rows[RowOf(rows, "TitleLabel")].OriginText, "<b>fett</b>");
    EXPECT_EQ(rows[RowOf(rows, "TitleLabel")].Text, "");
    EXPECT_EQ(rows[RowOf(rows, "KeptLabel")].Text, "still here");
    EXPECT_EQ(RowOf(rows, "EmptiedLabel"), -1);  // no text in the origin, no row
    EXPECT_EQ(rows[RowOf(rows, "Navi [2]")].OriginHint, QString::fromUtf8("zurück"));
    EXPECT_FALSE(rows[RowOf(rows, "Navi [2]")].TextEditable);
    EXPECT_EQ(rows[RowOf(rows, "Tabs [2]")].OriginText, "zwei");
    EXPECT_EQ(rows[RowOf(rows, "TSampleForm")].OriginText, "Beispiel");

    EXPECT_EQ(savedOnTabSwitch, "Close");
    const LanguageFile saved(destination);
    EXPECT_EQ(saved.ReadString("TSampleForm", "OkBtn", "-"), "Close");
    EXPECT_EQ(saved.ReadString("TSampleForm", "SpeedBtnHint", "-"), "fast");
    EXPECT_EQ(saved.ReadString("TSampleForm", "KeptLabel", "-"), "still here");
    EXPECT_EQ(saved.ReadString("TSampleForm", "CAPTION", "-"), "Beispiel");
    // The window keeps the destination texts.
    EXPECT_EQ(form.OkBtn->text(), "Close");
    EXPECT_EQ(form.SpeedBtn->toolTip(), "fast");
    EXPECT_EQ(form.KeptLabel->text(), "still here");
}

TEST(TranslatorSimpleDlgTest, AbortClosesOnlyAfterYesAndSavesNothing)
{
    LanguageFolder folder(0, 1);
    folder.Add("KVRLANG.BRG");
    SampleForm form;
    bool stillOpenAfterNo = false;
    WhenModal<FormTextEditor>([&](FormTextEditor *editor) {
        SetCell(editor->findChild<TranslationTable *>(), RowOf(editor->Rows(), "OkBtn"), "Close");
        PressAndAnswer(editor, "AbortBtn", MsgButton::No);
        stillOpenAfterNo = editor->isVisible();
        PressAndAnswer(editor, "AbortBtn", MsgButton::Yes);
    });
    OpenTranslationEditor(&form, folder.Path("KVRLANG.BRG"), folder.Path("KVRLANG.BRE"));
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_FALSE(QFile::exists(folder.Path("KVRLANG.BRE")));
}

TEST(TranslatorSimpleDlgTest, CtrlF3EditsTheMenu)
{
    LanguageFolder folder(0, 1);
    folder.Add("KVRLANG.BRG");
    SampleForm form;
    FormTranslationOptions options;
    options.Menu = form.Menu;
    InstallFormTranslation(&form, options);
    TranslateMenu(folder.Path("KVRLANG.BRG"), form.Menu);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QStringList items;
    WhenModal<FormTextEditor>([&](FormTextEditor *editor) {
        for (const FormTextRow &row : editor->Rows())
            items << row.Slot.ItemName;
        SetCell(editor->findChild<TranslationTable *>(), RowOf(editor->Rows(), "OpenItem"), "&Open");
        editor->accept();
    });
    QTest::keyClick(&form, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(items.join(' '), "FileMenu OpenItem ExportMenu");
    const LanguageFile saved(folder.Path("KVRLANG.BRE"));
    EXPECT_EQ(saved.ReadString("Menu", "OpenItem", "-"), "&Open");
    EXPECT_EQ(saved.ReadString("Menu", "FileMenu", "-"), "&Datei");
    EXPECT_EQ(saved.ReadString("Menu", "ExportItem", "-"), "-");
}

const QByteArray kSource = "[A]\r\nK1=one\r\nK2=two\r\n[B]\r\nK=three\r\nLong=" + QByteArray(150, 'x') + "\r\n";

TEST(TrnsmsgFormTest, OkWritesEveryKeyOfTheSourceIntoTheDestination)
{
    LanguageFolder folder(1, 0);  // English program, German translation
    WriteFile(folder.Path("KVRLANG.BME"), kSource);
    const QByteArray longText(150, 'y');
    WriteFile(folder.Path("KVRLANG.BMG"), "[A]\r\nK1=eins\r\n[B]\r\nLong=" + longText + "\r\n[Z]\r\nOnly=here\r\n");
    OpenMessageTable(folder.Path("KVRLANG.BME"), NullMessageSink::Instance());

    QStringList destinations;
    WhenModal<MessageFileEditor>([&](MessageFileEditor *editor) {
        auto *table = editor->findChild<TranslationTable *>();
        for (int row = 0; row < table->rowCount(); ++row)
            destinations << table->Cell(row, 1);
        SetCell(table, 1, "zwei");
        // Opening the cell editor on a long text keeps it whole.
        table->setCurrentCell(3, 1);
        const auto *cellEditor = table->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(cellEditor, nullptr);
        EXPECT_EQ(cellEditor->text(), longText);
        editor->findChild<QPushButton *>("OKBtn")->click();
    });
    RunMessageEditor();

    EXPECT_EQ(destinations.join('|'), "eins|||" + longText);
    EXPECT_EQ(FileBytes(folder.Path("KVRLANG.BMG")),
              "[A]\r\nK1=eins\r\nK2=zwei\r\n[B]\r\nK=\r\nLong=" + longText + "\r\n[Z]\r\nOnly=here\r\n");
    // The message table is opened anew on the translation language's file.
    ASSERT_NE(CurrentMessageTable(), nullptr);
    EXPECT_EQ(CurrentMessageTable()->FileName(), folder.Path("KVRLANG.BMG"));
    CloseMessageTable(false);
}

TEST(TrnsmsgFormTest, AMissingDestinationStartsAsACopyAndClosingAsks)
{
    LanguageFolder folder(1, 0);
    WriteFile(folder.Path("KVRLANG.BME"), kSource);
    QByteArray atOpening;
    bool stillOpenAfterNo = false;
    WhenModal<MessageFileEditor>([&](MessageFileEditor *editor) {
        atOpening = FileBytes(folder.Path("KVRLANG.BMG"));
        SetCell(editor->findChild<TranslationTable *>(), 0, "eins");
        WhenModal<MessageDialog>([](MessageDialog *box) { box->findChild<QPushButton *>("No")->click(); });
        editor->close();
        stillOpenAfterNo = editor->isVisible();
        WhenModal<MessageDialog>([](MessageDialog *box) { box->findChild<QPushButton *>("Yes")->click(); });
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    OpenMessageEditor(folder.Path("KVRLANG.BME"), folder.Path("KVRLANG.BMG"));
    EXPECT_EQ(atOpening, kSource);
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_EQ(FileBytes(folder.Path("KVRLANG.BMG")), kSource);

    // Without a source nothing opens.
    OpenMessageEditor(folder.Path("KVRLANG.BMF"), folder.Path("KVRLANG.BMN"));
    EXPECT_FALSE(QFile::exists(folder.Path("KVRLANG.BMN")));
}

}  // namespace
}  // namespace brisel
