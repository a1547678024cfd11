/*
 * Checks that ProductListData, which reads the product list in blocks of BlockRows rows, gives the
 * same rows as running the list statement from ProductListSql in one go, for several sort and
 * filter options on each engine. SetUp fills a fresh catalogue with enough products to span
 * several blocks, and FullList collects the reference rows. A second test shows that the list
 * keeps its row count after a delete until Open is called again.
 */
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productlistdata.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

class ProductListDataTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    // Three full blocks plus 17 makes the last block partial. For example, with BlockRows 100
    // there are 317 rows, so both block edges and a short tail are read.
    static constexpr int Products = 3 * ProductListData::BlockRows + 17;
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<Catalogue>(path, sink);
        // Every product points to this one manufacturer, so the MANU_NAME filter "ak" below
        // matches every row through "Maker".
        RunSql(dm->MainDB(), "INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (1, 'Maker')");
        // The transaction wraps all the inserts, so the loop commits once.
        WriteTransaction transaction(dm->Connection());
        for (int key = 1; key <= Products; ++key)
            RunSql(dm->MainDB(),
                   "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_DELE, ID_MANU) VALUES (?, ?, ?, 0, 1)",
                   {key, QString("A-%1").arg(key, 4, 10, QChar('0')), QString("name %1").arg(key % 7)});
        transaction.commit();
    }

    // Every row of the full list statement, column by column.
    QList<QVariantList> FullList(const ProductListOptions &listOptions)
    {
        // The same statement is run here in one pass and used as the reference for the block
        // reads.
        const SqlStatement statement = ProductListSql(GetParam(), listOptions);
        QSqlQuery query = RunSql(dm->MainDB(), statement.sql, statement.values);
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < ProductListColumns().size(); ++c)
                row << query.value(c);
            rows << row;
        }
        return rows;
    }
};

TEST_P(ProductListDataTest, RowsReadByBlocksEqualTheFullListInEveryOrderAndFilter)
{
    // The sets are the default order, name ascending and descending with filter "3", a maker
    // filter matching all rows, and "x". No article, name or maker contains "x", so an empty list
    // is checked too.
    const ProductListOptions optionSets[] = {
        {}, {"PR_NAME", true, ""}, {"PR_NAME", false, "3"}, {"MANU_NAME", false, "ak"}, {"PR_QVNO", false, "x"}};
    ProductListData list(*dm);
    for (const ProductListOptions &listOptions : optionSets) {
        SCOPED_TRACE(listOptions.sortField.toStdString() + " / " + listOptions.filterText.toStdString());
        const QList<QVariantList> expected = FullList(listOptions);
        list.Open(listOptions);
        ASSERT_EQ(list.RowCount(), expected.size());
        // Read from the end backwards, so that blocks are read out of order and dropped again.
        for (int row = list.RowCount() - 1; row >= 0; --row) {
            for (int c = 0; c < ProductListColumns().size(); ++c)
                ASSERT_EQ(list.Value(row, c), expected[row][c]) << row << " " << c;
            // KeyAt and RowOfKey must round-trip for every row, whichever block holds it.
            EXPECT_EQ(list.RowOfKey(list.KeyAt(row)), row);
        }
    }
    // A key that was never inserted gives -1, and a row or column out of range gives an empty
    // QVariant.
    EXPECT_EQ(list.RowOfKey(Products + 1), -1);
    EXPECT_EQ(list.Value(-1, 0), QVariant());
    EXPECT_EQ(list.Value(0, int(ProductListColumns().size())), QVariant());
}

TEST_P(ProductListDataTest, AProductRemovedAfterOpeningReadsAsEmptyUntilTheListIsOpenedAgain)
{
    ProductListData list(*dm);
    list.Open({});
    // The delete runs after Open, behind the list's back.
    RunSql(dm->MainDB(), "DELETE FROM tProdukt WHERE ID_PROD = 2");
    EXPECT_EQ(list.RowCount(), Products);
    // Row 1 (key 2) now reads empty while the count stays the same, and row 2 still reads its own
    // product.
    EXPECT_EQ(list.Value(1, "PR_QVNO"), QVariant());
    EXPECT_EQ(list.Value(2, "PR_QVNO").toString(), "A-0003");
    // Reopening drops the deleted row, so "A-0003" moves up to row 1.
    list.Open({});
    EXPECT_EQ(list.RowCount(), Products - 1);
    EXPECT_EQ(list.Value(1, "PR_QVNO").toString(), "A-0003");
}

BRISEL_ON_BOTH_ENGINES(ProductListDataTest);

}  // namespace
}  // namespace brisel
