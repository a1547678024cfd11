#include "app/programstart.h"

#include "app/logindialog.h"
#include "app/qvmainform.h"
#include "catalogue/drawingsettings.h"
#include "catalogue/programsession.h"
#include "catalogue/sessionfolders.h"
#include "catalogue/settingsstore.h"
#include "output/diagramtext.h"
#include "translation/messagetable.h"
#include "translation/ui/messageboxsink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

namespace brisel {

bool DisplayAvailable()
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

int RunBrisel(int argc, char **argv)
{
    if (!DisplayAvailable()) {
        std::fputs("brisel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("luminaire catalogue and photometry"));
    parser.addHelpOption();
    const QCommandLineOption catalogue(
        QStringLiteral("catalogue"),
        QStringLiteral("the catalogue: a file, or a PostgreSQL database (postgresql://user@host:port/dbname)"),
        QStringLiteral("LOCATION"));
    parser.addOption(catalogue);
    parser.process(app);

    const SessionFolders folders = DesktopSessionFolders(QCoreApplication::applicationDirPath(), QDir::currentPath(),
                                                         UserDataFolder(), DefaultSettingsPath(), MessageBoxSink::Instance());
    ProgramSession session(folders, MessageBoxSink::Instance());
    session.ChooseCatalogue(parser.value(catalogue));
    session.InitialiseSettings();
    ApplyDrawingSettings(session.Setup());
    SetDiagramMessageLookup(GetMessage);

    TDMLUM *dm = session.CreateDataModule([](const QString &location, bool refused) {
        return AskCataloguePassword(nullptr, location, refused);
    });
    if (!dm)
        return 1;
    int result = 0;
    {
        TQVMainForm window(*dm, session.Setup(), folders.settingsFile);
        window.show();
        result = app.exec();
    }
    session.Shutdown();
    return result;
}

}  // namespace brisel
