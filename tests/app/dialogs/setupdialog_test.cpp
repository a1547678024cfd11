/*
 * Drives the setup dialog through its named child widgets and checks what it writes into its copy
 * of the settings, which changes set Modified, how the address page feeds the data-sheet footer,
 * and how its texts are recorded to and read from the language file. TestSetupDialog answers the
 * folder browser and the colour picker with fixed values, so clicks on the browse and colour
 * buttons need no user. The later tests run RunSetupDialog and RunSetupCommand with the dialog
 * answered through WhenModal. They check that Abort leaves the settings untouched, and that a
 * language change stores the settings, writes the old message table back and opens the table of
 * the translation language.
 */
#include "app/guitest.h"

#include "app/dialogs/setupcommand.h"
#include "app/dialogs/setupdialog.h"
#include "catalogue/products/productdatasheets.h"
#include "catalogue/settings/settingsstore.h"
#include "photometry/common/messagesink.h"
#include "translation/languagefile.h"
#include "translation/programmessages.h"
#include "translation/messagetable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// The dialog with the folder browser and the colour dialog answered by the test.
class TestSetupDialog : public SetupDialog {
public:
    using SetupDialog::SetupDialog;
    // Returned by every ChooseFolder call; set it before clicking a browse button.
    QString Folder;
    // Returned by ChooseColor as a chosen colour on every call, so the test never takes the cancel
    // path.
    QColor Colour;

protected:
    QString ChooseFolder(const QString &) override { return Folder; }
    std::optional<QColor> ChooseColor(const QColor &) override { return Colour; }
};

// Finds a named child of the given type and records a non-fatal failure naming it when it is
// absent; the pointer is returned either way, so it is null in that case.
template <class Widget>
Widget *Child(QWidget *dialog, const char *name)
{
    auto *widget = dialog->findChild<Widget *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(SetupDlgTest, OkTakesEveryFieldIntoTheCopy)
{
    LanguageFolder folder;
    SetupData data;
    data.files.catalogueFolder = "/data/catalogue/QVKAT.DB";
    data.files.eulumdatFolder = "/data/ldt";
    TestSetupDialog dialog(data, 1);
    // Mixed case on purpose, so that the check below can show the chosen path is stored as it is.
    dialog.Folder = "/Data/Mixed Case";

    EXPECT_EQ(Child<QLineEdit>(&dialog, "DataDirEdit")->text(), "/data/ldt");
    // The click goes through the overridden ChooseFolder, which answers with Folder.
    Child<QPushButton>(&dialog, "DataDirBtn")->click();
    Child<QLineEdit>(&dialog, "ExtEdit")->clear();
    // "iesx" is typed but the copy holds "ies": only the first three characters of the extension
    // are kept.
    QTest::keyClicks(Child<QLineEdit>(&dialog, "ExtEdit"), "iesx");
    Child<QLineEdit>(&dialog, "TelEdit")->clear();
    QTest::keyClicks(Child<QLineEdit>(&dialog, "TelEdit"), "+49 30 123");
    Child<QDoubleSpinBox>(&dialog, "BorderEdit")->setValue(2.25);
    // The copy keeps both the index and a width derived from it: bold index 8 gives BoldLineWidth
    // 100, and thin index 1 gives ThinLineWidth 2.
    Child<QComboBox>(&dialog, "BoldCombo")->setCurrentIndex(8);
    Child<QComboBox>(&dialog, "ThinCombo")->setCurrentIndex(1);
    // A ticked preview check shows up as misc.viewMode 2.
    Child<QCheckBox>(&dialog, "PreviewCheck")->setChecked(true);
    Child<QCheckBox>(&dialog, "LegendCheck")->setChecked(false);
    Child<QComboBox>(&dialog, "ProgLangCombo")->setCurrentIndex(0);
    // The translation language is not kept in the copy; it is read back through
    // TranslationLanguage().
    Child<QComboBox>(&dialog, "TransLangCombo")->setCurrentIndex(4);
    Child<QPushButton>(&dialog, "OKBtn")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SetupData &copy = dialog.Data();
    EXPECT_EQ(copy.files.eulumdatFolder, "/Data/Mixed Case");  // kept as chosen, not upper-cased
    EXPECT_EQ(copy.files.eulumdatExtension, "ies");
    EXPECT_EQ(copy.user.telephone, "+49 30 123");
    EXPECT_EQ(copy.print.leftBorder, 2.25);
    EXPECT_EQ(copy.print.boldLineIndex, 8);
    EXPECT_EQ(copy.print.BoldLineWidth, 100);
    EXPECT_EQ(copy.print.thinLineIndex, 1);
    EXPECT_EQ(copy.print.ThinLineWidth, 2);
    EXPECT_EQ(copy.misc.viewMode, 2);
    EXPECT_FALSE(copy.misc.printLegend);
    EXPECT_EQ(copy.misc.language, 0);
    EXPECT_EQ(dialog.TranslationLanguage(), 4);
    // This field was never touched, yet "/data/catalogue/QVKAT.DB" comes back without its ".DB"
    // extension.
    EXPECT_EQ(copy.files.catalogueFolder, "/data/catalogue/QVKAT");
    EXPECT_TRUE(dialog.Modified());
}

// Only interpolation, the left border, the thin lines, the translation language and the curve mode
// set Modified; the telephone, a folder and the print-legend check leave it false.
TEST(SetupDlgTest, OnlySomeChangesAskForTheSettingsToBeWrittenAtOnce)
{
    LanguageFolder folder;
    struct Case {
        const char *Change;
        std::function<void(TestSetupDialog &)> Make;
        bool Modified;
    };
    const Case cases[] = {
        {"nothing", [](TestSetupDialog &) {}, false},
        {"telephone", [](TestSetupDialog &d) { QTest::keyClicks(Child<QLineEdit>(&d, "TelEdit"), "9"); }, false},
        {"folder", [](TestSetupDialog &d) { Child<QPushButton>(&d, "ImaDirBtn")->click(); }, false},
        {"print legend", [](TestSetupDialog &d) { Child<QCheckBox>(&d, "LegendCheck")->toggle(); }, false},
        {"interpolation", [](TestSetupDialog &d) { Child<QCheckBox>(&d, "IpolCheck")->toggle(); }, true},
        {"left border", [](TestSetupDialog &d) { Child<QDoubleSpinBox>(&d, "BorderEdit")->setValue(3); }, true},
        {"thin lines", [](TestSetupDialog &d) { Child<QComboBox>(&d, "ThinCombo")->setCurrentIndex(3); }, true},
        {"translation language",
         [](TestSetupDialog &d) { Child<QComboBox>(&d, "TransLangCombo")->setCurrentIndex(2); }, true},
        {"curves as",
         [](TestSetupDialog &d) { Child<QWidget>(&d, "CurveGroup")->findChildren<QRadioButton *>()[1]->click(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Change);
        // Each case gets a fresh dialog on default settings, so no change carries over into the
        // next case.
        TestSetupDialog dialog(SetupData{}, 1);
        // Gives the "folder" case's click on ImaDirBtn a path to take.
        dialog.Folder = "/images";
        c.Make(dialog);
        // accept() is called directly instead of clicking OK; Modified is read only after it.
        dialog.accept();
        EXPECT_EQ(dialog.Modified(), c.Modified);
    }
}

// A new installation prints no address; what the address page takes is the data-sheet footer.
TEST(SetupDlgTest, TheAddressPageGivesTheDataSheetFooter)
{
    LanguageFolder folder;
    // Default settings give an empty footer: a new installation prints no address.
    EXPECT_EQ(DataSheetLayout(SetupData{}).footer, QString());
    TestSetupDialog dialog(SetupData{}, 1);
    auto *print = Child<QCheckBox>(&dialog, "PrintAdrCheck");
    // The print-address check starts ticked, yet the footer stays empty while every address field
    // is empty.
    ASSERT_TRUE(print->isChecked());
    // Tab 3 is made current and the dialog shown, because isVisible() is false for any widget
    // whose window is not shown.
    Child<QTabBar>(&dialog, "SetupTabs")->setCurrentIndex(3);
    dialog.show();
    EXPECT_TRUE(print->isVisible());
    QTest::keyClicks(Child<QLineEdit>(&dialog, "AdrLine1Edit"), "Lumen & Co");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "AdrLine3Edit"), "Rue de la Loi 1");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "AdrLine4Edit"), "1000 Bruxelles");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "TelEdit"), "+32 2 555 01 02");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "FaxEdit"), "+32 2 555 01 03");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "EMailEdit"), "info@lumen.example");
    QTest::keyClicks(Child<QLineEdit>(&dialog, "WebEdit"), "www.lumen.example");
    dialog.accept();
    EXPECT_EQ(dialog.Data().user.email, "info@lumen.example");
    EXPECT_EQ(dialog.Data().user.web, "www.lumen.example");
    // The footer joins the non-empty address lines, "Tel." with the telephone, "Fax" with the fax,
    // the e-mail and the web address, separated by two spaces, a middle dot and two spaces. The
    // untouched second address line leaves no empty slot.
    EXPECT_EQ(DataSheetLayout(dialog.Data()).footer,
              QString::fromUtf8("Lumen & Co  ·  Rue de la Loi 1  ·  1000 Bruxelles  ·  Tel. +32 2 555 01 02  ·  "
                                "Fax +32 2 555 01 03  ·  info@lumen.example  ·  www.lumen.example"));

    // What an address line already gives is not repeated; "print address" off prints none.
    SetupData data = dialog.Data();
    // The same number now stands in an address line and in the telephone field, yet the checks
    // below expect it only once.
    data.user.addressLines[4] = "phone +32 2 555 01 02";
    data.user.addressLines[5] = "info@lumen.example";
    EXPECT_EQ(DataSheetLayout(data).footer.count(QStringLiteral("555 01 02")), 1);
    EXPECT_EQ(DataSheetLayout(data).footer.count(QStringLiteral("info@lumen.example")), 1);
    TestSetupDialog again(data, 1);
    // The dialog is built from filled data, so unticking here is a real change: Modified becomes
    // true and the footer empty.
    Child<QCheckBox>(&again, "PrintAdrCheck")->setChecked(false);
    again.accept();
    EXPECT_TRUE(again.Modified());
    EXPECT_EQ(DataSheetLayout(again.Data()).footer, QString());
}

// "curves as" is the curve mode of every diagram that has one, and shows the stored mode.
TEST(SetupDlgTest, CurvesAsSetsTheCurveModeOfEveryDiagram)
{
    LanguageFolder folder;
    SetupData data;
    // All three styles start at 0, so the first radio button must be the checked one.
    data.polar.curveStyle = data.floorCurves.curveStyle = data.planningAid.curveStyle = 0;
    TestSetupDialog dialog(data, 1);
    const QList<QRadioButton *> choices = Child<QWidget>(&dialog, "CurveGroup")->findChildren<QRadioButton *>();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices[0]->isChecked());
    choices[1]->click();
    dialog.accept();
    const SetupData &copy = dialog.Data();
    // One click on the second choice sets the curve style of all three diagrams to 1.
    EXPECT_EQ(std::vector<int>({copy.polar.curveStyle, copy.floorCurves.curveStyle, copy.planningAid.curveStyle}), std::vector<int>({1, 1, 1}));
    // A dialog built from that copy must select the second choice, so the group reflects the
    // stored style.
    TestSetupDialog again(copy, 1);
    EXPECT_TRUE(Child<QWidget>(&again, "CurveGroup")->findChildren<QRadioButton *>()[1]->isChecked());
}

TEST(SetupDlgTest, ACurveColourChangesThatColourOfEveryDiagramThatHasIt)
{
    LanguageFolder folder;
    const SetupData data;
    TestSetupDialog dialog(data, 1);
    dialog.Colour = QColor(0x12, 0x34, 0x56);
    // QColor(0x12, 0x34, 0x56) is stored as 0x563412: red in the low byte, blue in the high byte.
    const uint32_t bgr = 0x563412;

    // Button 4 writes index 3 of the polar colours only; the floor-curve and planning-aid arrays
    // stay as they were.
    Child<QPushButton>(&dialog, "ColorBtn4")->click();
    SetupData expected = data;
    expected.polar.curveColours[3] = bgr;
    EXPECT_TRUE(std::equal(std::begin(expected.polar.curveColours), std::end(expected.polar.curveColours),
                           std::begin(dialog.Data().polar.curveColours)));
    EXPECT_TRUE(std::equal(std::begin(data.floorCurves.curveColours), std::end(data.floorCurves.curveColours), std::begin(dialog.Data().floorCurves.curveColours)));
    EXPECT_TRUE(
        std::equal(std::begin(data.planningAid.curveColours), std::end(data.planningAid.curveColours), std::begin(dialog.Data().planningAid.curveColours)));
    EXPECT_EQ(Child<QWidget>(&dialog, "ColorSwatch4")->palette().color(QPalette::Window), dialog.Colour);

    // Button 2 writes index 1 in all three diagrams, while index 0 keeps its old value.
    Child<QPushButton>(&dialog, "ColorBtn2")->click();
    EXPECT_EQ(dialog.Data().polar.curveColours[1], bgr);
    EXPECT_EQ(dialog.Data().floorCurves.curveColours[1], bgr);
    EXPECT_EQ(dialog.Data().planningAid.curveColours[1], bgr);
    EXPECT_EQ(dialog.Data().polar.curveColours[0], data.polar.curveColours[0]);
    EXPECT_TRUE(dialog.Modified());
}

TEST(SetupDlgTest, TheDialogRecordsItsTextsWithoutAFileAndIsTranslatedWithOne)
{
    LanguageFolder folder;
    {
        // With no language file, building the dialog records its default texts into KVRLANG.BRE
        // under TSetupDlg. The inner scope ends the dialog before the file is read.
        SetupDialog dialog(SetupData{}, 1);
    }
    const LanguageFile recorded(folder.Path("KVRLANG.BRE"));
    // Keys are widget names; combo items and tab pages add their index to the name, as in
    // ProgLangCombo4 and SetupTabs1.
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "ExtLabel", "-"), "extension for EULUM-DAT");
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "SetupTabs1", "-"), "graphic parameters");
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "ProgLangCombo4", "-"), "Español");
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "BoldCombo2", "-"), "0,25 pt");
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "MultiStartCheck", "-"), "allow several running copies");
    // The "-" default comes back because the font list is never recorded.
    EXPECT_EQ(recorded.ReadString("TSetupDlg", "FontCombo0", "-"), "-");  // the installed fonts are no texts

    // CAPTION sets the window title. The empty OKBtn value gives an empty button text, not the
    // built-in one. AbortBtn is absent from the file, so it keeps its own text.
    WriteFile(folder.Path("KVRLANG.BRE"), "[TSetupDlg]\r\nExtLabel=Endung\r\nCAPTION=Einstellungen\r\nOKBtn=\r\n");
    SetupDialog dialog(SetupData{}, 1);
    EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
    EXPECT_EQ(Child<QLabel>(&dialog, "ExtLabel")->text(), "Endung");
    EXPECT_EQ(Child<QPushButton>(&dialog, "OKBtn")->text(), "");
    EXPECT_EQ(Child<QPushButton>(&dialog, "AbortBtn")->text(), "abort");
}

TEST(SetupDlgTest, AbortLeavesTheSettingsAlone)
{
    LanguageFolder folder;
    SetupData data;
    // A non-default value, so the check below shows that Abort does not touch it.
    int translation = 3;
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        Child<QComboBox>(dialog, "ProgLangCombo")->setCurrentIndex(0);
        Child<QLineEdit>(dialog, "ExtEdit")->setText("IES");
        Child<QPushButton>(dialog, "AbortBtn")->click();
    });
    // Abort makes RunSetupDialog return false. The language and the extension keep their starting
    // values, 1 and "LDT", though both were edited in the dialog.
    EXPECT_FALSE(RunSetupDialog(data, translation));
    EXPECT_EQ(data.misc.language, 1);
    EXPECT_EQ(data.files.eulumdatExtension, "LDT");
    EXPECT_EQ(translation, 3);
}

class SetupCommandTest : public ::testing::Test {
protected:
    LanguageFolder folder{1, 1};
    QString settings = folder.Path("config/BRSL32_2.ini");
    SetupData data;
    std::vector<bool> languageChanges;
    int confirmations = 0;
    // The first hook records its flag on each call: true once KVRLANG.BRG exists for language 0,
    // false for French, which has no form-text file. The second hook counts confirmations.
    SetupCommandHooks hooks{[this](bool exists) { languageChanges.push_back(exists); }, [this] { ++confirmations; }};

    void SetUp() override
    {
        data.StartFolder = folder.Path("");
        // Each test starts with the message table open on KVRLANG.BME.
        OpenMessageTable(folder.Path("KVRLANG.BME"), NullMessageSink::Instance());
    }
    void TearDown() override { CloseMessageTable(false); }
};

TEST_F(SetupCommandTest, ChangingTheLanguageStoresTheSettingsAndReopensTheMessageTable)
{
    // Gives program language 0 a form-text file, so the language hook gets true.
    WriteFile(folder.Path("KVRLANG.BRG"), "[TQVMainForm]\r\nCAPTION=Katalog\r\n");
    // The message exists only in memory; reading it from KVRLANG.BME further down shows that the
    // old table was written back on the language change.
    CurrentMessageTable()->PutMessage("qMSG", "DELMSG", "delete ?");  // not yet written
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        Child<QComboBox>(dialog, "ProgLangCombo")->setCurrentIndex(0);
        Child<QComboBox>(dialog, "TransLangCombo")->setCurrentIndex(0);
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    EXPECT_TRUE(RunSetupCommand(data, settings, hooks));

    EXPECT_EQ(Languages().Program, 0);
    EXPECT_EQ(Languages().Translation, 0);
    EXPECT_EQ(data.FormTextFile, folder.Path("KVRLANG.BRG"));
    EXPECT_EQ(languageChanges, std::vector<bool>{true});
    EXPECT_EQ(confirmations, 1);
    // The old table was written back; the new one is on the translation language's file.
    EXPECT_EQ(LanguageFile(folder.Path("KVRLANG.BME")).ReadString("qMSG", "DELMSG", ""), "delete ?");
    ASSERT_NE(CurrentMessageTable(), nullptr);
    EXPECT_EQ(CurrentMessageTable()->FileName(), folder.Path("KVRLANG.BMG"));
    EXPECT_EQ(data.MessageFile, folder.Path("KVRLANG.BMG"));
    // The settings were stored at once.
    SetupData stored;
    stored.StartFolder = folder.Path("");
    // The settings are read back from the file, which shows they were written during
    // RunSetupCommand itself.
    ReadSetupData(stored, settings);
    EXPECT_EQ(stored.misc.language, 0);
}

// Only the program language changed: the messages, and with them diagrams and data sheets,
// follow it at once.
TEST_F(SetupCommandTest, TheMessagesFollowTheProgramLanguageWhenTheTranslationLanguageWasLeftAlone)
{
    // Program and translation languages start equal, so the translation language follows the
    // program language to 0.
    Languages().Program = Languages().Translation = 1;
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        Child<QComboBox>(dialog, "ProgLangCombo")->setCurrentIndex(0);
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    EXPECT_TRUE(RunSetupCommand(data, settings, hooks));
    EXPECT_EQ(Languages().Translation, 0);
    EXPECT_EQ(CurrentMessageTable()->FileName(), folder.Path("KVRLANG.BMG"));
}

TEST_F(SetupCommandTest, ATranslationLanguageOfItsOwnKeepsTheProgramLanguage)
{
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        Child<QComboBox>(dialog, "ProgLangCombo")->setCurrentIndex(2);  // French, no form-text file
        Child<QComboBox>(dialog, "TransLangCombo")->setCurrentIndex(0);
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    EXPECT_TRUE(RunSetupCommand(data, settings, hooks));
    // False: French has no form-text file.
    EXPECT_EQ(languageChanges, std::vector<bool>{false});  // the main window records its texts
    EXPECT_EQ(Languages().Program, 2);
    EXPECT_EQ(CurrentMessageTable()->FileName(), folder.Path("KVRLANG.BMG"));  // messages follow the translation language

    // A change of the telephone only: it is stored at once, the languages stay.
    languageChanges.clear();
    WhenModal<SetupDialog>([](SetupDialog *dialog) {
        QTest::keyClicks(Child<QLineEdit>(dialog, "TelEdit"), "0");
        Child<QPushButton>(dialog, "OKBtn")->click();
    });
    // The file is removed first, so its reappearance shows that the telephone-only change was
    // written.
    QFile::remove(settings);
    EXPECT_TRUE(RunSetupCommand(data, settings, hooks));
    EXPECT_TRUE(QFile::exists(settings));
    // No language hook fires, yet the confirmation count rises to 2.
    EXPECT_TRUE(languageChanges.empty());
    EXPECT_EQ(confirmations, 2);
}

}  // namespace
}  // namespace brisel
