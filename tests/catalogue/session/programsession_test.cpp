/*
 * Tests ProgramSession against a temporary start folder, program folder and INI settings file that
 * live only for one test. A session is built from SessionFolders and a CollectingMessageSink.
 * InitialiseSettings reads the settings or sets their defaults. CreateDataModule opens the
 * catalogue, optionally asking for a password through a callback. Shutdown, or the end of the
 * session, writes the settings back. The tests check the outcome through SetupData, the sink's
 * messages and the keys found in the settings file afterwards.
 */
#include "calc/road/roadcalcsettings.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/session/programsession.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/testcluster.h"
#include "translation/languageselection.h"
#include "translation/messagetable.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace brisel {
namespace {

// The fixture gives each test a fresh QTemporaryDir. Members are initialised in declaration order,
// so dir is declared before folders, which builds its paths from it.
class ProgramSessionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // SetUp makes only the start and program folders, so the config folder must be created by
    // whatever first writes the settings file.
    SessionFolders folders{dir.filePath("start"), dir.filePath("program"), dir.filePath("config/BRSL32_2.ini")};
    CollectingMessageSink sink;

    void SetUp() override
    {
        // mkpath also creates the missing parents, so both folders exist before any session is
        // built.
        QDir().mkpath(folders.startFolder);
        QDir().mkpath(folders.programFolder);
    }

    // A new QSettings on each call reads what is on disk now, not a cached value. It gives an
    // empty string for a key that is not there.
    QString Stored(const QString &key) { return QSettings(folders.settingsFile, QSettings::IniFormat).value(key).toString(); }
};

// New settings calculate roads after EN 13201-3; existing settings keep their standard, DIN 5044
// when they name none.
TEST_F(ProgramSessionTest, NewSettingsCalculateRoadsAfterEn13201AndExistingOnesKeepTheirs)
{
    // There are three starting points. null means no settings file at all. An empty string means a
    // file with MISC/LANG but no STANDARD key. "1" means STANDARD=1 in both road sections. The
    // expected standards are EN 13201, DIN 5044 and EN 13201.
    const struct {
        const char *settings;  // null: no settings file yet
        int standard;
    } cases[] = {{nullptr, kRoadStandardEn13201}, {"", kRoadStandardDin5044}, {"1", kRoadStandardEn13201}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "none");
        // Removes the previous case's file, so the null case really starts without settings.
        QFile::remove(folders.settingsFile);
        if (c.settings) {
            // The QSettings object is destroyed at the end of this block, which writes the file
            // before the session reads it.
            QSettings settings(folders.settingsFile, QSettings::IniFormat);
            settings.setValue("MISC/LANG", "1");
            for (const char *section : {"SGLCALC", "PLDIAG"})
                if (*c.settings)
                    settings.setValue(QLatin1String(section) + "/STANDARD", c.settings);
        }
        ProgramSession session(folders, sink);
        session.InitialiseSettings();
        EXPECT_EQ(session.Setup().roadCalculation.standard, c.standard);
        EXPECT_EQ(session.Setup().planningAid.standard, c.standard);
    }
}

TEST_F(ProgramSessionTest, FirstStartPreparesFoldersMessagesAndSettings)
{
    {
        // The block closes the QSettings before the session opens the same file. SMODE=2 asks for
        // a plane choice, and LANG=0 selects language 0.
        QSettings settings(folders.settingsFile, QSettings::IniFormat);
        settings.setValue("POLAR/SMODE", "2");
        settings.setValue("MISC/LANG", "0");
    }
    // The message file holds only HDM1 of section HDMSG, with CRLF line ends.
    QFile messages(folders.programFolder + "/KVRLANG.BMG");
    ASSERT_TRUE(messages.open(QIODevice::WriteOnly));
    // The heading is longer than 60 characters, so the default header must hold only its first 60.
    const QString heading = "Langfeldleuchte mit einer sehr langen Bezeichnung, die mehr als sechzig Zeichen hat";
    messages.write("[HDMSG]\r\nHDM1=" + heading.toLatin1() + "\r\n");
    messages.close();

    ProgramSession session(folders, sink);
    session.InitialiseSettings();
    const SetupData &setup = session.Setup();
    EXPECT_EQ(setup.files.graphicFolder, folders.startFolder + "/GRAFIK");
    // InitialiseSettings has to create every graphic folder, not just name it.
    for (const QString &folder : setup.GraphicFolders)
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_EQ(setup.GraphicFolders[5], folders.startFolder + "/GRAFIK/E_MITTEL/TABELLE");
    EXPECT_EQ(setup.MessageFile, folders.programFolder + "/KVRLANG.BMG");
    EXPECT_EQ(setup.FormTextFile, folders.programFolder + "/KVRLANG.BRG");
    EXPECT_EQ(Languages().Program, 0);
    EXPECT_EQ(Languages().Translation, 0);
    EXPECT_EQ(setup.report.defaultHeader1, heading.left(60));
    // HDM2 is missing from the file, so the built-in text is used.
    EXPECT_EQ(setup.report.defaultHeader2, "point luminaire");
    EXPECT_EQ(setup.header.line1Text, setup.report.defaultHeader1);
    // SMODE is 2 but no PLANES list is stored, so the plane choice falls back to 0.
    EXPECT_EQ(setup.polar.planeChoice, 0);  // no plane list

    // The missing heading was added to the message file at once.
    EXPECT_EQ(session.Messages().GetMessage("HDMSG", "HDM2", ""), "point luminaire");

    // No catalogue next to the program: reported, not created; the settings are still written.
    EXPECT_EQ(session.CreateDataModule(), nullptr);
    // Exactly one message: the missing catalogue, and nothing else.
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0].text, ("Database : " + session.DatabasePath() + " not found !").toStdString());
    EXPECT_FALSE(QFile::exists(session.DatabasePath()));
    session.Shutdown();
    EXPECT_EQ(Stored("VERSION/Version"), "1.0");
    EXPECT_EQ(Stored("MISC/LANG"), "0");
}

TEST_F(ProgramSessionTest, TheCatalogueNextToTheProgramIsOpenedWhateverTheStartFolder)
{
    // The only catalogue is in the program folder, not in the start folder.
    CreateCatalogue(folders.programFolder + "/BRSL32.MDB");
    {
        // The block ends the session, and so writes the settings, before the file is checked
        // below.
        ProgramSession session(folders, sink);
        session.InitialiseSettings();
        Catalogue *dm = session.CreateDataModule();
        ASSERT_NE(dm, nullptr);
        // The catalogue is reported by its absolute path.
        EXPECT_EQ(dm->FileName(), QFileInfo(folders.programFolder + "/BRSL32.MDB").absoluteFilePath());
        // Setup() gives a changeable SetupData here. The changes reach the file only when the
        // session ends.
        session.Setup().misc.sortField = "PR_NAME";
        session.Setup().misc.currentProduct = 7;
    }  // ending the session writes the settings back
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(Stored("MISC/ActFld"), "PR_NAME");
    EXPECT_EQ(Stored("MISC/ActKey"), "7");
    // Opening the catalogue copies nothing into the start folder.
    EXPECT_FALSE(QFile::exists(folders.startFolder + "/BRSL32.MDB"));
}

// A server that wants a password asks for it, again after a wrong one, until it takes one or
// the user gives up; the password appears in no message.
TEST_F(ProgramSessionTest, AServerThatWantsAPasswordAsksForIt)
{
    const QString location = test::TestCluster::Instance().NewGuardedLocation();
    const QString right = QLatin1String(test::TestCluster::kGuardedPassword), wrong = "open";
    // The catalogue is created with the right password appended to the location. Afterwards the
    // server refuses any other password.
    CreateCatalogue(location + "&password=" + right);
    // answers are what the prompt returns, call by call. refused records the again flag of each
    // call.
    struct Case {
        std::vector<std::optional<QString>> answers;
        bool opens;
        std::vector<bool> refused;  // as the prompt was told
    };
    // Right at once gives one prompt. Wrong then right gives a second prompt, flagged again, and
    // opens. Wrong then cancel gives up after two prompts with one message. Cancel at once fails
    // after one prompt.
    const Case cases[] = {
        {{right}, true, {false}},
        {{wrong, right}, true, {false, true}},
        {{wrong, std::nullopt}, false, {false, true}},
        {{std::nullopt}, false, {false}},
    };
    for (const Case &c : cases) {
        sink.Messages.clear();
        ProgramSession session(folders, sink);
        session.ChooseCatalogue(location);
        std::vector<bool> refused;
        // The prompt records each again flag and returns the answers in order. Once they run out
        // it returns nullopt, which ends the attempts. The name it is shown must never contain the
        // password.
        Catalogue *dm = session.CreateDataModule([&](const QString &name, bool again) -> std::optional<QString> {
            EXPECT_FALSE(name.contains(right));
            refused.push_back(again);
            // After the first push refused.size() is 1, so the first call returns answers[0].
            return refused.size() <= c.answers.size() ? c.answers[refused.size() - 1] : std::nullopt;
        });
        // On failure, shows how many answers were given and the first message, if any.
        EXPECT_EQ(dm != nullptr, c.opens) << c.answers.size() << (sink.Messages.empty() ? std::string() : sink.Messages[0].text);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(sink.Messages.size(), c.opens ? 0u : 1u);
        for (const auto &m : sink.Messages)
            EXPECT_EQ(m.text.find(right.toStdString()), std::string::npos) << m.text;
    }

    // Without a prompt the server's refusal is the message.
    sink.Messages.clear();
    // CreateDataModule without a callback cannot ask, so the server's refusal becomes the one
    // message.
    ProgramSession session(folders, sink);
    session.ChooseCatalogue(location);
    EXPECT_EQ(session.CreateDataModule(), nullptr);
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_NE(sink.Messages[0].text.find("password"), std::string::npos) << sink.Messages[0].text;
}

}  // namespace
}  // namespace brisel
