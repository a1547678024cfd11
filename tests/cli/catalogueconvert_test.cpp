// brisel-cli catalogue convert and combine: the products chosen, the files named after them and
// kept unless --force, every product passed over named; the combination written as EULUMDAT.
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/cataloguetestutil.h"
#include "catalogue/engine/sqlrun.h"
#include "clirun.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/transform/combination.h"
#include "support/catalogueengines.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;

class CatalogueConvertTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString db = test::NewCatalogueLocation(GetParam(), dir);
    QString out = dir.filePath("out");

    void SetUp() override
    {
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, test::TestData("catalogue/spot.ies"), test::TestData("catalogue/obrien.ies")}).code, 0);
    }

    QStringList Written() { return QDir(out).entryList(QDir::Files); }
};

TEST_P(CatalogueConvertTest, ProductsBecomeFilesNamedAfterThem)
{
    auto run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2 written, 0 skipped\n");
    EXPECT_EQ(Written(), QStringList({"OBRIEN.LDT", "SPOT.LDT"}));
    PhotometricRecord record;
    EXPECT_TRUE(record.LoadFromFile(QDir(out).filePath("SPOT.LDT").toStdString()));
    EXPECT_EQ(record.Format, lfEulumdat);
    test::ExpectDirectRatios(QDir(out).filePath("SPOT.LDT").toStdString());

    // Existing files are kept and named, unless --force.
    run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--filter", "SP"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "0 written, 1 skipped\n");
    EXPECT_TRUE(run.err.contains("SPOT.LDT exists, kept")) << run.err.toStdString();
    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ies95", "-o", out, "--keys", "2", "--force"}).out, "1 written, 0 skipped\n");
    EXPECT_TRUE(Written().contains("OBRIEN.IES"));

    // A product without a distribution, an export name that would leave the folder.
    {
        CatalogueConnection connection(db);
        RunSql(connection.db(), "UPDATE tProdukt SET ID_LVKORI = 999 WHERE ID_PROD = 1");
        RunSql(connection.db(), "UPDATE tProdukt SET PR_FNAME = '../../ESCAPE' WHERE ID_PROD = 2");
    }
    run = Cli({"catalogue", "convert", db, "--to", "inr", "-o", out, "--keys", "1,2"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("no readable distribution")) << run.err.toStdString();
    EXPECT_TRUE(Written().contains("INRESCAPE")) << Written().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ESCAPE")) || QFileInfo::exists(dir.filePath("INRESCAPE")));

    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1,x"}).code, 2);
    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1", "--filter", "a"}).code, 2);
}

// A name the file system refuses (300 characters) fails that product alone, named with the
// reason; the product after it is written.
TEST_P(CatalogueConvertTest, AnUnwritableNameFailsOnlyItsProduct)
{
    {
        CatalogueConnection connection(db);
        RunSql(connection.db(), "UPDATE tProdukt SET PR_FNAME = ? WHERE ID_PROD = 1", {QString(300, u'L')});
    }
    const auto run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1,2"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "1 written, 1 skipped\n");
    EXPECT_TRUE(run.err.contains("(1): not written: ") && run.err.contains("File name too long")) << run.err.toStdString();
    EXPECT_EQ(Written(), QStringList({"OBRIEN.LDT"}));
}

// Ctrl+C or SIGTERM during a long run: the files finished so far are put in place, whole, and no
// temporary is left; the exit code says the run was interrupted.
TEST_P(CatalogueConvertTest, AnInterruptedRunLeavesWholeFilesAndNoTemporaries)
{
    {
        CatalogueConnection connection(db);
        WriteTransaction transaction(connection);
        for (int key = 3; key <= 600; ++key)
            RunSql(connection.db(), "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_FNAME, PR_DELE, ID_LVK, ID_LVKORI)"
                                    " VALUES (?, ?, ?, 0, 0, 1)",
                   {key, QStringLiteral("N-%1").arg(key), QStringLiteral("N%1").arg(key)});
        transaction.commit();
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QDir(out).removeRecursively();
        QProcess convert;
        convert.start(QString(BRISEL_BIN_DIR) + "/brisel-cli", {"catalogue", "convert", db, "--to", "ldt", "-o", out});
        ASSERT_TRUE(convert.waitForStarted());
        // Interrupted as soon as its first file is being written.
        while (!convert.waitForFinished(1)
               && QDir(out).entryList({".brisel-*"}, QDir::Files | QDir::Hidden).isEmpty()) {
        }
        ::kill(pid_t(convert.processId()), signal);
        convert.waitForFinished(-1);
        ASSERT_EQ(convert.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(convert.exitCode(), 130) << "the run ended before the signal came";
        EXPECT_TRUE(convert.readAllStandardError().contains("interrupted after"));
        EXPECT_EQ(QDir(out).entryList({".brisel-*"}, QDir::Files | QDir::Hidden), QStringList());
        const QStringList files = Written();
        EXPECT_EQ(convert.readAllStandardOutput(), QByteArray::number(files.size()) + " written, 0 skipped\n");
        EXPECT_LT(files.size(), 600);
        for (const QString &file : files) {
            PhotometricRecord record;
            EXPECT_TRUE(record.LoadFromFile(QDir(out).filePath(file).toStdString())) << file.toStdString();
        }
    }
}

// Temporaries left by runs that were killed are removed; those a running program may still
// rename, and files that are no temporaries of this program, are kept.
TEST_P(CatalogueConvertTest, StaleTemporariesOfKilledRunsAreRemoved)
{
    ASSERT_TRUE(QDir().mkpath(out));
    const auto place = [this](const QString &name, qint64 ageSeconds) {
        QFile file(QDir(out).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("part of a file");
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    };
    const QString running = QStringLiteral(".brisel-%1-bbbbbb").arg(::getpid());
    place(".brisel-99999999-aaaaaa", 0);  // its process is gone
    place(running, 0);                     // this test's own: alive and older than the file
    place(".brisel-1-cccccc", 1700000000);  // process 1 started after the file was written
    place(".brisel-Xy3abc", 7200);          // an unnamed one of an earlier version, two hours old
    place(".brisel-Qw9xyz", 0);             // the same, written just now
    place(".brisel-notes", 7200);           // not a temporary of this program
    const auto run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("3 temporary files of an interrupted earlier run removed")) << run.err.toStdString();
    QStringList kept = QDir(out).entryList(QDir::Files | QDir::Hidden);
    kept.sort();
    QStringList expected = {running, ".brisel-Qw9xyz", ".brisel-notes", "SPOT.LDT"};
    expected.sort();
    EXPECT_EQ(kept, expected);
}

BRISEL_ON_BOTH_ENGINES(CatalogueConvertTest);

TEST(CombineCommand, WritesTheCombinationAsEulumdatAndKeepsAnExistingFile)
{
    QTemporaryDir dir;
    const QString lower = test::LdtFixture("cie190_worked_example.ldt");
    const QString upper = test::LdtFixture("isym1_upper_half.ldt");
    const QString file = dir.filePath("combined.ldt");
    auto run = Cli({"combine", lower, upper, "-o", file, "--lower-flux", "2000"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    PhotometricRecord record;
    ASSERT_TRUE(record.LoadFromFile(file.toStdString()));
    EXPECT_EQ(record.Mc, kCombinationPlanes);
    EXPECT_EQ(record.Ng, kCombinationGammas);
    EXPECT_GT(record.LOR, 0);
    test::ExpectDirectRatios(file.toStdString());

    EXPECT_EQ(Cli({"combine", lower, upper, "-o", file}).code, 1);
    EXPECT_EQ(Cli({"combine", lower, upper, "-o", file, "--upper-flux", "-5"}).code, 2);
    EXPECT_EQ(Cli({"combine", lower, dir.filePath("missing.ldt"), "-o", dir.filePath("x.ldt")}).code, 1);
}

}  // namespace
}  // namespace brisel
