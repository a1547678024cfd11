#include "app/guitest.h"
#include "app/sampleform.h"

#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/ui/dialogtool.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/textslots.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(DialogToolTest, TranslateFormAppliesTheKeyOfEveryKindOfControl)
{
    LanguageFolder folder;
    folder.Add("KVRLANG.BRG");
    SampleForm form;
    TranslateForm(folder.Path("KVRLANG.BRG"), &form);

    EXPECT_EQ(form.windowTitle(), "Beispiel");
    EXPECT_EQ(form.OkBtn->text(), QString::fromUtf8("Schließen"));  // "OkBtn =" is another key
    EXPECT_EQ(form.OkBtn->toolTip(), "");                           // an empty hint clears the hint
    EXPECT_EQ(form.SpeedBtn->toolTip(), "schnell");
    EXPECT_EQ(form.EmptiedLabel->text(), "");  // an empty value empties the caption
    EXPECT_EQ(form.KeptLabel->text(), "kept");  // "XXXXX" keeps the built-in one
    EXPECT_EQ(form.CurveGroup->title(), "Kurven");
    EXPECT_EQ(form.Curves[0]->text(), "coloured lines");
    EXPECT_EQ(form.Curves[1]->text(), "gepunktet");
    EXPECT_EQ(form.Tabs->tabText(0), "one");
    EXPECT_EQ(form.Tabs->tabText(1), "zwei");
    EXPECT_EQ(form.Combo->itemText(0), "A");
    EXPECT_EQ(form.GridModel->headerData(0, Qt::Horizontal).toString(), "Artikel");
    EXPECT_EQ(form.GridModel->headerData(1, Qt::Horizontal).toString(), "no field");
    EXPECT_EQ(form.Navi->actions()[0]->toolTip(), "first record");
    EXPECT_EQ(form.Navi->actions()[1]->toolTip(), QString::fromUtf8("zurück"));
    EXPECT_EQ(form.Pages->tabText(0), "first");
    EXPECT_EQ(form.Pages->tabText(1), "zweite");

    // Texts from the file are plain text, even when they look like markup.
    EXPECT_EQ(form.TitleLabel->text(), "<b>fett</b>");
    EXPECT_EQ(form.TitleLabel->textFormat(), Qt::PlainText);
    QWidget *pageB = form.Pages->widget(1);
    EXPECT_EQ(HintOf(pageB, form.Pages->tabToolTip(1)), "<i>zweite Seite</i>");
    EXPECT_FALSE(form.Pages->tabToolTip(1).contains("<i>"));
    EXPECT_TRUE(form.Pages->tabToolTip(1).contains("&lt;i&gt;zweite Seite&lt;/i&gt;"));

    // A missing file changes nothing.
    SampleForm untouched;
    TranslateForm(folder.Path("KVRLANG.BRE"), &untouched);
    EXPECT_EQ(untouched.windowTitle(), "sample");
    EXPECT_EQ(untouched.OkBtn->text(), "OK");
    EXPECT_EQ(untouched.OkBtn->toolTip(), "close the window");
}

TEST(DialogToolTest, TranslateMenuReachesTheSecondLevelOnly)
{
    LanguageFolder folder;
    folder.Add("KVRLANG.BRG");
    SampleForm form;
    TranslateMenu(folder.Path("KVRLANG.BRG"), form.Menu);
    EXPECT_EQ(form.FileMenu->text(), "&Datei");
    EXPECT_EQ(form.FileMenu->statusTip(), "Dateibefehle");
    EXPECT_EQ(form.OpenItem->text(), QString::fromUtf8("Ö&ffnen"));
    EXPECT_EQ(form.ExportMenu->text(), "&Ausgabe");
    EXPECT_EQ(form.ExportItem->text(), "third level");
}

std::vector<std::pair<QString, QString>> SectionEntries(const QString &file, const QString &name)
{
    const LanguageFile table(file);
    std::vector<std::pair<QString, QString>> entries;
    for (int i = 0; i < table.SectionCount(); ++i)
        if (table.Section(i).Name == name)
            for (const LanguageEntry &entry : table.Section(i).Entries)
                entries.emplace_back(entry.Key, entry.Value);
    return entries;
}

TEST(DialogToolTest, RecordingWritesWhatTheWindowShowsAndRewritesOnlyItsSection)
{
    LanguageFolder folder;
    const QString file = folder.Path("KVRLANG.BRE");
    WriteFile(file, "[Menu]\r\nOldItem=kept\r\n[TSampleForm]\r\nGone=stale entry\r\n[TOther]\r\nX=y\r\n");
    SampleForm form;
    form.EmptiedLabel->setText("");
    CollectingMessageSink sink;
    ASSERT_TRUE(RecordFormTexts(file, &form, sink));
    ASSERT_TRUE(RecordMenuTexts(file, form.Menu, sink));
    EXPECT_TRUE(sink.Messages.empty());

    using Entries = std::vector<std::pair<QString, QString>>;
    // Sorted by key; the empty label and the speed button's empty hint are left out, so are the
    // grid column without a field and the hints of tab set, combo box and grid.
    EXPECT_EQ(SectionEntries(file, "TSampleForm"), (Entries{
                                                       {"CAPTION", "sample"},
                                                       {"Combo0", "a"},
                                                       {"Combo1", "b"},
                                                       {"CurveGroup", "curves as "},
                                                       {"CurveGroup0", "coloured lines"},
                                                       {"CurveGroup1", "dotted lines"},
                                                       {"GridPR_QVNO", "number"},
                                                       {"KeptLabel", "kept"},
                                                       {"Navi0Hint", "first record"},
                                                       {"Navi1Hint", "prior record"},
                                                       {"OkBtn", "OK"},
                                                       {"OkBtnHint", "close the window"},
                                                       {"PageA", "first"},
                                                       {"PageB", "second"},
                                                       {"SpeedBtn", "S"},
                                                       {"Tabs0", "one"},
                                                       {"Tabs1", "two"},
                                                       {"TitleLabel", "title"},
                                                   }));
    // The menu's section keeps its other entries; the third level is not recorded.
    EXPECT_EQ(SectionEntries(file, "Menu"), (Entries{
                                                {"ExportMenu", "&Export"},
                                                {"FileMenu", "&File"},
                                                {"OldItem", "kept"},
                                                {"OpenItem", "&Open"},
                                            }));
    EXPECT_EQ(SectionEntries(file, "TOther"), (Entries{{"X", "y"}}));

    // What was recorded translates a window back to the same texts.
    SampleForm other;
    other.setWindowTitle("changed");
    other.Combo->setItemText(1, "changed");
    TranslateForm(file, &other);
    EXPECT_EQ(other.windowTitle(), "sample");
    EXPECT_EQ(other.Combo->itemText(1), "b");
}

TEST(DialogToolTest, AFormTextFileThatCannotBeWrittenIsReportedOnceInAMessageBox)
{
    LanguageFolder folder;
    const QString file = folder.Path("KVRLANG.BRE");
    WriteFile(file, "[TSampleForm]\r\nCAPTION=old\r\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
    SampleForm form;

    QString shown;
    WhenModal<MessageDialog>([&shown](MessageDialog *box) {
        shown = box->findChild<QLabel *>("Message")->text();
        box->reject();
    });
    EXPECT_FALSE(RecordFormTexts(file, &form, MessageBoxSink::Instance()));
    EXPECT_TRUE(shown.contains(file)) << shown.toStdString();

    // Once per file: the next failure is not shown again.
    CollectingMessageSink sink;
    EXPECT_FALSE(RecordFormTexts(file, &form, sink));
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(FileBytes(file), "[TSampleForm]\r\nCAPTION=old\r\n");
}

}  // namespace
}  // namespace brisel
