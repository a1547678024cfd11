/*
 * Chooses a desktop session's folders. A program that does not run installed uses the working and
 * program folders as given. An installed one first fills the user data folder from the delivered
 * folder and then uses it for both.
 */
#include "catalogue/session/sessionfolders.h"

#include "photometry/common/messagesink.h"
#include "translation/languagefiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace brisel {

namespace {

// Copies what the user's folder misses of the delivered files, writable by the user.
void CompleteUserFolder(const QDir &delivered, const QString &userFolder, MessageSink &sink)
{
    // Without the folder no copy can succeed, so the error is reported once and nothing is copied.
    if (!QDir().mkpath(userFolder)) {
        sink.Error((QStringLiteral("cannot make the folder ") + userFolder).toStdString());
        return;
    }
    const QStringList files =
        delivered.entryList({QStringLiteral("KVRLANG.*"), QStringLiteral("BRSL32.MDB")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString target = QDir(userFolder).filePath(name);
        // An existing file is never overwritten, so the user's changes survive.
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(delivered.filePath(name), target)) {
            sink.Error((QStringLiteral("cannot copy ") + delivered.filePath(name) + QStringLiteral(" to ") + target)
                           .toStdString());
            continue;
        }
        // Delivered files may be read-only, so the owner's write bit is added to the copy.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
}

}  // namespace

SessionFolders DesktopSessionFolders(const QString &programFolder, const QString &workingFolder,
                                     const QString &userDataFolder, const QString &settingsFile, MessageSink &sink)
{
    if (!RunsInstalled(programFolder))
        return {workingFolder, programFolder, settingsFile};
    CompleteUserFolder(QDir(DeliveredDataFolder(programFolder)), userDataFolder, sink);
    return {userDataFolder, userDataFolder, settingsFile};
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/brisel");
}

}  // namespace brisel
