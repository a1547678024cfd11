#include "app/mainwindow/programstart.h"

#include "app/dialogs/logindialog.h"
#include "app/mainwindow/accesscataloguestart.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/startsplash.h"
#include "catalogue/accessfile.h"
#include "catalogue/drawingsettings.h"
#include "catalogue/programsession.h"
#include "catalogue/sessionfolders.h"
#include "catalogue/settingsstore.h"
#include "output/diagrams/diagramtext.h"
#include "translation/messagetable.h"
#include "translation/ui/messageboxsink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <memory>

namespace brisel {

bool DisplayAvailable()
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

ProgramArguments ReadProgramArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("luminaire catalogue and photometry"));
    parser.addHelpOption();
    const QCommandLineOption catalogue(
        QStringLiteral("catalogue"),
        QStringLiteral("the catalogue: a file, or a PostgreSQL database (postgresql://user@host:port/dbname)"),
        QStringLiteral("LOCATION"));
    parser.addOption(catalogue);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("photometric files to show, without adding them to the catalogue"),
                                 QStringLiteral("[FILE...]"));
    parser.process(arguments);
    return {parser.value(catalogue), parser.positionalArguments()};
}

int RunBrisel(int argc, char **argv)
{
    if (!DisplayAvailable()) {
        std::fputs("brisel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const ProgramArguments arguments = ReadProgramArguments(QApplication::arguments());

    const SessionFolders folders = DesktopSessionFolders(QCoreApplication::applicationDirPath(), QDir::currentPath(),
                                                         UserDataFolder(), DefaultSettingsPath(), MessageBoxSink::Instance());
    ProgramSession session(folders, MessageBoxSink::Instance());
    session.ChooseCatalogue(arguments.catalogue);
    session.InitialiseSettings();
    ApplyDrawingSettings(session.Setup());
    SetDiagramMessageLookup(GetMessage);
    // An Access catalogue is moved into a new catalogue first; the old file is never opened.
    if (LooksLikeAccessFile(session.CatalogueToOpen())) {
        const std::optional<QString> migrated = MigrateAccessCatalogueAtStart(session.CatalogueToOpen());
        if (!migrated) {
            session.Shutdown();
            return 1;
        }
        session.ChooseCatalogue(*migrated);
    }

    auto splash = std::make_unique<StartSplash>();
    TDMLUM *dm = session.CreateDataModule(
        [&splash](const QString &location, bool refused) {
            splash->hide();  // the password dialog comes first
            return AskCataloguePassword(nullptr, location, refused);
        },
        [&splash] { splash->Upgrading(); });
    if (!dm)
        return 1;
    int result = 0;
    {
        MainWindow window(*dm, session.Setup(), folders.settingsFile);
        window.show();
        splash->finish(&window);
        splash.reset();
        window.OpenPhotometricFiles(arguments.files);
        result = app.exec();
    }
    session.Shutdown();
    return result;
}

}  // namespace brisel
