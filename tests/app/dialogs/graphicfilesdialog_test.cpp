/*
 * Tests the graphic-files dialog: an outline tree whose checkable nodes set flags in the
 * graphicFileChoice of the SetupData it edits, a folder button, and a file-type list kept in step
 * with a JPG box whose state lands in dataSheetChoice.GENJPG and in the format that
 * GraphicFileJobOf reports. Each test opens a LanguageFolder first. Some tests build the dialog
 * directly and read its Data(). Others go through WmfSettingsDialog with a WhenModal handler,
 * which works the open dialog and closes it, so the function's return value and the copied-back
 * data can be checked.
 */
#include "app/guitest.h"

#include "app/dialogs/graphicfilesdialog.h"
#include "catalogue/products/productgraphicfiles.h"
#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace brisel {
namespace {

class TestGraphicFilesDialog : public GraphicFilesDialog {
public:
    using GraphicFilesDialog::GraphicFilesDialog;

protected:
    // A fixed folder, so DirBtn sets a folder without a folder dialog.
    QString ChooseFolder(const QString &) override { return "/out/Web Graphics"; }
};

TEST(BrWSetFormTest, ClickingANodeTogglesItsFlag)
{
    LanguageFolder folder;
    SetupData data;
    data.graphicFileChoice.UGR = true;
    data.files.graphicFolder = "/out";
    TestGraphicFilesDialog form(data);
    // Shown, so the outline's clicks work as on screen.
    form.show();
    auto *outline = form.findChild<QTreeWidget *>("Outline");
    const std::vector<QTreeWidgetItem *> nodes = OutlineNodes(outline);
    // Eleven nodes; node 10 starts checked because UGR was set before the dialog opened.
    ASSERT_EQ(nodes.size(), 11u);
    EXPECT_EQ(nodes[0]->text(0), "Diagramme");
    EXPECT_EQ(nodes[3]->text(0), QString::fromUtf8("Lichtstärketabelle"));
    EXPECT_EQ(nodes[9]->text(0), QString::fromUtf8("Söllner"));
    EXPECT_EQ(nodes[10]->checkState(0), Qt::Checked);
    QStringList captions;  // each diagram named once: the catalogue polar diagram has its own
    for (const QTreeWidgetItem *node : nodes)
        captions << node->text(0);
    // After removing duplicates the count must be unchanged, or some caption appears twice.
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), qsizetype(nodes.size())) << captions.join(u'|').toStdString();

    // Nodes 0 and 8 carry no flag; node 3 is clicked here and again below, so it ends off.
    for (int i : {0, 1, 2, 3, 5, 8, 9, 10})
        ClickOutlineNode(outline, nodes[i]);
    ClickOutlineNode(outline, nodes[3]);  // twice: off again
    EXPECT_EQ(form.findChild<QLabel *>("NodeNumber")->text(), "4");

    // The four flags set match the four flagged nodes clicked once (1, 2, 5 and 9); UGR was
    // cleared by the click on node 10.
    const DiagramChoice &chosen = form.Data().graphicFileChoice;
    EXPECT_TRUE(chosen.POLAR);
    EXPECT_TRUE(chosen.POLAR2);
    EXPECT_FALSE(chosen.LVTable);
    EXPECT_FALSE(chosen.Kegel);
    EXPECT_TRUE(chosen.ISO1);
    EXPECT_FALSE(chosen.BBK);
    EXPECT_FALSE(chosen.UTIFACT);
    EXPECT_TRUE(chosen.SOELLNER);
    EXPECT_FALSE(chosen.UGR);
    EXPECT_EQ(nodes[1]->checkState(0), Qt::Checked);
    EXPECT_EQ(nodes[10]->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(nodes[0]->data(0, Qt::CheckStateRole).isValid());  // neither root nor glare group
    EXPECT_FALSE(nodes[8]->data(0, Qt::CheckStateRole).isValid());  // have a flag

    // The chosen folder goes both into the data and into the folder field.
    form.findChild<QPushButton *>("DirBtn")->click();
    EXPECT_EQ(form.Data().files.graphicFolder, "/out/Web Graphics");
    EXPECT_EQ(form.findChild<QLineEdit *>("DirEdit")->text(), "/out/Web Graphics");
}

// The JPEG switch is in the dialog and is what the batch run reads.
TEST(BrWSetFormTest, TheJpegBoxChoosesJpegFiles)
{
    LanguageFolder folder;
    SetupData data;
    // The handler runs once the function opens the dialog modally.
    WhenModal<GraphicFilesDialog>([](GraphicFilesDialog *form) {
        auto *jpeg = form->findChild<QCheckBox *>("JpgCheck");
        EXPECT_TRUE(jpeg->isVisible());
        jpeg->click();
        form->findChild<QPushButton *>("OKBtn")->click();
    });
    // The function returns true after OK and copies the choice back into data.
    ASSERT_TRUE(WmfSettingsDialog(data));
    EXPECT_TRUE(data.dataSheetChoice.GENJPG);
    // GraphicFileJobOf reads the same flag, so the batch run writes JPEG files.
    EXPECT_EQ(GraphicFileJobOf(data).format, GraphicFormat::Jpeg);
}

// The file type list offers what brisel-cli writes; the JPG box is its JPG entry.
TEST(BrWSetFormTest, TheFileTypeListChoosesPngSvgOrPdf)
{
    LanguageFolder folder;
    SetupData data;
    data.dataSheetChoice.GENJPG = true;  // settings of an earlier release
    WhenModal<GraphicFilesDialog>([](GraphicFilesDialog *form) {
        auto *type = form->findChild<QComboBox *>("FormatBox");
        auto *jpeg = form->findChild<QCheckBox *>("JpgCheck");
        // A stored GENJPG shows JPG in the type list.
        EXPECT_EQ(type->currentText(), "JPG");
        // Choosing SVG clears the box; checking the box selects JPG again, so the box and the list
        // stay in step.
        type->setCurrentIndex(type->findText("SVG"));
        EXPECT_FALSE(jpeg->isChecked());
        jpeg->click();
        EXPECT_EQ(type->currentText(), "JPG");
        type->setCurrentIndex(type->findText("PDF"));
        form->findChild<QPushButton *>("OKBtn")->click();
    });
    ASSERT_TRUE(WmfSettingsDialog(data));
    EXPECT_EQ(GraphicFileJobOf(data).format, GraphicFormat::Pdf);
    // After PDF the old JPG flag is cleared as well.
    EXPECT_FALSE(data.dataSheetChoice.GENJPG);
}

TEST(BrWSetFormTest, OnlyOkCopiesTheChoiceBack)
{
    LanguageFolder folder;
    SetupData data;
    // Abort first, then OK, on the same data.
    for (const char *button : {"AbortBtn", "OKBtn"}) {
        WhenModal<GraphicFilesDialog>([button](GraphicFilesDialog *form) {
            auto *outline = form->findChild<QTreeWidget *>("Outline");
            // Node 6 is clicked in both rounds.
            ClickOutlineNode(outline, OutlineNodes(outline)[6]);
            form->findChild<QPushButton *>(button)->click();
        });
        const bool confirmed = WmfSettingsDialog(data);
        EXPECT_EQ(confirmed, QString(button) == "OKBtn");
        // After Abort the flag stays off; only the OK round sets it.
        EXPECT_EQ(data.graphicFileChoice.BBK, confirmed);
    }
}

TEST(BrWSetFormTest, TextsComeFromTheMessageAndFormTextFiles)
{
    LanguageFolder folder;
    // Minimal files: one message and one form text.
    WriteFile(folder.Path("KVRLANG.BME"), "[REPORTMSG]\r\nGRP3=isolux diagram\r\n");
    WriteFile(folder.Path("KVRLANG.BRE"), "[TBrWSetForm]\r\nDiagLabel=<b>kinds</b>\r\n");
    // Opened before the dialog is built, so its node captions come from this file.
    OpenMessageTable(folder.Path("KVRLANG.BME"), NullMessageSink::Instance());
    GraphicFilesDialog form{SetupData{}};
    EXPECT_EQ(OutlineNodes(form.findChild<QTreeWidget *>("Outline"))[5]->text(0), "isolux diagram");
    EXPECT_EQ(form.windowTitle(), "Brisel WMF-Generation");
    const auto *label = form.findChild<QLabel *>("DiagLabel");
    EXPECT_EQ(label->text(), "<b>kinds</b>");
    // Plain text, so the markup is shown as typed and not rendered.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The defaults of the other nodes were added to the message file.
    EXPECT_EQ(LanguageFile(folder.Path("KVRLANG.BME")).ReadString("REPORTMSG", "GRP8b", ""), "UGR");
    // Closed at the end, so later tests do not read this test's message table.
    CloseMessageTable(false);
}

}  // namespace
}  // namespace brisel
