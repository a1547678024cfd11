/*
 * Checks brisel-cli's `catalogue list --where` figure search and `refresh-figures` on each SQL
 * engine the test is given. The parametrized fixture makes a fresh catalogue and imports two
 * products before every test. The search test compares only the product keys of the sorted
 * listing. The refusal test takes a whole-catalogue Dump before and after the rejected
 * expressions, so any change they made would show. Figures reads tFigures directly, so the refresh
 * test can check that rebuilt rows equal the rows made at import.
 */
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/cataloguetestutil.h"
#include "clirun.h"
#include "support/catalogueengines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;

class FigureSearchCliTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    // dir is declared before db, so it is already constructed when NewCatalogueLocation receives
    // it for the engine under test.
    QString db = test::NewCatalogueLocation(GetParam(), dir);

    void SetUp() override
    {
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        const auto import = Cli({"catalogue", "import", db, test::TestData("checks/clean_downlight.ldt"),
                                 test::TestData("checks/uplight.ldt")});
        ASSERT_EQ(import.code, 0) << import.err.toStdString();
    }

    QString Dump() { return test::CatalogueDump(CatalogueConnection(db)); }

    QString Figures()
    {
        QString rows;
        const CatalogueConnection connection(db);  // outlives the query
        QSqlQuery query = RunSql(connection.db(), QStringLiteral("SELECT ID_PROD, FIG_LOR, FIG_BEAM0, FIG_WARN"
                                                                 " FROM tFigures ORDER BY ID_PROD"));
        // Each row is key|LOR|beam|warnings in key order, so a rebuild must reproduce all four
        // columns of every product to compare equal.
        while (query.next())
            rows += QStringLiteral("%1|%2|%3|%4\n").arg(query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString(), query.value(3).toString());
        return rows;
    }

    QByteArray Keys(const QString &expression)
    {
        const auto list = Cli({"catalogue", "list", db, "--where", expression, "--sort", "ID_PROD"});
        EXPECT_EQ(list.code, 0) << list.err.toStdString();
        QByteArrayList keys;
        // mid(1) drops the header line of the listing, and the first tab field of each remaining
        // line is the key. Both products give "1 2"; no match gives "".
        for (const QByteArray &line : list.out.split('\n').mid(1))
            if (!line.isEmpty())
                keys << line.split('\t').front();
        return keys.join(' ');
    }
};

// The downlight sends everything down in a 120 degree beam, the second file 2.4 % up.
TEST_P(FigureSearchCliTest, WhereListsTheProductsWhoseFiguresMeetTheExpression)
{
    EXPECT_EQ(Keys("downward >= 99.9"), "1");
    EXPECT_EQ(Keys("downward < 99.9 or beam > 150"), "2");
    EXPECT_EQ(Keys("beam between 119 and 121 and warnings = 0"), "1");
    // Both products have a positive LOR, so the negation matches neither and the key list is
    // empty.
    EXPECT_EQ(Keys("not lor > 0"), "");
}

TEST_P(FigureSearchCliTest, HostileExpressionsAreRefusedAndChangeNothing)
{
    const QString before = Dump();
    // Each expression either carries SQL syntax past a comparison or names the raw column FIG_LOR
    // instead of a search word. Every one must exit with code 2, write no output and report the
    // position of the fault.
    for (const char *expression : {"lor > 1; DROP TABLE tFigures", "lor > 1 or 1=1", "lor > 1' OR '1'='1",
                                   "lor > 1 -- ", "lor > 1 /* */", "FIG_LOR > 1", "lor > (SELECT 1)",
                                   "lor > 1) OR (1 = 1"}) {
        SCOPED_TRACE(expression);
        const auto list = Cli({"catalogue", "list", db, "--where", expression});
        EXPECT_EQ(list.code, 2);
        EXPECT_EQ(list.out, "");
        EXPECT_TRUE(list.err.contains("--where: ") && list.err.contains(" at position ")) << list.err.toStdString();
    }
    EXPECT_EQ(Dump(), before);
}

TEST_P(FigureSearchCliTest, RefreshFiguresRebuildsTheTableOfAnOlderCatalogue)
{
    const QString imported = Figures();
    // With the table gone, `list --where` exits 1 and its message points to refresh-figures
    // instead of answering.
    RunSql(CatalogueConnection(db).db(), QStringLiteral("DROP TABLE tFigures"));  // as made before the table
    const auto list = Cli({"catalogue", "list", db, "--where", "lor > 0"});
    EXPECT_EQ(list.code, 1);
    EXPECT_TRUE(list.err.contains("refresh-figures")) << list.err.toStdString();

    // The second pass runs over a table the first pass already rebuilt, and must give the same
    // count, progress line and rows.
    for (int run = 0; run < 2; ++run) {
        const auto refresh = Cli({"catalogue", "refresh-figures", db});
        ASSERT_EQ(refresh.code, 0) << refresh.err.toStdString();
        EXPECT_EQ(refresh.out, "2 products\n");
        EXPECT_EQ(refresh.err, "brisel-cli: refresh-figures 2/2\n");
        EXPECT_EQ(Figures(), imported);
    }
}

BRISEL_ON_BOTH_ENGINES(FigureSearchCliTest);

}  // namespace
}  // namespace brisel
