#include "cli/settingsfile.h"

#include "catalogue/drawingsettings.h"
#include "catalogue/settingsstore.h"
#include "catalogue/setupdata.h"
#include "cli/clisupport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace brisel::cli {

std::unique_ptr<QGuiApplication> StartDrawingApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "brisel-cli";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool LoadSettingsFile(const QString &ini, SetupData &data)
{
    if (!QFileInfo(ini).isFile()) {
        StderrMessageSink::Instance().Error((ini + QStringLiteral(": settings file not found")).toStdString());
        return false;
    }
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("settings.ini"));
    if (!dir.isValid() || !QFile::copy(ini, copy)) {
        StderrMessageSink::Instance().Error((ini + QStringLiteral(": cannot be read")).toStdString());
        return false;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSettings stripped(copy, QSettings::IniFormat);
        stripped.remove(QStringLiteral("FILES"));
    }
    data.StartFolder = dir.path();
    for (const QString &note : ReadSetupData(data, copy, ini))
        StderrMessageSink::Instance().Information(note.toStdString());
    ApplyDrawingSettings(data);
    return true;
}

}  // namespace brisel::cli
