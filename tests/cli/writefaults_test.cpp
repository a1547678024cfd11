// Every kind of file brisel-cli writes, under every write fault: the command fails with a
// message naming the file, the earlier file stays byte for byte, and nothing is left beside it.
#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace brisel::test {
namespace {

const QString kDiagram = QString(BRISEL_TEST_DATA) + "/diagrams/direct_indirect_isym4.ldt";
const QString kIes = QString(BRISEL_TEST_DATA) + "/catalogue/spot.ies";
const QByteArray kEarlier = "the earlier file\n";

struct Kind {
    QString file;      // written into the target folder
    QStringList args;  // %1 stands for the target, %dir for its folder, %db for the catalogue
};

// Every kind of file the CLI writes.
const std::vector<Kind> &Kinds()
{
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> k;
        for (const char *to : {"ldt", "tm14", "ies86", "ies91", "ies95", "inr", "bin"})
            k.push_back({to, {"convert", kDiagram, "--to", to, "-o", "%1", "--force"}});
        for (const char *diagram : {"polar", "table"}) {
            for (const char *extension : {"wmf", "jpg", "png", "svg", "pdf"}) {
                k.push_back({QStringLiteral("%1.%2").arg(diagram, extension),
                             {"render", kDiagram, "--diagram", diagram, "-o", "%1", "--force"}});
            }
        }
        k.push_back({"polar.eps", {"render", kDiagram, "--diagram", "polar", "-o", "%1", "--force"}});
        k.push_back({"export.ies", {"catalogue", "export", "%db", "1", "-o", "%1", "--force"}});
        k.push_back({"SP-70%_POLAR.SVG", {"catalogue", "render", "%db", "--diagram", "polar", "--format", "svg", "-o", "%dir", "--force"}});
        k.push_back({"TM5.TXT", {"calc", "uf", kDiagram, "--tm5", "%1", "--force"}});
        return k;
    }();
    return kinds;
}

class WriteFaultTest : public ::testing::Test {
protected:
    QTemporaryDir work;  // inputs and the catalogue
    QString db = work.filePath("BRSL32.MDB");

    void SetUp() override
    {
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, kIes}).code, 0);
    }

    QStringList Args(const Kind &kind, const QString &target) const
    {
        QStringList args;
        for (const QString &arg : kind.args)
            args << (arg == "%1" ? target : arg == "%dir" ? QFileInfo(target).path() : arg == "%db" ? db : arg);
        return args;
    }

    static QByteArray Bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    static void Put(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Runs kind over an earlier file in folder and checks that it failed and kept everything.
    void ExpectFailureKeeps(const Kind &kind, const QString &folder, const QProcessEnvironment &environment,
                            const std::string &fault)
    {
        const QString target = QDir(folder).filePath(kind.file);
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const CliRun run = Cli(Args(kind, target), environment);
        EXPECT_EQ(run.code, 1) << kind.file.toStdString() << " " << fault << " " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(target.toUtf8())) << kind.file.toStdString() << " " << fault << " " << run.err.toStdString();
        EXPECT_EQ(Bytes(target), kEarlier) << kind.file.toStdString() << " " << fault;
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
            << kind.file.toStdString() << " " << fault;
    }
};

TEST_F(WriteFaultTest, EveryKindFailsWholeAtEveryStep)
{
    QTemporaryDir out;
    for (const Kind &kind : Kinds()) {
        // Without a fault the kind really writes its target, so the faults below are not vacuous.
        const QString target = out.filePath(kind.file);
        Put(target, kEarlier);
        const CliRun run = Cli(Args(kind, target));
        ASSERT_EQ(run.code, 0) << kind.file.toStdString() << " " << run.err.toStdString();
        ASSERT_NE(Bytes(target), kEarlier) << kind.file.toStdString();

        Put(target, kEarlier);
        for (const char *fault : {"open", "write:1", "flush", "rename"}) {
            QProcessEnvironment environment;
            environment.insert("BRISEL_WRITE_FAULT", fault);
            ExpectFailureKeeps(kind, out.path(), environment, fault);
        }
    }
}

// Every command that writes keeps an existing file unless --force is given.
TEST_F(WriteFaultTest, ExistingFilesNeedForce)
{
    QTemporaryDir out;
    for (const Kind &kind : Kinds()) {
        const QString target = out.filePath(kind.file);
        Put(target, kEarlier);
        QStringList args = Args(kind, target);
        args.removeAll("--force");
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, 1) << kind.file.toStdString();
        EXPECT_TRUE(run.err.contains(("File " + target + " already exists! (--force overwrites it)").toUtf8()))
            << run.err.toStdString();
        EXPECT_EQ(Bytes(target), kEarlier) << kind.file.toStdString();
    }
}

// What lies beside the target is the user's: a file or a link named like the old fixed temporary
// stays as it was, and a target that is a folder fails with the system's reason.
TEST_F(WriteFaultTest, Tm5LeavesWhatLiesBesideItsTarget)
{
    QTemporaryDir out;
    const QString target = out.filePath("TM5.TXT"), beside = target + ".tmp", linked = out.filePath("linked");
    Put(beside, kEarlier);
    Put(linked, kEarlier);
    const QStringList call = {"calc", "uf", kDiagram, "--tm5", target, "--force"};
    ASSERT_EQ(Cli(call).code, 0);
    EXPECT_EQ(Bytes(beside), kEarlier);

    ASSERT_TRUE(QFile::remove(beside));
    ASSERT_TRUE(QFile::link(linked, beside));
    ASSERT_EQ(Cli(call).code, 0);
    EXPECT_EQ(Bytes(linked), kEarlier);
    EXPECT_TRUE(QFileInfo(beside).isSymLink());

    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QDir(out.path()).mkdir("TM5.TXT"));
    const CliRun folder = Cli(call);
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(folder.err.contains((target + ": Is a directory").toUtf8())) << folder.err.toStdString();
    EXPECT_EQ(Bytes(linked), kEarlier);
    EXPECT_TRUE(QFileInfo(beside).isSymLink());
    QStringList entries = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"TM5.TXT", "TM5.TXT.tmp", "linked"}));
}

// As root (as in CI) a real full disk: a small tmpfs, filled to the last page by Fill.
class FullDiskTest : public WriteFaultTest {
protected:
    QTemporaryDir mountPoint;
    QByteArray where = QFile::encodeName(mountPoint.path());

    void SetUp() override
    {
        WriteFaultTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=2m") != 0)
            GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    }
    void TearDown() override { ::umount2(where.constData(), MNT_DETACH); }

    void Fill()
    {
        QFile filler(QDir(mountPoint.path()).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
};

TEST_F(FullDiskTest, EveryKindFailsAndKeepsTheEarlierFiles)
{
    for (const Kind &kind : Kinds())
        Put(QDir(mountPoint.path()).filePath(kind.file), kEarlier);
    Fill();
    for (const Kind &kind : Kinds())
        ExpectFailureKeeps(kind, mountPoint.path(), {}, "full disk");
}

// A new catalogue that does not fit leaves nothing: neither the file nor SQLite's files beside it.
TEST_F(FullDiskTest, ANewCatalogueThatDoesNotFitLeavesNothing)
{
    Fill();
    const QString fresh = QDir(mountPoint.path()).filePath("NEW");
    for (const QStringList &call : {QStringList{"catalogue", "init", fresh, "--seed"}, QStringList{"catalogue", "copy", db, fresh}}) {
        const CliRun run = Cli(call);
        EXPECT_EQ(run.code, 1) << call.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("NEW")) << run.err.toStdString();
        EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"filler"})
            << call.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace brisel::test
