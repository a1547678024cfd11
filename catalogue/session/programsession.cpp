/*
 * Runs the program's start-up and shutdown around one SetupData and one optional Catalogue.
 * InitialiseSettings fills the setup from the settings file, makes the graphic folders and opens
 * the message table. CreateDataModule then opens the catalogue named by CatalogueToOpen, asking
 * for passwords as needed. Shutdown, run once by hand or by the destructor, drops the catalogue
 * first, and writes the settings and closes the message table only when InitialiseSettings has
 * finished.
 */
#include "catalogue/session/programsession.h"

#include "calc/road/roadcalcsettings.h"
#include "catalogue/engine/cataloguelocation.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/settings/settingsstore.h"
#include "photometry/common/messagesink.h"
#include "translation/languageselection.h"

#include <QDir>
#include <QFileInfo>

namespace brisel {

ProgramSession::ProgramSession(const SessionFolders &folders, MessageSink &sink) : mFolders(folders), mSink(sink) {}

ProgramSession::~ProgramSession()
{
    Shutdown();
}

void ProgramSession::InitialiseSettings()
{
    // Starts from default values so a repeated call keeps nothing from an earlier one.
    mSetup = SetupData();
    mSetup.StartFolder = mFolders.startFolder;
    mSetup.ProgramFolder = mFolders.programFolder;
    // Taken before ReadSetupData, since only a missing file selects EN 13201 below.
    const bool newSettings = !QFileInfo::exists(mFolders.settingsFile);
    // Values outside their ranges are named once, together.
    if (const QStringList notes = ReadSetupData(mSetup, mFolders.settingsFile); !notes.isEmpty())
        mSink.Information(notes.join(u'\n').toStdString());
    // New settings calculate roads after EN 13201-3 (DIN 5044 is withdrawn); settings that exist
    // keep the standard they hold, DIN 5044 when they name none.
    if (newSettings)
        mSetup.planningAid.standard = mSetup.roadCalculation.standard = kRoadStandardEn13201;

    const QDir output(mSetup.files.graphicFolder);
    // mkdir's result is ignored: each GraphicFolders entry gets its path whether or not the folder
    // could be made.
    for (int i = 0; i < GraphicSubfolderCount; ++i) {
        const QString name = QLatin1String(GraphicSubfolders[i]);
        output.mkdir(name);
        mSetup.GraphicFolders[size_t(i)] = output.filePath(name);
    }

    // The message and form-text files come from the language selection just set, so these lines
    // must follow it.
    Languages() = {mSetup.ProgramFolder, mSetup.misc.language, mSetup.misc.language};
    mSetup.MessageFile = Languages().MessageFile();
    mSetup.FormTextFile = Languages().FormTextFile();
    OpenMessageTable(mSetup.MessageFile, mSink);

    ReportSettings &report = mSetup.report;
    report.defaultHeader1 = GetMessage(QStringLiteral("HDMSG"), QStringLiteral("HDM1"), report.defaultHeader1).left(60);
    report.defaultHeader2 = GetMessage(QStringLiteral("HDMSG"), QStringLiteral("HDM2"), report.defaultHeader2).left(60);
    mSetup.header.line1Text = report.defaultHeader1.left(80);

    // Plane modes above 1 show the plane list; without one they fall back to the standard planes.
    if (mSetup.polar.planeChoice > 1 && mSetup.polar.planes.empty())
        mSetup.polar.planeChoice = 0;
    mInitialised = true;
}

QString ProgramSession::DatabasePath() const
{
    return QDir(mFolders.programFolder).filePath(QStringLiteral("BRSL32.MDB"));
}

QString ProgramSession::CatalogueToOpen() const
{
    // Priority: the command-line choice, then the trimmed setting, then BRSL32.MDB in the program
    // folder; a blank setting counts as none.
    if (!mChosenCatalogue.isEmpty())
        return mChosenCatalogue;
    if (!mSetup.files.catalogue.trimmed().isEmpty())
        return mSetup.files.catalogue.trimmed();
    return DatabasePath();
}

Catalogue *ProgramSession::CreateDataModule(const PasswordPrompt &prompt, const std::function<void()> &upgrading)
{
    mDataModule.reset();
    try {
        CatalogueLocation location = CatalogueLocation::Parse(CatalogueToOpen());
        // refused is false on the first attempt and true on each attempt after a prompted
        // password, so the prompt can say the last one was refused.
        for (bool refused = false;; refused = true) {
            try {
                mDataModule = std::make_unique<Catalogue>(location, mSink, CatalogueConnection::DefaultBusyTimeoutMs,
                                                       CatalogueAccess::ReadWrite, upgrading);
                break;
            } catch (const PasswordRequired &) {
                const std::optional<QString> password =
                    prompt && location.IsServer() ? prompt(location.Name(), refused) : std::nullopt;
                if (!password)
                    throw;
                location.SetPassword(*password);
            }
        }
    } catch (const CatalogueError &error) {
        // Any CatalogueError, including one from Parse, is reported and leaves the data module
        // null.
        mSink.Error(error.message().toStdString());
        mDataModule.reset();
    }
    return mDataModule.get();
}

void ProgramSession::Shutdown()
{
    // Makes the destructor do nothing after an explicit Shutdown.
    if (mShutDown)
        return;
    mShutDown = true;
    mDataModule.reset();
    if (!mInitialised)
        return;
    if (!WriteSetupData(mSetup, mFolders.settingsFile))
        mSink.Error((QStringLiteral("cannot write the settings : ") + mFolders.settingsFile).toStdString());
    CloseMessageTable();
}

}  // namespace brisel
