#include "catalogue/catalogueconnection.h"
#include "catalogue/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace brisel {
namespace {

using test::Cli;
using test::FileBytes;

QString Fixture(const char *name)
{
    return test::TestData(QStringLiteral("catalogue/") + QLatin1String(name));
}

class CatalogueCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString db = dir.filePath("BRSL32.MDB");

    void SetUp() override { ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0); }

    QVariant Value(const QString &sql)
    {
        CatalogueConnection connection(db);
        return ScalarSql(connection.db(), sql);
    }

    // count copies of the fixtures under distinct names.
    QStringList Copies(const QString &prefix, int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString file = dir.filePath(QStringLiteral("%1%2.ies").arg(prefix).arg(i, 3, 10, QChar(u'0')));
            QFile::copy(Fixture(i % 2 ? "obrien.ies" : "spot.ies"), file);
            files << file;
        }
        return files;
    }

    QProcess *StartImport(const QStringList &files)
    {
        auto *process = new QProcess;
        process->start(QString(BRISEL_BIN_DIR) + "/brisel-cli", QStringList{"catalogue", "import", db} + files);
        process->waitForStarted();
        return process;
    }
};

TEST_F(CatalogueCommandTest, ImportListAndExport)
{
    const QString missing = dir.filePath("missing.ldt");
    const auto import = Cli({"catalogue", "import", db, Fixture("obrien.ies"), missing, Fixture("spot.ies")});
    EXPECT_EQ(import.code, 1);  // one file failed, the others went on
    EXPECT_TRUE(import.err.contains(missing.toUtf8())) << import.err.toStdString();
    EXPECT_EQ(import.out, "1\t" + Fixture("obrien.ies").toUtf8() + "\n2\t" + Fixture("spot.ies").toUtf8() + "\n");

    const auto list = Cli({"catalogue", "list", db});
    EXPECT_EQ(list.code, 0);
    const QList<QByteArray> lines = list.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("ID_PROD\tPR_QVNO\tPR_NAME\t"));
    EXPECT_TRUE(lines[1].startsWith("2\tSP-70%\tSpot 70\t"));  // sorted by article number
    EXPECT_TRUE(lines[2].startsWith("1\tx'); DROP TABLE tProdukt;--\t"));

    const auto json = Cli({"catalogue", "list", db, "--filter", "O'Brien", "--sort", "manu_name", "--json"});
    EXPECT_EQ(json.code, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["ID_PROD"].toInt(), 1);
    EXPECT_EQ(rows[0].toObject()["FMT_NAME"].toString(), "IESNA:LM-63-1995");

    const auto sorted = Cli({"catalogue", "list", db, "--sort", "PR_NAME", "--desc"});
    EXPECT_TRUE(sorted.out.split('\n')[1].startsWith("2\t"));
    const auto badSort = Cli({"catalogue", "list", db, "--sort", "PR_NAME; DROP TABLE tID"});
    EXPECT_EQ(badSort.code, 2);
    EXPECT_TRUE(badSort.err.contains("PR_QVNO"));

    for (const auto &[key, fixture] : {std::pair{"1", "obrien.ies"}, std::pair{"2", "spot.ies"}}) {
        const QString out = dir.filePath(QStringLiteral("export%1").arg(key));
        EXPECT_EQ(Cli({"catalogue", "export", db, key, "-o", out}).code, 0);
        EXPECT_EQ(FileBytes(out), FileBytes(Fixture(fixture)));
    }
    EXPECT_EQ(Cli({"catalogue", "export", db, "9", "-o", dir.filePath("none")}).code, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("none")));
}

TEST_F(CatalogueCommandTest, CatalogueFilesAreCheckedNotMade)
{
    const QString elsewhere = dir.filePath("other.MDB");
    const auto list = Cli({"catalogue", "list", elsewhere});
    EXPECT_EQ(list.code, 1);
    EXPECT_TRUE(list.err.contains(("Database : " + elsewhere + " not found !").toUtf8())) << list.err.toStdString();
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(Cli({"catalogue", "init", db}).code, 1);  // an existing catalogue is never replaced
    EXPECT_EQ(Cli({"catalogue", "frobnicate"}).code, 2);
}

// Two programs importing into one catalogue at the same time.
TEST_F(CatalogueCommandTest, ConcurrentImportsGiveEveryProductItsOwnKey)
{
    std::unique_ptr<QProcess> first(StartImport(Copies("a", 50)));
    std::unique_ptr<QProcess> second(StartImport(Copies("b", 50)));
    for (QProcess *process : {first.get(), second.get()}) {
        process->waitForFinished(-1);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt").toInt(), 100);
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_PROD) FROM tProdukt").toInt(), 100);
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_LVKORI) FROM tProdukt").toInt(), 100);
    EXPECT_EQ(Value("SELECT count(*) FROM tLVK").toInt(), 100);
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), 100);
    EXPECT_EQ(Value("SELECT count(*) FROM tManu").toInt(), 2);
}

// An import killed at any moment leaves whole products only.
TEST_F(CatalogueCommandTest, AKilledImportLeavesWholeProducts)
{
    const QStringList files = Copies("k", 60);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 4; ++round) {
        std::unique_ptr<QProcess> import(StartImport(files));
        QThread::msleep(std::uniform_int_distribution<int>(0, 400)(random));
        import->kill();
        import->waitForFinished(-1);

        CatalogueConnection connection(db);
        EXPECT_EQ(ScalarSql(connection.db(), "PRAGMA integrity_check").toString(), "ok");
        const int products = ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt").toInt();
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tLVK").toInt(), products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt JOIN tLVK ON tLVK.ID_LVK = tProdukt.ID_LVKORI").toInt(),
                  products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT ID_PROD FROM tID").toInt(), products);
    }
}

}  // namespace
}  // namespace brisel
