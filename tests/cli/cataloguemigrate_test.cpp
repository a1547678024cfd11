#include "clirun.h"
#include "support/accesscatalogue.h"
#include "support/catalogueengines.h"
#include "support/fixturefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace brisel {
namespace {

using test::Cli;

std::string AccessCatalogue(int undecodable = 0, std::string (*write)(const std::vector<test::JetTable> &) = test::WriteJet4)
{
    test::AccessCatalogueOptions options;
    options.undecodableDistribution = undecodable;
    options.distribution = test::ReadBytes(test::FixturePath("ldt/isotropic_10000lm.ldt"));
    return write(test::AccessCatalogueTables(options));
}

QString Write(const QTemporaryDir &dir, const char *name, const std::string &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

quint32 Le32(const std::string &bytes, size_t at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

void Put32(std::string &bytes, size_t at, quint32 value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

constexpr size_t kPage = 4096;

// The head of the first memo of tText (longer than a page: a chain of LVAL rows), which lies in
// the table's data page (after the LVAL pages) and points to row 0 of the page the memo starts on.
size_t MemoHead(const std::string &bytes, quint32 textDefinition)
{
    std::string start;
    for (char c : std::string("TXT_LUM07 "))
        start += c, start += '\0';
    const size_t lvalPage = bytes.find(start) / kPage;
    size_t page = lvalPage + 1;
    while (Le32(bytes, page * kPage + 4) != textDefinition)
        ++page;
    const std::string pointer{char(0), char(lvalPage & 0xff), char((lvalPage >> 8) & 0xff), char(lvalPage >> 16)};
    return bytes.find(pointer, page * kPage) - 4;
}

TEST(CatalogueMigrateCommand, ReportsEachTableAsTextAndJson)
{
    QTemporaryDir dir;
    const QString source = Write(dir, "BRSL32.MDB", AccessCatalogue(3));
    const QString target = dir.filePath(QStringLiteral("NEW.MDB"));

    const auto run = Cli({"catalogue", "migrate", source, target});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("migrate tLVK 12/12")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("refused tLVK 3: its distribution does not load")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("refused tProdukt 3: ID_LVKORI 3 refers to no row of tLVK")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("figures stored for 11 products")) << run.out.toStdString();

    const auto kept = Cli({"catalogue", "migrate", source, target, "--json"});
    EXPECT_EQ(kept.code, 1);
    EXPECT_TRUE(kept.err.contains("exists already")) << kept.err.toStdString();

    const auto json = Cli({"catalogue", "migrate", source, target, "--json", "--force"});
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(json.out).object();
    for (const QJsonValue &table : report[QStringLiteral("tables")].toArray()) {
        const QJsonObject entry = table.toObject();
        EXPECT_EQ(entry[QStringLiteral("read")].toInt(),
                  entry[QStringLiteral("written")].toInt() + entry[QStringLiteral("refused")].toArray().size())
            << entry[QStringLiteral("table")].toString().toStdString();
    }
    EXPECT_EQ(report[QStringLiteral("checks")].toObject()[QStringLiteral("distributions")].toInt(), 11);

    const auto info = Cli({"catalogue", "info", source});
    EXPECT_EQ(info.code, 0);
    EXPECT_TRUE(info.out.startsWith((source + QStringLiteral(": Access (Jet 4) catalogue")).toUtf8())) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("\ntProdukt\t12\n")) << info.out.toStdString();
    const auto migrated = Cli({"catalogue", "info", target});
    EXPECT_EQ(migrated.code, 0);
    EXPECT_TRUE(migrated.out.contains("Brisel catalogue (SQLite)")) << migrated.out.toStdString();
    EXPECT_TRUE(migrated.out.contains("\ntProdukt\t11\n")) << migrated.out.toStdString();
    const auto other = Cli({"catalogue", "info", Write(dir, "notes.txt", "some text")});
    EXPECT_EQ(other.code, 1);
    EXPECT_TRUE(other.err.contains("not a catalogue")) << other.err.toStdString();
}

// Damaged and hostile Access files: each ends with a message naming the file, or with the damaged
// rows refused and named; never a crash, never an endless run.
TEST(CatalogueMigrateCommand, SurvivesHostileFiles)
{
    QTemporaryDir dir;
    const std::string whole = AccessCatalogue();
    // The writer puts the table definitions from page 3 on, in the catalogue's table order;
    // tText is the 9th table and tProdukt the 14th.
    const quint32 text = 3 + 8, product = 3 + 13;
    struct Case {
        const char *name;
        std::string bytes;
        const char *message;  // on stderr, or in the report
    };
    std::vector<Case> cases;
    cases.push_back({"truncated.mdb", whole.substr(0, whole.size() / 2 + 100), "truncated"});
    std::string jet3 = whole;
    jet3[0x14] = 0;  // Jet 3 pages are 2048 bytes
    cases.push_back({"pagesize.mdb", jet3, "definition of table MSysObjects is damaged"});
    std::string loop = whole;
    Put32(loop, product * kPage + 4, quint32(product));  // the definition continues on itself
    cases.push_back({"loop.mdb", loop, "definition of table tProdukt is damaged"});
    std::string rows = whole;
    Put32(rows, product * kPage + 16, 10000000);  // 10 million rows claimed
    cases.push_back({"rows.mdb", rows, "figures stored for 12 products"});
    std::string huge = whole;
    const size_t head = MemoHead(huge, text);
    Put32(huge, head, 0x3fffffff);  // a memo of a gigabyte
    cases.push_back({"memo.mdb", huge, "refused tText 1: a long value claims 1073741823 bytes"});
    std::string chain = whole;
    const size_t chainHead = MemoHead(chain, text);
    const quint32 firstRow = Le32(chain, chainHead + 4);
    const size_t lastPage = (firstRow >> 8) + ((Le32(chain, chainHead) & 0x3fffffff) + 4075) / 4076 - 1;
    const size_t lastRow = lastPage * kPage + (Le32(chain, lastPage * kPage + 14) & 0x1fff);
    Put32(chain, lastRow, firstRow);  // the last row leads back to the first
    cases.push_back({"chain.mdb", chain, "refused tText 1: a long value's pages hold"});

    for (const Case &entry : cases) {
        const QString source = Write(dir, entry.name, entry.bytes);
        const QString target = dir.filePath(QStringLiteral("NEW_") + QLatin1String(entry.name));
        const auto run = Cli({"catalogue", "migrate", source, target});
        ASSERT_NE(run.code, -1) << entry.name;  // no crash
        EXPECT_TRUE((run.out + run.err).contains(entry.message)) << entry.name << '\n'
                                                                 << run.out.toStdString() << run.err.toStdString();
        if (run.code != 0) {
            EXPECT_TRUE(run.err.contains(source.toUtf8())) << entry.name;
            EXPECT_FALSE(QFile::exists(target)) << entry.name;
        }
    }
}

// The target may be a server catalogue as well as a file; an Access 97 (Jet 3) file comes over
// as a Jet 4 one does. A server catalogue that exists is kept as a file is.
class CatalogueMigrateTarget : public ::testing::TestWithParam<SqlEngine> {};

TEST_P(CatalogueMigrateTarget, Jet3CatalogueComesOverIntoEitherEngine)
{
    QTemporaryDir dir;
    const QString source = Write(dir, "BRSL32.MDB", AccessCatalogue(3, test::WriteJet3));
    const QString target = test::NewCatalogueLocation(GetParam(), dir);
    const auto info = Cli({"catalogue", "info", source});
    EXPECT_TRUE(info.out.startsWith((source + QStringLiteral(": Access (Jet 3) catalogue")).toUtf8())) << info.out.toStdString();

    const auto run = Cli({"catalogue", "migrate", source, target});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("refused tLVK 3: its distribution does not load")) << run.out.toStdString();
    const auto migrated = Cli({"catalogue", "info", target});
    EXPECT_EQ(migrated.code, 0) << migrated.err.toStdString();
    EXPECT_TRUE(migrated.out.contains(GetParam() == SqlEngine::Sqlite ? "(SQLite)" : "(PostgreSQL)")) << migrated.out.toStdString();
    for (const char *rows : {"\ntProdukt\t11\n", "\ntLVK\t11\n", "\ntManu\t5\n", "\ntText\t5\n"})
        EXPECT_TRUE(migrated.out.contains(rows)) << rows << migrated.out.toStdString();
    EXPECT_EQ(Cli({"catalogue", "list", target}).out.count('\n'), 12);  // the heading and 11 products

    const auto again = Cli({"catalogue", "migrate", source, target});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(Cli({"catalogue", "list", target}).out.count('\n'), 12);
}

INSTANTIATE_TEST_SUITE_P(Engines, CatalogueMigrateTarget, test::kBothEngines, test::EngineName);

}  // namespace
}  // namespace brisel
