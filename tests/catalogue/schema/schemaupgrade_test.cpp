/*
 * Tests creating, opening and upgrading catalogues on each engine. A new catalogue must already
 * have every column in kUpgradedColumns and its fixed rows. A catalogue in the first layout, built
 * by MakeFirstLayout from the base tables and a row script, must gain those columns on
 * UpgradeSchema without losing rows. SchemaFileTest covers the SQLite file alone: refusing an
 * existing file, clearing a read-only attribute, rejecting a file that is no database, and tracing
 * that an up-to-date catalogue sees only read statements and keeps its bytes. Further tests check
 * that repeating an upgrade changes nothing and that the upgrade is announced only when it changes
 * the catalogue.
 */
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/schema/schemaupgrade.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/storedform.h"
#include "catalogue/sqltrace.h"
#include "support/catalogueengines.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::HasColumn;
using test::Value;

// Structures that the upgrade sequence adds to the first layout.
const QList<QPair<QString, QString>> kUpgradedColumns = {
    {"tCSV", "ID_CSV"},       {"tCSV", "CSV_ARTNO2"},  {"tCSV", "CSV_INHERIT"}, {"tID", "ID_CSV"},
    {"tID", "ID_M3D"},        {"tLampen", "ID_LGRP"},  {"tProdukt", "ID_INH"},  {"tProdukt", "PR_INHART"},
    {"tProdukt", "PR_FACT"},  {"tProdukt", "PR_MH"},   {"tProdukt", "PR_EXP"},  {"tProdukt", "ID_M3D"},
    {"tProdukt", "PR_LTYP"},  {"tProdukt", "PR_DXPL"}, {"tProdukt", "PR_SHP"},  {"tProdukt", "PR_PLDIST"},
    {"tModel3D", "M3D_NAME"}, {"tText", "TXT_LUM12"},  {"tText", "TXT_LUM16"},  {"tGrp", "GRP_NUM"},
    {"tImage", "IMG_NAME2"},  {"tSketch", "SKT_NAME2"}, {"tLVK", "LVK_CHECKS"}, {"tLVK", "LVK_HASH"},
    {"tProdukt", "PR_GLDFID"}, {"tFigures", "FIG_BUGB"}, {"tFigures", "FIG_ECLASS"}, {"tFigures", "FIG_NEMAV"},
    {"tLampen", "LAMP_CCT"},   {"tLampen", "LAMP_EPREL"}, {"tProdukt", "PR_CCT"},
    {"tProdukt", "PR_EPREL"},  {"tProdukt", "PR_DIRL"},   {"tProdukt", "PR_MAINS"},
    {"tLVK", "LVK_ORIENT"},    {"tLVK", "LVK_TILT"},     {"tLVK", "LVK_INCL"},
};

// A SHA-256 of the whole file, compared before and after to show the file is unchanged byte for
// byte.
QByteArray FileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class SchemaUpgradeTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);

    // A catalogue in the first layout holding the fixture rows.
    void MakeFirstLayout()
    {
        // Only SQLite gets an empty file created first; the connection then opens with NewFile
        // access.
        if (GetParam() == SqlEngine::Sqlite)
            CatalogueConnection::CreateEmptyFile(path);
        CatalogueConnection connection(path, CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::NewFile);
        // Only the base tables are created and no upgrade runs, so the upgraded columns are
        // absent, which the upgrade test asserts before upgrading.
        CreateBaseTables(connection);
        QFile rows(test::TestData("catalogue/first_layout_rows.sql"));
        ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
        RunSqlScript(connection.db(), QString::fromUtf8(rows.readAll()));
    }
};

TEST_P(SchemaUpgradeTest, NewCatalogueIsUpToDateWithFixedRows)
{
    CreateCatalogue(path);
    CatalogueConnection connection(path);
    for (const auto &[table, column] : kUpgradedColumns)
        EXPECT_TRUE(HasColumn(connection, table, column)) << table.toStdString() << "." << column.toStdString();
    // tID holds exactly one row, with every counter at 0.
    EXPECT_EQ(Value(connection, "SELECT count(*) FROM tID").toInt(), 1);
    EXPECT_EQ(Value(connection, "SELECT ID_PROD || '/' || ID_CSV || '/' || ID_M3D FROM tID").toString(), "0/0/0");
    // Every catalogue format id of the stored form has a name.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18})
        EXPECT_FALSE(Value(connection, "SELECT FMT_NAME FROM tFormats WHERE ID_FMT = ?", {id}).toString().isEmpty()) << id;
    EXPECT_GT(Value(connection, "SELECT count(*) FROM LampGrp").toInt(), 0);
    // Memo columns added by the upgrade keep text that looks like a number as it is.
    RunSql(connection.db(), "INSERT INTO tText (ID_TXT, TXT_LUM12, TXT_LUM16) VALUES (9, '007', '1.50')");
    EXPECT_EQ(Value(connection, "SELECT TXT_LUM12 || TXT_LUM16 FROM tText WHERE ID_TXT = 9").toString(), "0071.50");
}

TEST_P(SchemaUpgradeTest, CreateRefusesAnExistingCatalogue)
{
    CreateCatalogue(path);
    RunSql(CatalogueConnection(path).db(), "INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (1, 'kept')");
    // The second create throws and leaves the row from the first one in place.
    EXPECT_THROW(CreateCatalogue(path), CatalogueError);
    EXPECT_EQ(Value(CatalogueConnection(path), "SELECT MANU_NAME FROM tManu").toString(), "kept");
}

// The SQLite file mechanics: files, permissions and the statements SQLite itself sees.
class SchemaFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The path is fixed and needs no engine parameter, so these tests run on the SQLite file
    // alone.
    QString path = dir.filePath("BRSL32.MDB");
};

TEST_F(SchemaFileTest, CreateRefusesAnExistingFile)
{
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_THROW(CreateCatalogue(path), CatalogueError);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
}

TEST_F(SchemaFileTest, UpToDateCatalogueSeesOnlyProbesAndStandingQueries)
{
    CreateCatalogue(path);
    // The hash is taken before the connection opens and compared after the block closes it.
    const QByteArray before = FileHash(path);
    {
        CatalogueConnection connection(path);
        // The trace records each statement the database receives, in order.
        test::SqlTrace trace(connection.db());
        UpgradeSchema(connection);
        // The list is compared as exact strings, in order, spacing and case included. Any CREATE,
        // ALTER or UPDATE from the upgrade would appear here and fail the test.
        const QStringList expected = {
            "SELECT * FROM tCSV",
            "SELECT CSV_ARTNO2 FROM tCSV",
            "SELECT * FROM tID",
            "SELECT * FROM tLVK",
            "SELECT ID_LVK, LVK_NAME, LVK_MEANUM, LVK_NUM, ID_FMT, ID_MANU, LVK_DATE, LVK_CHANGE, LVK_FILE from TLVK ",
            "SELECT * FROM tManu",
            "SELECT ID_LGRP FROM tLampen",
            "SELECT * FROM tLampen",
            "SELECT ID_LAMP, LAMP_WATT,LAMP_FLUX, lamp_name, lamp_tc, "
            "coalesce(LAMP_NAME,'')||'  '||coalesce(LAMP_TC,'')||'  '||coalesce(CAST(LAMP_FLUX AS TEXT),'')||' lm ' as LAMP  "
            "FROM tLampen order by lamp_name, lamp_tc",
            "SELECT ID_INH FROM tProdukt",
            "SELECT PR_FACT FROM tProdukt",
            "SELECT PR_EXP FROM tProdukt",
            "SELECT PR_DXPL FROM tProdukt",
            "SELECT * FROM tProdukt",
            "SELECT TXT_LUM12 FROM tTEXT",
            "SELECT * FROM tText",
            "SELECT * FROM tBALLAST",
            "SELECT * FROM tLNames",
            "SELECT GRP_NUM FROM tGrp",
            "SELECT * FROM tGrp ORDER BY GRP_NAME09",
            "SELECT ID_LGRP, coalesce(LGRPZVEI,'')||'  '||coalesce(LGRPNAME,'') as LGRPX  "
            "FROM LampGrp order by LGrpZVEI, lGRPNAme",
            "SELECT IMG_NAME2 FROM tImage",
            "SELECT * FROM tImage",
            "SELECT SKT_NAME2 FROM tSketch",
            "SELECT * FROM tSketch",
            "SELECT LVK_CHECKS FROM tLVK",
            "SELECT LVK_HASH FROM tLVK",
            "SELECT FIG_WARN FROM tFigures",
            "SELECT PR_GLDFID FROM tProdukt",
            "SELECT FIG_ETATM FROM tFigures",
            "SELECT LAMP_EPREL FROM tLampen",
            "SELECT PR_EPREL FROM tProdukt",
            "SELECT LVK_TILT FROM tLVK",
            "SELECT count(*) > 0 FROM sqlite_master WHERE type = 'index' AND name = :0",  // the list's index
        };
        EXPECT_EQ(trace.statements, expected);
    }
    // Unchanged bytes show that opening and upgrading wrote nothing.
    EXPECT_EQ(FileHash(path), before);
}

TEST_P(SchemaUpgradeTest, FirstLayoutIsUpgradedOnFirstOpen)
{
    MakeFirstLayout();
    // Stored files, one of them damaged: more than one page of the rows the hash is filled in.
    const QByteArray file = "IESNA:LM-63-2002\r\nTILT=NONE\r\n";
    {
        CatalogueConnection connection(path);
        // There are 1200 rows; key 7 holds text that cannot be decoded.
        for (int key = 1; key <= 1200; ++key)
            RunSql(connection.db(), "INSERT INTO tLVK (ID_LVK, LVK_DATA) VALUES (?, ?)",
                   {key, key == 7 ? QString("not base64 !") : QString::fromStdString(EncodeStoredForm(
                                                                  (file + QByteArray::number(key)).toStdString()))});
    }
    {
        CatalogueConnection connection(path);
        for (const auto &[table, column] : kUpgradedColumns)
            ASSERT_FALSE(HasColumn(connection, table, column)) << "fixture is not in the first layout";
        UpgradeSchema(connection);
    }
    CatalogueConnection connection(path);
    for (const auto &[table, column] : kUpgradedColumns)
        EXPECT_TRUE(HasColumn(connection, table, column)) << table.toStdString() << "." << column.toStdString();
    // Every product has the flux factor 1.0, saved by the product save rules.
    EXPECT_EQ(Value(connection, "SELECT count(*) FROM tProdukt WHERE PR_FACT = 1.0").toInt(), 3);
    EXPECT_EQ(Value(connection, "SELECT PR_VERSION FROM tProdukt WHERE ID_PROD = 1").toInt(), 5);
    EXPECT_EQ(Value(connection, "SELECT PR_VERSION FROM tProdukt WHERE ID_PROD = 2").toInt(), 1);
    EXPECT_FALSE(Value(connection, "SELECT PR_LASTCHANGE FROM tProdukt WHERE ID_PROD = 2").isNull());
    // Every group code is the group's key.
    EXPECT_EQ(Value(connection, "SELECT count(*) FROM tGrp WHERE GRP_NUM = ID_GRP").toInt(), 2);
    // Lamps carry the lamp group their two codes match; others stay empty.
    const QList<QPair<int, QVariant>> lampGroups = {{1, 10}, {2, 12}, {3, QVariant()}, {4, QVariant()}};
    for (const auto &[lamp, group] : lampGroups) {
        const QVariant stored = Value(connection, "SELECT ID_LGRP FROM tLampen WHERE ID_LAMP = ?", {lamp});
        // Nullness is compared first, so a missing group is not read as 0 through toInt.
        EXPECT_EQ(stored.isNull(), group.isNull()) << lamp;
        if (!group.isNull()) {
            EXPECT_EQ(stored.toInt(), group.toInt()) << lamp;
        }
    }
    // Every stored file has its content hash, a damaged one none.
    for (const int key : {1, 500, 501, 1200}) {
        EXPECT_EQ(Value(connection, "SELECT LVK_HASH FROM tLVK WHERE ID_LVK = ?", {key}).toString(),
                  QCryptographicHash::hash(file + QByteArray::number(key), QCryptographicHash::Sha256).toHex())
            << key;
    }
    // The undecodable row is left without a hash, and the rest are still filled in.
    EXPECT_TRUE(Value(connection, "SELECT LVK_HASH FROM tLVK WHERE ID_LVK = 7").isNull());
    // The rows of the first layout are all still there.
    EXPECT_EQ(Value(connection, "SELECT TXT_LUM09 FROM tText WHERE ID_TXT = 1").toString(), "recessed luminaire");
    EXPECT_EQ(Value(connection, "SELECT ID_PROD FROM tID").toInt(), 5);

    // The second start changes nothing.
    const QString before = test::CatalogueDump(connection);
    UpgradeSchema(connection);
    EXPECT_EQ(test::CatalogueDump(connection), before);
}

TEST_P(SchemaUpgradeTest, FailureOfTheCounterColumnIsIgnored)
{
    MakeFirstLayout();
    {
        CatalogueConnection connection(path);
        // Adding ID_CSV beforehand makes the upgrade's own attempt to add it fail. JetToEngine may
        // return several statements, and each one is run.
        for (const QString &sql : JetToEngine(GetParam(), "ALTER TABLE tID ADD ID_CSV LONG"))
            RunSql(connection.db(), sql);
    }
    CatalogueConnection connection(path);
    UpgradeSchema(connection);
    // Columns added later in the upgrade show that it went on past the failure.
    EXPECT_TRUE(HasColumn(connection, "tCSV", "CSV_ARTNO2"));
    EXPECT_TRUE(HasColumn(connection, "tSketch", "SKT_NAME2"));
}

// The program is told once before an upgrade changes the catalogue (its splash says so), never
// for a catalogue that is up to date.
TEST_P(SchemaUpgradeTest, TheUpgradeIsAnnouncedOnceAndOnlyWhenItChangesTheCatalogue)
{
    MakeFirstLayout();
    int told = 0;
    {
        CatalogueConnection connection(path);
        // The callback counts how often the upgrade is announced.
        UpgradeSchema(connection, [&told] { ++told; });
    }
    EXPECT_EQ(told, 1);
    CatalogueConnection connection(path);
    // A second run on the now upgraded catalogue must not call it again.
    UpgradeSchema(connection, [&told] { ++told; });
    EXPECT_EQ(told, 1);
}

TEST_P(SchemaUpgradeTest, StoredFiguresKeepTheirRowsAndGainTheRatings)
{
    CreateCatalogue(path);
    {
        // The figures table as the layout before the ratings had it, with a stored row.
        CatalogueConnection connection(path);
        // Swaps in the older tFigures without the rating columns, written for the engine in use.
        for (const char *statement :
             {"DROP TABLE tFigures",
              "CREATE TABLE tFigures (ID_PROD LONG NOT NULL, FIG_LOR REAL, FIG_DOWN REAL, FIG_FLUX REAL, FIG_LMW REAL, "
              "FIG_IMAX REAL, FIG_BEAM0 REAL, FIG_BEAM90 REAL, FIG_FIELD0 REAL, FIG_FIELD90 REAL, FIG_CIE1 REAL, "
              "FIG_CIE2 REAL, FIG_CIE3 REAL, FIG_CIE4 REAL, FIG_CIE5 REAL, FIG_LEF VARCHAR(1) NULL, FIG_UGR0 REAL, "
              "FIG_UGR90 REAL, FIG_WARN REAL, PRIMARY KEY (ID_PROD))"})
            for (const QString &sql : JetToEngine(GetParam(), QString::fromLatin1(statement)))
                RunSql(connection.db(), sql);
        // A stored row whose values must survive the upgrade.
        RunSql(connection.db(), "INSERT INTO tFigures (ID_PROD, FIG_LOR, FIG_LEF) VALUES (3, 81.5, 'B')");
    }
    CatalogueConnection connection(path);
    UpgradeSchema(connection);
    EXPECT_EQ(Value(connection, "SELECT FIG_LOR FROM tFigures WHERE ID_PROD = 3").toDouble(), 81.5);
    EXPECT_EQ(Value(connection, "SELECT FIG_LEF FROM tFigures WHERE ID_PROD = 3").toString(), "B");
    // The rating columns added to an existing row start out null.
    for (const char *column : {"FIG_BUGB", "FIG_BUGU", "FIG_BUGG", "FIG_ECLASS", "FIG_ETATM", "FIG_NEMAH", "FIG_NEMAV"})
        EXPECT_TRUE(Value(connection, QStringLiteral("SELECT %1 FROM tFigures WHERE ID_PROD = 3").arg(QLatin1String(column)))
                        .isNull())
            << column;
    // The new columns take values, and FIG_ETATM compares as a number.
    RunSql(connection.db(), "UPDATE tFigures SET FIG_ECLASS = 'D', FIG_ETATM = 142.5 WHERE ID_PROD = 3");
    EXPECT_EQ(Value(connection, "SELECT FIG_ECLASS FROM tFigures WHERE FIG_ETATM > 142").toString(), "D");
}

TEST_F(SchemaFileTest, OpeningChecksTheFileAndNeverCreatesIt)
{
    try {
        CatalogueConnection connection(path);
        FAIL() << "opened a missing catalogue";
    } catch (const CatalogueError &error) {
        // Opening a missing file throws with this exact message and creates nothing.
        EXPECT_EQ(error.message(), "Database : " + path + " not found !");
    }
    EXPECT_FALSE(QFile::exists(path));

    // A read-only attribute is cleared.
    CreateCatalogue(path);
    // Write permission is removed; opening must restore it for the owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    CatalogueConnection connection(path);
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
}

TEST_F(SchemaFileTest, AFileThatIsNoDatabaseIsRefused)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes that are no database header, so opening fails with CatalogueError.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(CatalogueConnection connection(path), CatalogueError);
}

BRISEL_ON_BOTH_ENGINES(SchemaUpgradeTest);

}  // namespace
}  // namespace brisel
