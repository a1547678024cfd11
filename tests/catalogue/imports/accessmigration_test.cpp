// The move of an Access catalogue, checked against mdbtools' own mdb-export, which reads the test
// files independently of the migration.
#include "catalogue/imports/accessfile.h"
#include "catalogue/imports/accessmigration.h"
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "support/accesscatalogue.h"
#include "support/fixturefile.h"
#include "support/jetwriter.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

namespace brisel {
namespace {

using test::AccessCatalogueOptions;
using test::AccessCatalogueTables;
using test::JetTable;
using test::Value;

std::string Distribution()
{
    return test::ReadBytes(test::FixturePath("ldt/isotropic_10000lm.ldt"));
}

void WriteFile(const QString &path, const std::string &bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<QStringList> ParseCsv(const QString &text)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\n') {
            record << field;
            records.push_back(record);
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return records;
}

// The output of one of mdbtools' programs.
QString MdbTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(-1);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

std::vector<QStringList> MdbExport(const QString &file, const QString &table)
{
    return ParseCsv(MdbTool(QStringLiteral("mdb-export"), {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"), file, table}));
}

// A value as mdb-export writes it: numbers without trailing zeros, NULL as nothing.
QString Exported(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

AccessCatalogueOptions Options(bool firstLayout, int products, std::string text = {}, int undecodable = 0, int dangling = 0)
{
    AccessCatalogueOptions options;
    options.firstLayout = firstLayout;
    options.products = products;
    options.text = std::move(text);
    options.undecodableDistribution = undecodable;
    options.danglingPicture = dangling;
    options.distribution = Distribution();
    return options;
}

// The Access catalogue of the options as BRSL32.MDB in the folder; its path.
QString WriteAccessCatalogue(const QTemporaryDir &dir, const AccessCatalogueOptions &options)
{
    const QString path = dir.filePath(QStringLiteral("BRSL32.MDB"));
    WriteFile(path, test::WriteJet4(AccessCatalogueTables(options)));
    return path;
}

struct Fixture {
    const char *name;
    AccessCatalogueOptions options;
    std::set<std::pair<QString, QString>> refused;  // table, key
    std::string (*write)(const std::vector<JetTable> &) = test::WriteJet4;
    const char *version = "JET4";  // as mdb-ver names it
};

class AccessMigrationTest : public ::testing::TestWithParam<Fixture> {
protected:
    QTemporaryDir dir;
};

// Every row mdb-export shows is in the new catalogue, value for value, but for the rows the report
// names as refused; every distribution is stored byte for byte.
TEST_P(AccessMigrationTest, KeepsEveryRowMdbExportShows)
{
    const AccessCatalogueOptions &options = GetParam().options;
    const std::vector<JetTable> tables = AccessCatalogueTables(options);
    const QString source = dir.filePath(QStringLiteral("BRSL32.MDB"));
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));
    WriteFile(source, GetParam().write(tables));
    const QByteArray before = test::FileBytes(source);

    const MigrationReport report = MigrateAccessCatalogue(source, target, false, NullMessageSink::Instance());

    EXPECT_EQ(test::FileBytes(source), before);
    std::set<std::pair<QString, QString>> refused;
    for (const MigratedTable &table : report.tables)
        for (const RefusedRow &row : table.refused)
            refused.insert({table.name, row.key});
    EXPECT_EQ(refused, GetParam().refused);

    // mdbtools sees the file's version and the tables and columns the writer was given.
    EXPECT_EQ(MdbTool(QStringLiteral("mdb-ver"), {source}).trimmed(), QLatin1String(GetParam().version));
    QStringList tableNames;
    for (const JetTable &table : tables)
        tableNames << QString::fromStdString(table.name);
    EXPECT_EQ(MdbTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), source}).split(u'\n', Qt::SkipEmptyParts), tableNames);
    const QString schema = MdbTool(QStringLiteral("mdb-schema"), {source});
    for (const JetTable &table : tables)
        for (const test::JetColumn &column : table.columns)
            EXPECT_TRUE(schema.contains(QStringLiteral("[%1]").arg(QString::fromStdString(column.name)))) << column.name;

    CatalogueConnection connection(target);
    const bool fluxFactorAdded = options.firstLayout;
    for (const JetTable &table : tables) {
        const QString name = QString::fromStdString(table.name);
        const std::vector<QStringList> exported = MdbExport(source, name);
        ASSERT_FALSE(exported.empty());
        const QStringList columns = exported[0];
        int compared = 0;
        for (size_t r = 1; r < exported.size(); ++r) {
            const QStringList &row = exported[r];
            if (refused.count({name, row[0]}))
                continue;
            QSqlQuery stored = RunSql(connection.db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                           .arg(columns.join(u','), name, columns[0]),
                                      {row[0]});
            ASSERT_TRUE(stored.next()) << name.toStdString() << " row " << row[0].toStdString();
            for (int c = 0; c < columns.size(); ++c) {
                // The upgrade that adds the flux factor saves every product once more.
                if (fluxFactorAdded && (columns[c] == u"PR_VERSION" || columns[c] == u"PR_LASTCHANGE"))
                    continue;
                EXPECT_EQ(Exported(stored.value(c)), row[c]) << name.toStdString() << '.' << columns[c].toStdString();
            }
            ++compared;
        }
        const int expected = int(exported.size()) - 1 - int(std::count_if(refused.begin(), refused.end(),
                                                                         [&](const auto &entry) { return entry.first == name; }));
        EXPECT_EQ(compared, expected);
        EXPECT_EQ(Value(connection, QStringLiteral("SELECT count(*) FROM ") + name).toInt(), expected) << name.toStdString();
    }

    Catalogue dm(target, NullMessageSink::Instance());
    for (int key = 1; key <= options.products; ++key) {
        if (!refused.count({QStringLiteral("tLVK"), QString::number(key)})) {
            EXPECT_EQ(dm.StoredFile(key), options.distribution) << key;
        }
    }
    EXPECT_EQ(report.figures, Value(connection, QStringLiteral("SELECT count(*) FROM tFigures")).toInt());
    EXPECT_EQ(report.figures, Value(connection, QStringLiteral("SELECT count(*) FROM tProdukt")).toInt());
}

// The first layout gets what the upgrade adds, with the upgrade's values.
TEST(AccessMigration, FirstLayoutGetsTheUpgradesValues)
{
    QTemporaryDir dir;
    const AccessCatalogueOptions options = Options(true, 12);
    const QString source = WriteAccessCatalogue(dir, options);
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));
    const MigrationReport report = MigrateAccessCatalogue(source, target, false, NullMessageSink::Instance());

    CatalogueConnection connection(target);
    EXPECT_EQ(Value(connection, QStringLiteral("SELECT count(*) FROM tProdukt WHERE PR_FACT = 1.0")).toInt(), options.products);
    EXPECT_EQ(Value(connection, QStringLiteral("SELECT count(*) FROM tGrp WHERE GRP_NUM = ID_GRP")).toInt(), 5);
    EXPECT_EQ(Value(connection, QStringLiteral("SELECT count(*) FROM tLVK WHERE LVK_HASH IS NULL")).toInt(), 0);
    EXPECT_EQ(Value(connection, QStringLiteral("SELECT ID_CSV FROM tID")).toInt(), 0);
    EXPECT_EQ(report.missingTables, (QStringList{QStringLiteral("tModel3D"), QStringLiteral("tCSV")}));
    const auto product = std::find_if(report.tables.begin(), report.tables.end(),
                                      [](const MigratedTable &table) { return table.name == u"tProdukt"; });
    ASSERT_NE(product, report.tables.end());
    EXPECT_TRUE(product->addedColumns.contains(QStringLiteral("PR_FACT")));
}

// Tables and columns the catalogue does not know are named in the report and left out; the rest
// of their table comes over.
TEST(AccessMigration, NamesWhatItLeavesOut)
{
    QTemporaryDir dir;
    std::vector<JetTable> tables = AccessCatalogueTables(Options(false, 12));
    tables.push_back({"tNotes", {{"ID_NOTE", test::JetType::Long}}, {{std::int64_t(1)}}});
    for (JetTable &table : tables) {
        if (table.name != "tManu")
            continue;
        table.columns.push_back({"MANU_COUNTRY", test::JetType::Text});
        for (auto &row : table.rows)
            row.emplace_back(std::string("DE"));
    }
    const QString source = dir.filePath(QStringLiteral("BRSL32.MDB"));
    WriteFile(source, test::WriteJet4(tables));
    const MigrationReport report =
        MigrateAccessCatalogue(source, dir.filePath(QStringLiteral("NEW.MDB")), false, NullMessageSink::Instance());
    EXPECT_EQ(report.leftOutTables, QStringList{QStringLiteral("tNotes")});
    for (const MigratedTable &table : report.tables) {
        EXPECT_EQ(table.leftOutColumns, table.name == u"tManu" ? QStringList{QStringLiteral("MANU_COUNTRY")} : QStringList())
            << table.name.toStdString();
        if (table.name == u"tManu") {
            EXPECT_EQ(table.written, 5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AccessMigrationTest,
    ::testing::Values(Fixture{"current", Options(false, 300), {}},
                      Fixture{"first_layout", Options(true, 12), {}},
                      Fixture{"windows1252", Options(false, 12, test::Windows1252Printables()), {}},
                      Fixture{"undecodable_distribution", Options(false, 12, {}, 3),
                              {{QStringLiteral("tLVK"), QStringLiteral("3")}, {QStringLiteral("tProdukt"), QStringLiteral("3")}}},
                      Fixture{"dangling_reference", Options(false, 12, {}, 0, 2),
                              {{QStringLiteral("tProdukt"), QStringLiteral("2")}}},
                      // Access 97: texts in Windows-1252, rows beyond 256 bytes with their jump tables
                      Fixture{"jet3_first_layout", Options(true, 12, test::Windows1252Printables()), {}, test::WriteJet3, "JET3"},
                      Fixture{"jet3_current", Options(false, 300), {}, test::WriteJet3, "JET3"}),
    [](const ::testing::TestParamInfo<Fixture> &fixture) { return std::string(fixture.param.name); });

// Files that are no catalogue, or not whole, are refused with the file named; no target is made,
// and an existing one is kept unless it is to be replaced.
TEST(AccessMigration, RefusesWithoutWriting)
{
    QTemporaryDir dir;
    const AccessCatalogueOptions options = Options(false, 12);
    const std::string whole = test::WriteJet4(AccessCatalogueTables(options));
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));

    const struct {
        const char *name;
        std::string bytes;
        const char *message;
    } cases[] = {
        {"manu.mdb", test::WriteJet4({{"tManu", {{"ID_MANU", test::JetType::Long}}, {{std::int64_t(1)}}}}),
         "no table tProdukt and no table tLVK"},
        {"cut.mdb", whole.substr(0, whole.size() - 1000), "truncated"},
        {"empty.mdb", std::string(), "not an Access database"},
        {"text.mdb", std::string(8192, 'x'), "not an Access database"},
    };
    for (const auto &entry : cases) {
        const QString source = dir.filePath(QLatin1String(entry.name));
        WriteFile(source, entry.bytes);
        try {
            MigrateAccessCatalogue(source, target, false, NullMessageSink::Instance());
            ADD_FAILURE() << entry.name << " taken";
        } catch (const CatalogueError &error) {
            EXPECT_TRUE(error.message().contains(source)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(entry.message))) << error.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(target)) << entry.name;
    }

    const QString source = dir.filePath(QStringLiteral("BRSL32.MDB"));
    WriteFile(source, whole);
    WriteFile(target, "kept");
    EXPECT_THROW(MigrateAccessCatalogue(source, target, false, NullMessageSink::Instance()), CatalogueError);
    EXPECT_EQ(test::FileBytes(target), QByteArray("kept"));
    MigrateAccessCatalogue(source, target, true, NullMessageSink::Instance());
    EXPECT_EQ(Value(CatalogueConnection(target), QStringLiteral("SELECT count(*) FROM tProdukt")).toInt(), options.products);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("migrating")), QStringList());
}

// A stop asked for by the progress leaves nothing behind.
TEST(AccessMigration, StoppedRunLeavesNoCatalogue)
{
    QTemporaryDir dir;
    const AccessCatalogueOptions options = Options(false, 12);
    const QString source = WriteAccessCatalogue(dir, options);
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));
    for (const QString &stopAt : {QStringLiteral("tLVK"), QStringLiteral("tFigures")}) {
        EXPECT_THROW(MigrateAccessCatalogue(source, target, false, NullMessageSink::Instance(),
                                            [&](const QString &table, int, int) { return table != stopAt; }),
                     CatalogueError);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("BRSL32.MDB")});
    }
}

}  // namespace
}  // namespace brisel
