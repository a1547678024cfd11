/*
 * Builds the paths of the per-language files and picks the folder of the delivered data by
 * checking only whether ../share/brisel exists beside the program folder.
 */
#include "translation/languagefiles.h"

#include <QDir>
#include <QFileInfo>

namespace brisel {

namespace {

QString LanguageFile(const QString &programFolder, int language, const char *const (&extensions)[LanguageCount])
{
    // A language outside 0..LanguageCount-1 falls back to index 1, so language 7 gives the second
    // extension and FormTextFileName yields programFolder/KVRLANG.BRE.
    const int index = language >= 0 && language < LanguageCount ? language : 1;
    return QDir(programFolder).filePath(QStringLiteral("KVRLANG") + QLatin1String(extensions[index]));
}

QString InstalledDataFolder(const QString &programFolder)
{
    return QDir(programFolder).absoluteFilePath(QStringLiteral("../share/brisel"));
}

}  // namespace

bool RunsInstalled(const QString &programFolder)
{
    return QFileInfo(InstalledDataFolder(programFolder)).isDir();
}

QString DeliveredDataFolder(const QString &programFolder)
{
    // cleanPath removes the "..", so a program in /usr/bin gets /usr/share/brisel.
    return RunsInstalled(programFolder) ? QDir::cleanPath(InstalledDataFolder(programFolder)) : programFolder;
}

QString FormTextFileName(const QString &programFolder, int language)
{
    static const char *const extensions[LanguageCount] = {".BRG", ".BRE", ".BRF", ".BRN", ".BRS"};
    return LanguageFile(programFolder, language, extensions);
}

QString MessageFileName(const QString &programFolder, int language)
{
    static const char *const extensions[LanguageCount] = {".BMG", ".BME", ".BMF", ".BMN", ".BMS"};
    return LanguageFile(programFolder, language, extensions);
}

}  // namespace brisel
