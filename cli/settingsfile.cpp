#include "cli/settingsfile.h"

#include "catalogue/settings/drawingsettings.h"
#include "catalogue/settings/settingsstore.h"
#include "catalogue/settings/setupdata.h"
#include "cli/cliparser.h"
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

std::unique_ptr<DrawingStart> StartDrawing(const CliCall &call)
{
    auto start = std::make_unique<DrawingStart>();
    const LanguageOption language = LanguageOf(call);
    if (!language.valid) {
        start->exitCode = call.UsageError(kLanguageUsage);
        return start;
    }
    start->app = StartDrawingApplication();
    const std::string ini = call.Value("--settings", "");
    if (!ini.empty()) {
        if (!LoadSettingsFile(QString::fromStdString(ini), start->data)) {
            start->exitCode = kExitFailed;
            return start;
        }
        start->settingsRead = true;
    }
    // What is drawn names its language (a PDF's metadata) as the settings record gives it.
    start->data.misc.language =
        DrawnLanguage(language.language, start->settingsRead ? std::optional<int>(start->data.misc.language) : std::nullopt);
    start->language = std::make_unique<DrawingLanguage>(start->data.misc.language);
    return start;
}

}  // namespace brisel::cli
