/*
 * Runs brisel-cli's catalogue commands as separate processes against a fresh catalogue, then
 * checks the result through CatalogueConnection and SQL. The parameterised fixture runs each test
 * on every SqlEngine it is given; its SetUp makes an empty catalogue with "catalogue init" before
 * each test. Helpers make numbered copies of the IES fixtures and start imports in the background
 * with QProcess, so several writers and readers can run at once. The tests cover import, list,
 * export and copy, refusal to replace a catalogue, recovery from a writer killed inside its
 * transaction, concurrent and killed imports, and passing over files whose bytes are stored
 * already.
 */
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "clirun.h"
#include "support/catalogueengines.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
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
    // The location depends on GetParam(), so it is made in the fixture's constructor, inside the
    // temporary directory.
    QString db = test::NewCatalogueLocation(GetParam(), dir);

    // If init fails, the ASSERT stops the test before its body runs.
    void SetUp() override { ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0); }

    // Opens a fresh connection for each query and closes it at return, so it sees what other
    // processes have committed.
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
            // Names are zero-padded to three digits (e.g. a007.ies), so the order of the files is
            // the order of their names.
            const QString file = dir.filePath(QStringLiteral("%1%2.ies").arg(prefix).arg(i, 3, 10, QChar(u'0')));
            // Even numbers get spot.ies and odd numbers get obrien.ies, so the copies repeat bytes
            // and importing them all needs --duplicates.
            QFile::copy(Fixture(i % 2 ? "obrien.ies" : "spot.ies"), file);
            files << file;
        }
        return files;
    }

    // count copies of spot.ies whose bytes differ from each other's.
    QStringList Different(const QString &prefix, int count)
    {
        const QByteArray spot = FileBytes(Fixture("spot.ies"));
        QStringList files;
        for (int i = 0; i < count; ++i) {
            const QString name = dir.filePath(QStringLiteral("%1%2.ies").arg(prefix).arg(i, 3, 10, QChar(u'0')));
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            // Replacing a label inside spot.ies with "run i" gives each file its own bytes, so
            // none of them is passed over as a duplicate.
            file.write(QByteArray(spot).replace("[TEST] 50%_off", "[TEST] run " + QByteArray::number(i)));
            files << name;
        }
        return files;
    }

    std::unique_ptr<QProcess> StartImport(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        // Returns as soon as the process has started; the caller has to wait for it to finish.
        process->start(QString(BRISEL_BIN_DIR) + "/brisel-cli", QStringList{"catalogue", "import", db} + arguments);
        process->waitForStarted();
        return process;
    }
};

TEST_P(CatalogueCommandTest, ImportListAndExport)
{
    const QString missing = dir.filePath("missing.ldt");
    // A missing file sits between two good ones, so the test shows that one failure does not stop
    // the import.
    const auto import = Cli({"catalogue", "import", db, Fixture("obrien.ies"), missing, Fixture("spot.ies")});
    EXPECT_EQ(import.code, 1);  // one file failed, the others went on
    EXPECT_TRUE(import.err.contains(missing.toUtf8())) << import.err.toStdString();
    // Keys are given out in order, 1 and 2, with one line per stored file.
    EXPECT_EQ(import.out, "1\t" + Fixture("obrien.ies").toUtf8() + "\n2\t" + Fixture("spot.ies").toUtf8() + "\n");

    const auto list = Cli({"catalogue", "list", db});
    EXPECT_EQ(list.code, 0);
    const QList<QByteArray> lines = list.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("ID_PROD\tPR_QVNO\tPR_NAME\t"));
    EXPECT_TRUE(lines[1].startsWith("2\tSP-70%\tSpot 70\t"));  // sorted by article number
    // A product number that holds SQL text is stored and listed as plain text, and the list still
    // works.
    EXPECT_TRUE(lines[2].startsWith("1\tx'); DROP TABLE tProdukt;--\t"));

    // The filter value holds an apostrophe, and the sort column is given in lower case.
    const auto json = Cli({"catalogue", "list", db, "--filter", "O'Brien", "--sort", "manu_name", "--json"});
    EXPECT_EQ(json.code, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["ID_PROD"].toInt(), 1);
    EXPECT_EQ(rows[0].toObject()["FMT_NAME"].toString(), "IESNA:LM-63-1995");

    const auto sorted = Cli({"catalogue", "list", db, "--sort", "PR_NAME", "--desc"});
    EXPECT_TRUE(sorted.out.split('\n')[1].startsWith("2\t"));
    // A sort that is not a column name is refused with exit code 2, and the error names the
    // allowed columns.
    const auto badSort = Cli({"catalogue", "list", db, "--sort", "PR_NAME; DROP TABLE tID"});
    EXPECT_EQ(badSort.code, 2);
    EXPECT_TRUE(badSort.err.contains("PR_QVNO"));

    for (const auto &[key, fixture] : {std::pair{"1", "obrien.ies"}, std::pair{"2", "spot.ies"}}) {
        const QString out = dir.filePath(QStringLiteral("export%1").arg(key));
        EXPECT_EQ(Cli({"catalogue", "export", db, key, "-o", out}).code, 0);
        EXPECT_EQ(FileBytes(out), FileBytes(Fixture(fixture)));
    }
    // An unknown key fails with exit code 1 and leaves no output file behind.
    EXPECT_EQ(Cli({"catalogue", "export", db, "9", "-o", dir.filePath("none")}).code, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("none")));
}

TEST_P(CatalogueCommandTest, AnExistingCatalogueIsNeverReplaced)
{
    EXPECT_EQ(Cli({"catalogue", "init", db}).code, 1);
    EXPECT_EQ(Cli({"catalogue", "import", db, Fixture("spot.ies")}).code, 0);
    // Copying a catalogue onto itself is refused. Either of two messages is accepted, one naming
    // the catalogue and one naming the file.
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
    // Listing a catalogue that does not exist fails and does not create it.
    const auto list = Cli({"catalogue", "list", elsewhere});
    EXPECT_EQ(list.code, 1);
    EXPECT_TRUE(list.err.contains(("Database : " + elsewhere + " not found !").toUtf8())) << list.err.toStdString();
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(Cli({"catalogue", "init", db}).code, 1);  // an existing catalogue is never replaced
    EXPECT_EQ(Cli({"catalogue", "frobnicate"}).code, 2);
}

// A writer killed in the middle of its transaction: the catalogue file as far as its changes
// reached it, with the journal that undoes them (a copy taken while the transaction was open).
void LeaveWriterKilledMidTransaction(const QString &path, const QString &killed)
{
    const QByteArray before = FileBytes(path);
    {
        // A named connection avoids clashing with the default one. It can only be removed after
        // this QSqlDatabase has left its scope.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "killed-writer");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("PRAGMA journal_mode = DELETE"));  // as on a network share
        // A small page cache makes the changes reach the file before the commit.
        for (const char *sql : {"PRAGMA cache_size = 10", "BEGIN", "UPDATE tProdukt SET PR_NAME = 'half written'",
                                "UPDATE tLVK SET LVK_DATA = randomblob(200000)"})
            ASSERT_TRUE(query.exec(sql)) << sql;
        // Makes sure the cache setting really pushed the changes into the file; otherwise the copy
        // would show nothing to roll back.
        ASSERT_NE(FileBytes(path), before) << "nothing reached the file before the commit";
        // Copies taken while the transaction is open hold the half-changed file together with the
        // journal that undoes it.
        ASSERT_TRUE(QFile::copy(path, killed));
        ASSERT_TRUE(QFile::copy(path + "-journal", killed + "-journal"));
        // The original is rolled back, so only the copies keep the killed state.
        query.exec("ROLLBACK");
        db.close();
    }
    QSqlDatabase::removeDatabase("killed-writer");
}

// Every command that only reads rolls back what a killed writer left and goes on.
TEST_F(CatalogueFileCommandTest, ReadersRollBackTheJournalOfAKilledWriter)
{
    const QString spot = Fixture("spot.ies");
    ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
    ASSERT_EQ(Cli({"catalogue", "import", db, spot, Fixture("obrien.ies")}).code, 0);
    const QString killed = dir.filePath("killed.MDB");
    ASSERT_NO_FATAL_FAILURE(LeaveWriterKilledMidTransaction(db, killed));
    const QString out = dir.filePath("out");
    // Each reader comes with text its output must hold; nullptr means only the exit code and the
    // journal are checked.
    const std::pair<QStringList, const char *> readers[] = {
        {{"catalogue", "list", db}, "Spot 70"},
        {{"catalogue", "export", db, "1", "-o", dir.filePath("exported.ies"), "--force"}, nullptr},
        {{"catalogue", "convert", db, "--to", "ldt", "-o", out, "--force"}, "2 written, 0 skipped"},
        {{"datasheet", "--catalogue", db, "-o", out, "--pages", "polar", "--force"}, nullptr},
    };
    for (const auto &[arguments, output] : readers) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // Both files are restored before each reader, because the previous reader rolled back the
        // journal and removed it.
        for (const QString &suffix : {QString(), QStringLiteral("-journal")}) {
            QFile::remove(db + suffix);
            ASSERT_TRUE(QFile::copy(killed + suffix, db + suffix));
        }
        const auto run = Cli(arguments);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        if (output) {
            EXPECT_TRUE(run.out.contains(output)) << run.out.toStdString();
        }
        EXPECT_FALSE(run.out.contains("half written"));
        // A journal that is gone shows that the reader rolled it back instead of ignoring it.
        EXPECT_FALSE(QFile::exists(db + "-journal"));
    }
    EXPECT_EQ(FileBytes(dir.filePath("exported.ies")), FileBytes(spot));
    CatalogueConnection connection(db);
    EXPECT_EQ(ScalarSql(connection.db(), "PRAGMA integrity_check").toString(), "ok");
    // After the rollback, product 1 has its name from before the killed writer again.
    EXPECT_EQ(ScalarSql(connection.db(), "SELECT PR_NAME FROM tProdukt WHERE ID_PROD = 1").toString(), "Spot 70");
}

// Programs importing into one catalogue at the same time (a team on a server, or programs on one
// file) wait for their turn, and a list read meanwhile never waits for them nor fails.
TEST_P(CatalogueCommandTest, ConcurrentImportsGiveEveryProductItsOwnKeyWhileTheListIsRead)
{
    const int importers = 4;
    const int files = 40;
    const QStringList copies = Copies("a", files);
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < importers; ++i)
        running.push_back(StartImport(QStringList{"--duplicates"} + copies));
    // The lists run while the imports are still going.
    for (int i = 0; i < 12; ++i) {
        const auto list = Cli({"catalogue", "list", db});
        EXPECT_EQ(list.code, 0) << list.err.toStdString();
    }
    for (const auto &process : running) {
        process->waitForFinished(-1);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        EXPECT_EQ(process->readAllStandardOutput().count('\n'), files);  // every product reported
    }
    const int products = importers * files;
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt").toInt(), products);
    // 4 importers × 40 files give 160 products, each with its own key. tID holds the last key
    // given, so it also reads 160.
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_PROD) FROM tProdukt").toInt(), products);
    EXPECT_EQ(Value("SELECT count(DISTINCT ID_LVKORI) FROM tProdukt").toInt(), products);
    EXPECT_EQ(Value("SELECT count(*) FROM tLVK").toInt(), products);
    EXPECT_EQ(Value("SELECT ID_PROD FROM tID").toInt(), products);
    // The copies alternate between two fixtures, giving two manufacturers.
    EXPECT_EQ(Value("SELECT count(*) FROM tManu").toInt(), 2);
}

// A file whose bytes a product holds already is passed over and named, whatever the file is
// called, unless --duplicates; the check is made inside the product's transaction, so importers
// of the same files at the same time store each of them once.
TEST_P(CatalogueCommandTest, AFileStoredAlreadyIsPassedOverUnlessDuplicatesAreAsked)
{
    const QString spot = Fixture("spot.ies");
    ASSERT_EQ(Cli({"catalogue", "import", db, spot}).out, "1\t" + spot.toUtf8() + "\n");
    const QString renamed = dir.filePath("renamed.ies");
    QFile::copy(spot, renamed);
    // The same file and a renamed copy of it are both passed over, because the check compares
    // bytes, not names.
    for (const QString &file : {spot, renamed}) {
        const auto again = Cli({"catalogue", "import", db, file});
        EXPECT_EQ(again.code, 0);
        EXPECT_EQ(again.out, "");
        EXPECT_TRUE(again.err.contains((file + ": passed over, product 1 holds these bytes already").toUtf8()))
            << again.err.toStdString();
    }
    EXPECT_EQ(Cli({"catalogue", "import", db, "--duplicates", renamed}).out, "2\t" + renamed.toUtf8() + "\n");
    // A deleted product holds nothing any more.
    {
        CatalogueConnection connection(db);
        // Marking every product deleted lets the next import of spot.ies become product 3.
        RunSql(connection.db(), "UPDATE tProdukt SET PR_DELE = 1");
    }
    EXPECT_EQ(Cli({"catalogue", "import", db, spot}).out, "3\t" + spot.toUtf8() + "\n");

    const QStringList files = Different("d", 12);
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < 3; ++i)
        running.push_back(StartImport(files));
    QByteArray reported;
    for (const auto &process : running) {
        process->waitForFinished(-1);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        reported += process->readAllStandardOutput();
    }
    EXPECT_EQ(reported.count('\n'), files.size());
    // The 12 distinct files are each stored once by the three importers, plus product 3 from
    // above: 13 products that are not deleted.
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt WHERE PR_DELE = 0").toInt(), files.size() + 1);
}

// A catalogue copied to the other engine and back is the same, row for row and byte for byte.
TEST_P(CatalogueCommandTest, ACopyToTheOtherEngineAndBackIsIdentical)
{
    ASSERT_EQ(Cli({"catalogue", "import", db, Fixture("obrien.ies"), Fixture("spot.ies")}).code, 0);
    {
        CatalogueConnection connection(db);
        // These rows add non-ASCII text, CRLF line breaks, leading-zero strings, NULLs and
        // fractional numbers, all of which the copies must keep unchanged.
        RunSqlScript(connection.db(),
                     "INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_FLUX, LAMP_TC) VALUES (3, 'Lampe \u00e4 \u20ac', 1200, NULL);"
                     "INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09, GRP_NUM) VALUES (2, 'Gruppe', '', 2);"
                     "INSERT INTO tText (ID_TXT, TXT_LUM09, TXT_LUM12) VALUES (4, 'line 1\r\nline 2', '007');"
                     "INSERT INTO tCSV (ID_CSV, CSV_ARTNO, CSV_LEN) VALUES (1, 'A-1', 1200);"
                     "INSERT INTO tModel3D (ID_M3D, M3D_NAME) VALUES (1, 'lamp.3ds');"
                     "UPDATE tProdukt SET PR_FACT = 0.1, PR_MH = 2500.125, PR_CMT = NULL WHERE ID_PROD = 1;"
                     "UPDATE tLampen SET LAMP_CCT = 2700, LAMP_R9 = -7, LAMP_LIFEL = 80, LAMP_PST = 0.125,"
                     " LAMP_EPREL = '0012345' WHERE ID_LAMP = 3;"
                     "UPDATE tProdukt SET PR_SVM = 0.375, PR_DIRL = 0, PR_MAINS = 1, PR_EPREL = '77' WHERE ID_PROD = 2");
    }
    // The catalogue goes to the other engine and then back to the engine under test.
    const SqlEngine other = GetParam() == SqlEngine::Sqlite ? SqlEngine::Postgres : SqlEngine::Sqlite;
    const QString there = test::NewCatalogueLocation(other, dir);
    const auto out = Cli({"catalogue", "copy", db, there});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    const QString back = test::NewCatalogueLocation(GetParam(), dir);
    ASSERT_EQ(Cli({"catalogue", "copy", there, back}).code, 0);

    // Dumps from all three locations must match the original exactly.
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
    EXPECT_EQ(Cli({"catalogue", "import", back, "--duplicates", Fixture("spot.ies")}).out,
              "3\t" + Fixture("spot.ies").toUtf8() + "\n");
}

// An import killed at any moment leaves whole products only.
TEST_P(CatalogueCommandTest, AKilledImportLeavesWholeProducts)
{
    const QStringList files = Copies("k", 60);
    // The seed is printed with any failure, so a failing run can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The four rounds pile up on one catalogue, so each kill lands on what the earlier rounds
    // left.
    for (int round = 0; round < 4; ++round) {
        const std::unique_ptr<QProcess> import = StartImport(QStringList{"--duplicates"} + files);
        // The kill comes at a random moment between 0 and 400 ms after the start.
        QThread::msleep(std::uniform_int_distribution<int>(0, 400)(random));
        import->kill();
        import->waitForFinished(-1);

        CatalogueConnection connection(db);
        if (GetParam() == SqlEngine::Sqlite) {
            EXPECT_EQ(ScalarSql(connection.db(), "PRAGMA integrity_check").toString(), "ok");
        }
        const int products = ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt").toInt();
        // A product stored without its tLVK row, or a tID counter that differs from the product
        // count, would show a half-written product.
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tLVK").toInt(), products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT count(*) FROM tProdukt JOIN tLVK ON tLVK.ID_LVK = tProdukt.ID_LVKORI").toInt(),
                  products);
        EXPECT_EQ(ScalarSql(connection.db(), "SELECT ID_PROD FROM tID").toInt(), products);
    }
}

BRISEL_ON_BOTH_ENGINES(CatalogueCommandTest);

}  // namespace
}  // namespace brisel
