// The settings dialogs confirmed without a change: each leaves every setting as it was, those of
// the other diagrams included.
#include "app/guitest.h"

#include "app/dialogs/conversiondialog.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/dialogs/graphicfilesdialog.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/dialogs/setupcommand.h"
#include "catalogue/settings/settingsstore.h"
#include "catalogue/settings/setupdata.h"
#include "output/diagrams/diagramkinds.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// The settings as the store writes them, every stored field (as text, so that a failure shows
// the lines that differ).
std::string Stored(const SetupData &setup, const QString &path)
{
    QFile::remove(path);
    EXPECT_TRUE(WriteSetupData(setup, path));
    return FileBytes(path).toStdString();
}

void PressOkOfTheNextDialog()
{
    WhenModal<QDialog>([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); });
}

// The fixture's diagram sections differ in every setting they could share: curve modes, mounting
// heights, road, factor and tilt.
TEST(SettingsDialogsTest, OkWithoutAChangeLeavesTheWholeSettingsFile)
{
    LanguageFolder folder;
    const QString settingsPath = folder.Path("BRSL32_2.ini");
    SetupData setup;
    setup.StartFolder = setup.ProgramFolder = folder.Path("");
    const auto readFixture = [&] {
        ASSERT_TRUE(ReadSetupData(setup, TestData("settings/sections_differ.ini")).isEmpty());
    };
    readFixture();
    const std::string before = Stored(setup, folder.Path("before.ini"));

    std::vector<std::pair<QString, std::function<bool()>>> dialogs = {
        {"setup", [&] { return RunSetupCommand(setup, settingsPath, {}); }},
        {"print settings", [&] { return EditPrintSettings(setup); }},
        {"graphic files", [&] { return WmfSettingsDialog(setup); }},
        {"conversion", [&] { return RunConversionDialog(setup.conversion, setup.files, nullptr); }},
    };
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.settingsPage != DiagramSettingsPage::None)
            dialogs.emplace_back(QString::fromUtf8(row.cliName ? row.cliName : row.tabCaption),
                                 [&setup, kind = row.kind] { return EditDiagramSettings(setup, kind); });
    for (const auto &[name, run] : dialogs) {
        SCOPED_TRACE(name.toStdString());
        readFixture();
        PressOkOfTheNextDialog();
        ASSERT_TRUE(run());
        EXPECT_EQ(Stored(setup, folder.Path("after.ini")), before);
    }
}

}  // namespace
}  // namespace brisel
