#include "translation/languagefile.h"

#include "photometry/common/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brisel {
namespace {

class BigInifileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("KVRLANG.BME");

    void WriteFile(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray FileBytes(const QString &name = {})
    {
        QFile file(name.isEmpty() ? path : name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

TEST_F(BigInifileTest, ReadsByTheFormatRules)
{
    const QByteArray longValue(300, 'v');
    WriteFile("orphan=before any section\r\n"
              "[Main]trailing text\r\n"
              "; a comment\r\n"
              "\r\n"
              "Key=first\r\n"
              "key =blank before equals\r\n"
              "KEY=second\n"
              "empty=\r\n"
              "a=b=c\r\n"
              "[]\r\n"
              "after=empty header\r\n"
              "[[Other]]\r\n"
              "long=" + longValue + "\r\n"
              "umlaut=Lichtst\xe4rke \x80\r\n"
              "[main]\r\n"
              "late=merged\r\n");
    LanguageFile ini(path);
    EXPECT_EQ(ini.ReadString("MAIN", "key", "-"), "second");
    EXPECT_EQ(ini.ReadString("Main", "key ", "-"), "blank before equals");
    EXPECT_EQ(ini.ReadString("Main", "empty", "-"), "");
    EXPECT_EQ(ini.ReadString("Main", "a", "-"), "b=c");
    EXPECT_EQ(ini.ReadString("Main", "after", "-"), "empty header");
    EXPECT_EQ(ini.ReadString("Main", "late", "-"), "merged");
    EXPECT_EQ(ini.ReadString("Main", "orphan", "-"), "-");
    EXPECT_EQ(ini.ReadString("Other", "long", "-"), QString::fromLatin1(longValue));
    EXPECT_EQ(ini.ReadString("Other", "umlaut", "-"), QString::fromUtf8("Lichtstärke €"));
    EXPECT_EQ(ini.ReadString("None", "key", "-"), "-");
    EXPECT_EQ(ini.SectionCount(), 2);

    // Written sorted, merged, without comments, CR LF, in Windows-1252, long lines whole (into
    // another file: its own is written only after a change).
    const QString written = dir.filePath("written.BME");
    ASSERT_TRUE(ini.SaveToFile(written));
    EXPECT_EQ(FileBytes(written), "[Main]\r\n"
                           "a=b=c\r\n"
                           "after=empty header\r\n"
                           "empty=\r\n"
                           "Key=second\r\n"
                           "key =blank before equals\r\n"
                           "late=merged\r\n"
                           "[Other]\r\n"
                           "long=" + longValue + "\r\n"
                           "umlaut=Lichtst\xe4rke \x80\r\n");
}

TEST_F(BigInifileTest, WriteStringWithAnEmptyKeyErasesOrSaves)
{
    LanguageFile ini(path);
    EXPECT_FALSE(ini.Exists());
    ini.WriteString("b", "x", "1");
    ini.WriteString("A", "y", "");
    ini.WriteString("c", "z", "3");
    ini.WriteString("c", "", "");  // erases section c
    EXPECT_EQ(ini.ReadString("c", "z", "-"), "-");
    EXPECT_FALSE(QFile::exists(path));
    ini.WriteString("", "", "");  // writes the file
    EXPECT_EQ(FileBytes(), "[A]\r\ny=\r\n[b]\r\nx=1\r\n");
    ini.EraseSection("B");
    EXPECT_EQ(ini.SectionCount(), 1);
}

TEST_F(BigInifileTest, AReadOnlyFileIsNotWrittenAndTheTableKeepsItsChanges)
{
    WriteFile("[s]\r\nk=old\r\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    LanguageFile ini(path);
    ini.WriteString("s", "k", "new");
    EXPECT_FALSE(ini.Save());
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_EQ(ini.ReadString("s", "k", "-"), "new");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(FileBytes(), "[s]\r\nk=old\r\n");
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(FileBytes(), "[s]\r\nk=new\r\n");
}

// A language file that cannot be written whole stays as it was, and the error names it.
TEST_F(BigInifileTest, AFailedWriteKeepsTheEarlierFile)
{
    WriteFile("[s]\r\nk=old\r\n");
    LanguageFile ini(path);
    ini.WriteString("s", "k", "new");
    for (const WriteFault fault : {WriteFault{WriteStep::Open, 1}, WriteFault{WriteStep::Write, 1},
                                   WriteFault{WriteStep::Flush, 1}, WriteFault{WriteStep::Rename, 1}}) {
        SetWriteFault(fault);
        EXPECT_FALSE(ini.Save());
        SetWriteFault({});
        EXPECT_TRUE(ini.ErrorString().startsWith(path + ": ")) << ini.ErrorString().toStdString();
        EXPECT_EQ(FileBytes(), "[s]\r\nk=old\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"KVRLANG.BME"});
    }
    EXPECT_TRUE(ini.Save());
    EXPECT_EQ(FileBytes(), "[s]\r\nk=new\r\n");
}

// The table's own file is written only when an entry was added or changed: saving it as read,
// or with the same entries put back, leaves the file untouched (its bytes, their order and its
// time); a change is written.
TEST_F(BigInifileTest, TheFileIsWrittenOnlyWhenItsEntriesChanged)
{
    const QByteArray asRead = "[b]\r\nx=1\r\n[a]\r\ny=2\r\n";  // not in the order written
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    const struct {
        const char *change;
        std::function<void(LanguageFile &)> make;
        QByteArray after;
    } cases[] = {
        {"nothing", [](LanguageFile &) {}, asRead},
        {"the same value", [](LanguageFile &ini) { ini.WriteString("a", "y", "2"); }, asRead},
        {"a section put back as it was",
         [](LanguageFile &ini) {
             ini.EraseSection("b");
             ini.WriteString("b", "x", "1");
         },
         asRead},
        {"an entry added", [](LanguageFile &ini) { ini.WriteString("a", "z", "3"); }, "[a]\r\ny=2\r\nz=3\r\n[b]\r\nx=1\r\n"},
        {"a value changed", [](LanguageFile &ini) { ini.WriteString("b", "x", "9"); }, "[a]\r\ny=2\r\n[b]\r\nx=9\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        WriteFile(asRead);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        LanguageFile ini(path);
        c.make(ini);
        EXPECT_TRUE(ini.Save());
        EXPECT_EQ(FileBytes(), c.after);
        EXPECT_EQ(QFileInfo(path).lastModified() == old, c.after == asRead);
    }
    // Once written, saving again writes nothing; another file is always written.
    LanguageFile ini(path);
    ini.WriteString("c", "k", "v");
    ASSERT_TRUE(ini.Save());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(ini.SaveToFile(dir.filePath("copy.BME")));
    EXPECT_TRUE(ini.Save());  // the file is gone: written again
    EXPECT_TRUE(QFile::exists(path));
}

// Only a regular file is read, and never past the size guard: a device or a FIFO at the name
// (also through a link) and a file above the guard are refused unread, leave the table empty and
// are never written over.
TEST_F(BigInifileTest, OnlyRegularFilesWithinTheGuardAreRead)
{
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("big");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("[s]\r\nk=v\r\n") > 0);
        ASSERT_TRUE(file.resize(LanguageFile::kMaxFileSize + 1));  // sparse
    }
    const struct {
        QString target;
        const char *why;
    } cases[] = {{QStringLiteral("/dev/zero"), "not a regular file"}, {fifo, "not a regular file"}, {big, "file too large"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(c.target, path));
        LanguageFile ini(path);
        EXPECT_TRUE(ini.Exists());
        EXPECT_EQ(ini.SectionCount(), 0);
        ini.WriteString("s", "k", "new");
        EXPECT_FALSE(ini.Save());
        EXPECT_EQ(ini.ErrorString(), QLatin1String(c.why));
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

// Keys and sections in any order, repeated in other spellings: one sorted table, each key with its
// first spelling and last value, written as before.
TEST_F(BigInifileTest, KeysInDescendingOrderAndRepeatsAreSortedAndMerged)
{
    WriteFile("[Z]\r\nb=1\r\n[y]\r\nk3=c\r\nK2=b\r\nk1=a\r\n[z]\r\nB=2\r\na=0\r\n[Y]\r\nk2=B\r\n");
    LanguageFile ini(path);
    EXPECT_EQ(ini.SectionCount(), 2);
    EXPECT_EQ(ini.ReadString("y", "k2", "-"), "B");
    const QString written = dir.filePath("written.BME");
    ASSERT_TRUE(ini.SaveToFile(written));
    EXPECT_EQ(FileBytes(written), "[y]\r\nk1=a\r\nK2=B\r\nk3=c\r\n[Z]\r\na=0\r\nb=2\r\n");
}

}  // namespace
}  // namespace brisel
