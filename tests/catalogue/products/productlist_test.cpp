#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productlist.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"
#include "support/listcatalogue.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace brisel {
namespace {

class ProductListTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    std::unique_ptr<CatalogueConnection> connection;

    void SetUp() override
    {
        CreateCatalogue(path);
        connection = std::make_unique<CatalogueConnection>(path);
        RunSqlScript(connection->db(),
                     "INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_TC, LAMP_FLUX) VALUES (1, 'TC-D 18W', '830', 1200);"
                     "INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_TC, LAMP_FLUX) VALUES (2, 'HIT 70W', '942', 6600);"
                     "INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (1, 'O''Brien');"
                     "INSERT INTO tLVK (ID_LVK, LVK_FILE, ID_FMT) VALUES (1, 'A.LDT', 1);"
                     "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE, ID_LAMP, PR_LAMPNO, ID_MANU, ID_LVKORI)"
                     " VALUES (1, 'B-2', '100% white', 0, 1, 2, 1, 1);"
                     "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE, ID_LAMP, PR_LAMPNO)"
                     " VALUES (2, 'A-1', '100 warm', 0, 2, 1);"
                     "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE) VALUES (3, 'C_3', 'spot', 0);"
                     "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE) VALUES (4, 'A-0', 'deleted', 1);"
                     "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME) VALUES (5, 'A-00', 'flag empty');");
    }

    // The article numbers the list shows, in order.
    QStringList Articles(const ProductListOptions &listOptions)
    {
        const SqlStatement statement = ProductListSql(GetParam(), listOptions);
        QSqlQuery query = RunSql(connection->db(), statement.sql, statement.values);
        QStringList articles;
        while (query.next())
            articles << query.value("PR_QVNO").toString();
        return articles;
    }

    // The same through the keys in list order and the rows fetched by key.
    QStringList ArticlesInTwoSteps(const ProductListOptions &listOptions)
    {
        const SqlStatement keys = ProductListKeysSql(GetParam(), listOptions);
        QSqlQuery keyQuery = RunSql(connection->db(), keys.sql, keys.values);
        QVariantList order;
        while (keyQuery.next())
            order << keyQuery.value(0);
        QMap<int, QString> byKey;
        QSqlQuery rows = RunSql(connection->db(), ProductListRowsSql(int(order.size())), order);
        while (rows.next())
            byKey[rows.value("ID_PROD").toInt()] = rows.value("PR_QVNO").toString();
        QStringList articles;
        for (const QVariant &key : order)
            articles << byKey.value(key.toInt());
        return articles;
    }
};

TEST_P(ProductListTest, ListsSortsAndFilters)
{
    struct Case {
        ProductListOptions listOptions;
        QStringList articles;
    };
    const Case cases[] = {
        {{}, {"A-1", "B-2", "C_3"}},
        {{"PR_QVNO", true, ""}, {"C_3", "B-2", "A-1"}},
        {{"pr_name", false, ""}, {"A-1", "B-2", "C_3"}},
        {{"BEST", false, ""}, {"C_3", "A-1", "B-2"}},          // by lamp name; none sorts first
        {{"BEST", false, "tc-d"}, {"B-2"}},                     // the filter follows the sort column
        {{"PR_NAME", false, "100%"}, {"B-2"}},                  // % and _ of the text are characters
        {{"PR_QVNO", false, "_"}, {"C_3"}},
        {{"MANU_NAME", false, "O'Brien"}, {"B-2"}},
        {{"MANU_NAME", false, "x' OR 1=1 --"}, {}},
        {{"PR_NAME; DROP TABLE tProdukt", false, ""}, {"A-1", "B-2", "C_3"}},  // unknown: PR_QVNO
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Articles(c.listOptions), c.articles) << c.listOptions.sortField.toStdString() << " / " << c.listOptions.filterText.toStdString();
        EXPECT_EQ(ArticlesInTwoSteps(c.listOptions), c.articles) << c.listOptions.sortField.toStdString();
    }
}

// The window's filter: the text in any of the text columns asked for, whatever the sort column.
TEST_P(ProductListTest, TheFilterTextIsFoundInAnyTextColumnAskedFor)
{
    RunSql(connection->db(), QStringLiteral("UPDATE tProdukt SET PR_LASTCHANGE = '2026-12-14 15:40:40' WHERE ID_PROD = 3"));
    const QStringList shown{"PR_QVNO", "PR_NAME", "MANU_NAME", "LVK_FILE", "PR_LEN", "BEST", "PR_LASTCHANGE", "no such column"};
    const struct {
        const char *text;
        QStringList articles;
    } cases[] = {
        {"b-", {"B-2"}},           // article number
        {"WARM", {"A-1"}},         // name, without regard to case
        {"brien", {"B-2"}},        // manufacturer
        {"a.ldt", {"B-2"}},        // file
        {"hit 7", {"A-1"}},        // lamp, as the lamp column sorts
        {"100", {"A-1", "B-2"}},   // two names
        {"_", {"C_3"}},            // a character, not a wildcard
        {"x') OR 1=1 --", {}},
        {"2026-12-14", {"C_3"}},   // the date of the last change, as the list shows it
        {"40", {}},                // but not its time, which the list does not show
    };
    for (const auto &c : cases) {
        ProductListOptions listOptions{"PR_QVNO", false, QString::fromUtf8(c.text)};
        listOptions.filterColumns = shown;
        EXPECT_EQ(Articles(listOptions), c.articles) << c.text;
        EXPECT_EQ(ArticlesInTwoSteps(listOptions), c.articles) << c.text;
        listOptions.sortField = "PR_NAME";  // another sort column reads the same rows
        QStringList sorted = Articles(listOptions);
        sorted.sort();
        EXPECT_EQ(sorted, c.articles) << c.text;
    }
}

TEST_P(ProductListTest, EveryColumnSortsAndFiltersAndTheLampIsDescribed)
{
    for (const QString &column : ProductListColumns()) {
        EXPECT_EQ(Articles({column, true, ""}).size(), 3) << column.toStdString();
        EXPECT_EQ(ArticlesInTwoSteps({column, true, ""}), Articles({column, true, ""})) << column.toStdString();
        EXPECT_NO_THROW(Articles({column, false, "1"})) << column.toStdString();
    }
    const SqlStatement statement = ProductListSql(GetParam(), {});
    QSqlQuery query = RunSql(connection->db(), statement.sql, statement.values);
    ASSERT_TRUE(query.next());
    const QSqlRecord record = query.record();
    ASSERT_EQ(record.count(), ProductListColumns().size());
    for (int i = 0; i < record.count(); ++i)
        EXPECT_EQ(record.fieldName(i), ProductListColumns()[i]);
    EXPECT_EQ(query.value("BEST").toString(), "1 x HIT 70W  942  6600 lm");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("FMT_NAME").toString(), "EULUMDAT");
    EXPECT_EQ(query.value("LVK_FILE").toString(), "A.LDT");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("BEST").toString(), " x" + QString(6, u' ') + "lm");  // Jet adds nothing for empty parts
}

BRISEL_ON_BOTH_ENGINES(ProductListTest);

// The keys of a list in the order of the database's own sort of the whole list, for every column
// both ways, on a generated catalogue whose orders are fully determined. A file also holds values
// of another kind than its column's (a fraction, a text and bytes among integers).
class ListKeyOrderTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
};

TEST_P(ListKeyOrderTest, KeysComeInTheOrderOfTheDatabaseSort)
{
    test::GenerateListCatalogue(path, 1500);
    const CatalogueConnection connection(path);
    if (GetParam() == SqlEngine::Sqlite)
        RunSqlScript(connection.db(), "UPDATE tProdukt SET PR_LEN = 2.5 WHERE ID_PROD % 7 = 0;"
                                      "UPDATE tProdukt SET PR_LEN = '12a' WHERE ID_PROD % 11 = 0;"
                                      "UPDATE tProdukt SET PR_LEN = x'00ff' WHERE ID_PROD % 13 = 0;"
                                      "UPDATE tProdukt SET PR_LEN = -3000000000 WHERE ID_PROD % 17 = 0;");
    const auto sortedByDatabase = [&](const ProductListOptions &listOptions) {
        const SqlStatement statement = ProductListSql(GetParam(), listOptions);
        QSqlQuery query = RunSql(connection.db(), statement.sql, statement.values);
        QVector<int> keys;
        while (query.next())
            keys << query.value("ID_PROD").toInt();
        return keys;
    };
    for (const QString &column : ProductListColumns())
        for (const bool descending : {false, true}) {
            const QVector<int> expected = sortedByDatabase({column, descending, {}});
            ASSERT_GT(expected.size(), 1400);
            EXPECT_EQ(ReadProductListKeys(connection.db(), {column, descending, {}}), expected)
                << column.toStdString() << (descending ? " desc" : "");
        }
    for (const ProductListOptions &filtered : {ProductListOptions{"PR_NAME", true, "spot 1"},
                                               ProductListOptions{"BEST", false, "LAMP"},
                                               ProductListOptions{"LVK_FILE", false, "\u00fc"}}) {
        EXPECT_EQ(ReadProductListKeys(connection.db(), filtered), sortedByDatabase(filtered))
            << filtered.sortField.toStdString();
    }
}

// The list's columns of the stored distributions come from an index, which a catalogue made
// before it gets on opening; a file reads it instead of the rows once it knows their number.
TEST_P(ListKeyOrderTest, DistributionColumnsAreReadFromTheirIndex)
{
    test::GenerateListCatalogue(path, 200);
    CollectingMessageSink sink;
    const QString exists = GetParam() == SqlEngine::Sqlite
                               ? "SELECT count(*) > 0 FROM sqlite_master WHERE name = 'tlvk_list'"
                               : "SELECT to_regclass('tlvk_list') IS NOT NULL";
    {
        const CatalogueConnection connection(path);
        ASSERT_TRUE(ScalarSql(connection.db(), exists).toBool());
        RunSql(connection.db(), "DROP INDEX tlvk_list");
    }
    const Catalogue opened(path, sink);
    EXPECT_TRUE(ScalarSql(opened.MainDB(), exists).toBool());
    if (GetParam() == SqlEngine::Sqlite) {
        // The keys of a view and the whole list alike; SQLite takes the table's key for the list's
        // lookups unless told, which reads the pages of the stored files.
        ASSERT_TRUE(HasLvkListIndex(opened.MainDB()));
        for (const SqlStatement &statement : {ProductListKeysSql(GetParam(), {"FMT_NAME", false, {}}),
                                              ProductListSql(GetParam(), {}, true)}) {
            QSqlQuery plan = RunSql(opened.MainDB(), "EXPLAIN QUERY PLAN " + statement.sql, statement.values);
            QString text;
            while (plan.next())
                text += plan.value(3).toString() + '\n';
            EXPECT_TRUE(text.contains("COVERING INDEX tlvk_list")) << text.toStdString();
        }
    }
}

// Looking at a catalogue file writes nothing to it: statistics are gathered only after a session
// that changed rows, so a file shown in the window or listed leaves the catalogue as it was.
TEST_P(ListKeyOrderTest, ReadingSessionLeavesTheFileUntouched)
{
    if (GetParam() != SqlEngine::Sqlite)
        GTEST_SKIP() << "only a catalogue file has bytes to compare";
    test::GenerateListCatalogue(path, 200);
    { const CatalogueConnection settle(path); }
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    {
        const CatalogueConnection connection(path);
        const SqlStatement keys = ProductListKeysSql(SqlEngine::Sqlite, {"FMT_NAME", false, {}});
        QSqlQuery list = RunSql(connection.db(), keys.sql, keys.values);
        while (list.next()) {
        }
    }
    EXPECT_EQ(bytes(), before);
    {
        const CatalogueConnection connection(path);
        RunSql(connection.db(), "UPDATE tProdukt SET PR_NAME = 'renamed' WHERE ID_PROD = 1");
    }
    EXPECT_NE(bytes(), before);
}

BRISEL_ON_BOTH_ENGINES(ListKeyOrderTest);

// On a server the list in its default order and sorted by the deletion flag, either way round, is
// read from an index alone instead of sorting every product; a catalogue made before those
// indexes gets them on opening.
class ServerListOrderTest : public ProductListTest {
protected:
    CollectingMessageSink sink;

    QString Plan(const QString &sortField, bool descending)
    {
        const SqlStatement keys = ProductListKeysSql(SqlEngine::Postgres, {sortField, descending, {}});
        QSqlQuery plan = RunSql(connection->db(), "EXPLAIN " + keys.sql, keys.values);
        QString text;
        while (plan.next())
            text += plan.value(0).toString() + '\n';
        return text;
    }
};

TEST_P(ServerListOrderTest, IndexedOrdersAreReadFromTheIndexAlone)
{
    const struct {
        const char *sortField;
        bool descending;
        const char *index;
    } cases[] = {
        {"", false, "tprodukt_list_order"},
        {"", true, "tprodukt_list_order"},
        {"PR_DELE", false, "tprodukt_list_by_deleted"},
        {"PR_DELE", true, "tprodukt_list_by_deleted_desc"},
    };
    RunSql(connection->db(), "SET enable_sort = off");  // the plan a settled catalogue gets
    for (const auto &order : cases) {
        const QString plan = Plan(order.sortField, order.descending);
        EXPECT_TRUE(plan.contains("Index Only Scan") && plan.contains(QString("using ") + order.index + " on"))
            << order.sortField << ' ' << order.descending << '\n' << plan.toStdString();
    }

    RunSql(connection->db(), "DROP INDEX tprodukt_list_order");
    RunSql(connection->db(), "DROP INDEX tprodukt_list_by_deleted_desc");
    const Catalogue opened(path, sink);
    EXPECT_TRUE(Plan({}, false).contains("tprodukt_list_order")) << Plan({}, false).toStdString();
    EXPECT_TRUE(Plan("PR_DELE", true).contains("tprodukt_list_by_deleted_desc")) << Plan("PR_DELE", true).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Server, ServerListOrderTest, ::testing::Values(SqlEngine::Postgres), test::EngineName);

}  // namespace
}  // namespace brisel
