// Where the desktop program keeps its catalogue and language files: beside itself in the build
// folder; installed, in the user's data folder, completed from the delivered files.
#include "catalogue/session/sessionfolders.h"
#include "photometry/common/messagesink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Creates or truncates the file. An ASSERT in a void helper leaves only the helper, so the calling
// test goes on after reporting the failure.
void Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(bytes);
}

// Gives an empty QByteArray for a file that cannot be opened, so comparisons fail instead of
// crashing.
QByteArray Read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// No shared data folder is created beside build/bin. The program and work folders are taken as
// given, and the user folder is never made.
TEST(SessionFolders, BuildFolderKeepsEverythingBesideTheProgram)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("build/bin");
    QDir().mkpath(program);
    CollectingMessageSink sink;
    const SessionFolders folders =
        DesktopSessionFolders(program, dir.filePath("work"), dir.filePath("user"), dir.filePath("settings.ini"), sink);
    EXPECT_EQ(folders.programFolder, program);
    EXPECT_EQ(folders.startFolder, dir.filePath("work"));
    EXPECT_EQ(folders.settingsFile, dir.filePath("settings.ini"));
    // Nothing is copied, so the user folder must not even be created.
    EXPECT_FALSE(QDir(dir.filePath("user")).exists());
    EXPECT_TRUE(sink.Messages.empty());
}

// The first start copies the language files and the demo catalogue; later starts add what is
// missing and never replace what the user has (a changed catalogue, an edited language file).
TEST(SessionFolders, InstalledProgramCompletesTheUsersFolder)
{
    QTemporaryDir dir;
    // Unlike the build case, a usr/share/brisel folder with delivered files exists beside the
    // program folder.
    const QString program = dir.filePath("usr/bin"), shared = dir.filePath("usr/share/brisel");
    const QString user = dir.filePath("home/.local/share/brisel");
    QDir().mkpath(program);
    QDir().mkpath(shared);
    for (const char *name : {"KVRLANG.BME", "KVRLANG.BRE", "BRSL32.MDB", "README"})
        Write(shared + '/' + name, QByteArray("delivered ") + name);
    QFile::setPermissions(shared + "/BRSL32.MDB", QFileDevice::ReadOwner | QFileDevice::ReadOther);

    CollectingMessageSink sink;
    SessionFolders folders = DesktopSessionFolders(program, dir.filePath("work"), user, "settings.ini", sink);
    EXPECT_EQ(folders.programFolder, user);
    EXPECT_EQ(folders.startFolder, user);
    EXPECT_TRUE(sink.Messages.empty());
    // entryList sorts by name, which fixes the expected order.
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList({"BRSL32.MDB", "KVRLANG.BME", "KVRLANG.BRE"}));
    EXPECT_EQ(Read(user + "/BRSL32.MDB"), "delivered BRSL32.MDB");
    EXPECT_TRUE(QFile::permissions(user + "/BRSL32.MDB") & QFileDevice::WriteOwner);

    // The user changes the catalogue and deletes one language file. The next start restores only
    // the deleted file and leaves the catalogue as the user left it.
    Write(user + "/BRSL32.MDB", "the user's products");
    QFile::remove(user + "/KVRLANG.BRE");
    folders = DesktopSessionFolders(program, dir.filePath("work"), user, "settings.ini", sink);
    EXPECT_EQ(Read(user + "/BRSL32.MDB"), "the user's products");
    EXPECT_EQ(Read(user + "/KVRLANG.BRE"), "delivered KVRLANG.BRE");
    EXPECT_TRUE(sink.Messages.empty());
}

TEST(SessionFolders, AUserFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("usr/bin"));
    QDir().mkpath(dir.filePath("usr/share/brisel"));
    // A plain file named blocked stands where the user folder's parent would go, so the folder
    // cannot be made.
    Write(dir.filePath("blocked"), "a file where the folder should be");
    CollectingMessageSink sink;
    // The returned folders are ignored. Only the one error message is checked, and it must name
    // the path that failed.
    DesktopSessionFolders(dir.filePath("usr/bin"), dir.path(), dir.filePath("blocked/brisel"), "settings.ini", sink);
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_TRUE(sink.Messages[0].error);
    EXPECT_NE(sink.Messages[0].text.find("blocked/brisel"), std::string::npos) << sink.Messages[0].text;
}

}  // namespace
}  // namespace brisel
