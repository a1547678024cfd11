#include "catalogue/catalogueconnection.h"
#include "catalogue/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "clirun.h"
#include "support/catalogueengines.h"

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

class CatalogueCommandTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString db = test::NewCatalogueLocation(GetParam(), dir);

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

TEST_P(CatalogueCommandTest, ImportListAndExport)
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

TEST_P(CatalogueCommandTest, AnExistingCatalogueIsNeverReplaced)
{
    EXPECT_EQ(Cli({"catalogue", "init", db}).code, 1);
    EXPECT_EQ(Cli({"catalogue", "import", db, Fixture("spot.ies")}).code, 0);
    const auto copy = Cli({"catalogue", "copy", db, db});
    EXPECT_EQ(copy.code, 1);
    EXPECT_TRUE(copy.err.contains("holds a catalogue already") || copy.err.contains("file exists already"))
        << copy.err.toStdString();
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt").toInt(), 1);
}

class CatalogueFileCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString db = dir.filePath("BRSL32.MDB");
};

TEST_F(CatalogueFileCommandTest, CatalogueFilesAreCheckedNotMade)
{
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    const QString elsewhere = dir.filePath("other.MDB");
    const auto list = Cli({"catalogue", "list", elsewhere});
    EXPECT_EQ(list.code, 1);
    EXPECT_TRUE(list.err.contains(("Database : " + elsewhere + " not found !").toUtf8())) << list.err.toStdString();
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(Cli({"catalogue", "init", db}).code, 1);  // an existing catalogue is never replaced
    EXPECT_EQ(Cli({"catalogue", "frobnicate"}).code, 2);
}

// Programs importing into one catalogue at the same time: a team on a server, or two programs
// on one file.
TEST_P(CatalogueCommandTest, ConcurrentImportsGiveEveryProductItsOwnKey)
{
    const bool server = GetParam() == SqlEngine::Postgres;
    const int importers = server ? 4 : 2;
    const int files = server ? 500 : 50;
    const QStringList copies = Copies("a", files);
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < importers; ++i)
        running.emplace_back(StartImport(copies));
    for (const auto &process : running) {
        process->waitForFinished(-1);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const int products = importers * files;
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt").toInt(), products);
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_PROD) FROM tProdukt").toInt(), products);
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_LVKORI) FROM tProdukt").toInt(), products);
    EXPECT_EQ(Value("SELECT count(*) FROM tLVK").toInt(), products);
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), products);
    EXPECT_EQ(Value("SELECT count(*) FROM tManu").toInt(), 2);
}

// A catalogue copied to the other engine and back is the same, row for row and byte for byte.
TEST_P(CatalogueCommandTest, ACopyToTheOtherEngineAndBackIsIdentical)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, Fixture("obrien.ies"), Fixture("spot.ies")}).code, 0);
    {
        CatalogueConnection connection(db);
        RunSqlScript(connection.db(),
                     "INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX, LAMP_TC) VALUES (3, 'Lampe \u00e4 \u20ac', 1200, NULL);"
                     "INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09, GRP_NUM) VALUES (2, 'Gruppe', '', 2);"
                     "INSERT INTO tText (ID_TXT, TXT_LUM09, TXT_LUM12) VALUES (4, 'line 1\r\nline 2', '007');"
                     "INSERT INTO tCSV (ID_CSV, CSV_ARTNO, CSV_LEN) VALUES (1, 'A-1', 1200);"
                     "INSERT INTO tModel3D (ID_M3D, M3D_NAME) VALUES (1, 'lamp.3ds');"
                     "UPDATE tProdukt SET PR_FACT = 0.1, PR_MH = 2500.125, PR_CMT = NULL WHERE ID_PROD = 1");
    }
    const SqlEngine other = GetParam() == SqlEngine::Sqlite ? SqlEngine::Postgres : SqlEngine::Sqlite;
    const QString there = test::NewCatalogueLocation(other, dir);
    const auto out = Cli({"catalogue", "copy", db, there});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    const QString back = test::NewCatalogueLocation(GetParam(), dir);
    ASSERT_EQ(Cli({"catalogue", "copy", there, back}).code, 0);

    const QString original = test::CatalogueDump(CatalogueConnection(db));
    EXPECT_EQ(test::CatalogueDump(CatalogueConnection(there)), original);
    EXPECT_EQ(test::CatalogueDump(CatalogueConnection(back)), original);
    for (const QString &location : {there, back}) {
        const QString file = dir.filePath("exported");
        QFile::remove(file);
        EXPECT_EQ(Cli({"catalogue", "export", location, "2", "-o", file}).code, 0);
        EXPECT_EQ(FileBytes(file), FileBytes(Fixture("spot.ies")));
    }
    // The copy is a catalogue like any other: new products continue its keys.
    EXPECT_EQ(Cli({"catalogue", "import", back, Fixture("spot.ies")}).out, "3\t" + Fixture("spot.ies").toUtf8() + "\n");
}

// An import killed at any moment leaves whole products only.
TEST_P(CatalogueCommandTest, AKilledImportLeavesWholeProducts)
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
        if (GetParam() == SqlEngine::Sqlite) {
            EXPECT_EQ(ScalarSql(connection.db(), "PRAGMA integrity_check").toString(), "ok");
        }
        const int products = ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt").toInt();
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tLVK").toInt(), products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt JOIN tLVK ON tLVK.ID_LVK = tProdukt.ID_LVKORI").toInt(),
                  products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT ID_PROD FROM tID").toInt(), products);
    }
}

BRISEL_ON_BOTH_ENGINES(CatalogueCommandTest);

}  // namespace
}  // namespace brisel
