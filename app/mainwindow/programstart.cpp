#include "app/mainwindow/programstart.h"

#include "app/dialogs/logindialog.h"
#include "app/mainwindow/accesscataloguequestion.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/startsplash.h"
#include "catalogue/imports/accessfile.h"
#include "catalogue/settings/drawingsettings.h"
#include "catalogue/products/languagecolumn.h"
#include "catalogue/session/programsession.h"
#include "catalogue/session/sessionfolders.h"
#include "catalogue/settings/settingsstore.h"
#include "output/diagrams/diagramtext.h"
#include "translation/programmessages.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/toolkitlanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>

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
    UseToolkitLanguage(ProgramLanguageCode(session.Setup().misc.language));
    ApplyDrawingSettings(session.Setup());
    SetDiagramMessageLookup(GetMessage);
    // An Access catalogue is moved into a new catalogue first; the old file is never opened.
    if (LooksLikeAccessFile(session.CatalogueToOpen())) {
        const std::optional<QString> migrated = AskToMigrateAccessCatalogue(session.CatalogueToOpen());
        if (!migrated) {
            session.Shutdown();
            return 1;
        }
        session.ChooseCatalogue(*migrated);
    }

    // "open catalogue…" closes the window, which then opens again on the catalogue chosen (on the
    // one before when that cannot be opened, its message shown). A picture shows the step until
    // the window is up.
    const auto open = [&session] {
        auto splash = std::make_unique<StartSplash>();
        Catalogue *dm = session.CreateDataModule(
            [&splash](const QString &location, bool refused) {
                splash->hide();  // the password dialog comes first
                return AskCataloguePassword(nullptr, location, refused);
            },
            [&splash] { splash->Upgrading(); });
        return std::pair{dm, std::move(splash)};
    };
    int result = 0;
    QString previous;
    for (bool first = true;; first = false) {
        auto [dm, splash] = open();
        if (!dm && !first) {
            session.ChooseCatalogue(previous);
            std::tie(dm, splash) = open();
        }
        if (!dm)
            return 1;
        previous = session.CatalogueToOpen();
        std::optional<QString> next;
        {
            MainWindow window(*dm, session.Setup(), folders.settingsFile);
            window.show();
            splash->finish(&window);
            splash.reset();
            if (first)
                window.OpenPhotometricFiles(arguments.files);
            result = app.exec();
            next = window.NextCatalogue();
        }
        if (!next)
            break;
        session.ChooseCatalogue(*next);
    }
    session.Shutdown();
    return result;
}

}  // namespace brisel
