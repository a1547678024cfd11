/*
 * Checks DeleteProduct and CopyProduct, once for each SQL engine the test parameter names. SetUp
 * creates a fresh catalogue, imports one photometric file as a product and gives it article number
 * SP-70 through SaveRow. Deleting is checked through its flag, the version step and the product
 * list. Copying is checked through the article number it chooses, the version, which distributions
 * the copy shares or gets its own of, and the link to the product it inherits from.
 */
#include "catalogue/catalogueschema.h"
#include "catalogue/dmlum.h"
#include "catalogue/productcommands.h"
#include "catalogue/productlist.h"
#include "cataloguetestutil.h"
#include "photometry/messagesink.h"
#include "support/catalogueengines.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::TestData;

// Each test gets its own temporary catalogue, made in SetUp.
class ProductCommandsTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    // dir is declared before path, so the directory exists when the location is made from it.
    // Members initialise in declaration order.
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    std::unique_ptr<TDMLUM> dm;
    int source = 0;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<TDMLUM>(path, sink);
        source = dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
        ASSERT_GT(source, 0);
        // The number goes through SaveRow, so the copies below derive their article numbers from
        // SP-70.
        CatalogueRow row{{"ID_PROD", source}, {"PR_QVNO", "SP-70"}};
        dm->SaveRow(CatalogueTable::Product, row);
    }

    QVariant Column(int key, const char *column) { return ReadProduct(*dm, key).value(column); }
    int Count(const QString &sql) { return ScalarSql(dm->MainDB(), sql).toInt(); }
};

TEST_P(ProductCommandsTest, DeletingSetsTheFlagBySaveRulesAndDropsTheProductFromTheList)
{
    const int version = Column(source, "PR_VERSION").toInt();
    DeleteProduct(*dm, source);
    EXPECT_EQ(Column(source, "PR_DELE").toInt(), 1);
    // Deleting goes through the save rules, which raise the version by one.
    EXPECT_EQ(Column(source, "PR_VERSION").toInt(), version + 1);
    // With no filters, the list query finds no row: the only product is flagged deleted.
    const SqlStatement list = ProductListSql(GetParam(), {});
    QSqlQuery query = RunSql(dm->MainDB(), list.sql, list.values);
    EXPECT_FALSE(query.next());

    DeleteProduct(*dm, 999);  // a key that is not there changes nothing
    // Deleting only sets a flag, so the row itself remains.
    EXPECT_EQ(Count("SELECT count(*) FROM tProdukt"), 1);
}

TEST_P(ProductCommandsTest, ACopyGetsItsOwnMeasuredDistributionAndTheArticleNumberByTheRule)
{
    // Gives the source a changed distribution. A copy's ID_LVK of 0 then shows that the changed
    // one is left behind.
    CatalogueRow changed{{"ID_PROD", source}, {"ID_LVK", dm->CopyDistribution(Column(source, "ID_LVKORI").toInt())}};
    dm->SaveRow(CatalogueTable::Product, changed);
    const int version = Column(source, "PR_VERSION").toInt();

    // No chosen number, or the source's own number, falls back to "copy from " plus the source's
    // number. Any other number is used as given.
    const struct {
        std::optional<QString> chosen;
        QString article;
    } cases[] = {{std::nullopt, "copy from SP-70"}, {"SP-70", "copy from SP-70"}, {"SP-71", "SP-71"}};
    for (const auto &c : cases) {
        const int copy = CopyProduct(*dm, source, ProductCopyKind::Copy, c.chosen);
        // Each copy gets a new key above the source.
        ASSERT_GT(copy, source);
        EXPECT_EQ(Column(copy, "PR_QVNO").toString(), c.article);
        EXPECT_EQ(Column(copy, "PR_VERSION").toInt(), version + 1);
        EXPECT_EQ(Column(copy, "ID_LVK").toInt(), 0);  // the changed distribution stays behind
        const int measured = Column(copy, "ID_LVKORI").toInt();
        // A copy gets its own measured distribution, under a new key with the same stored bytes.
        EXPECT_NE(measured, Column(source, "ID_LVKORI").toInt());
        EXPECT_EQ(dm->StoredFile(measured), dm->StoredFile(Column(source, "ID_LVKORI").toInt()));
        EXPECT_EQ(Column(copy, "PR_NAME"), Column(source, "PR_NAME"));
        EXPECT_EQ(Column(copy, "ID_INH").toInt(), 0);
    }
    // A source key that does not exist gives -1.
    EXPECT_EQ(CopyProduct(*dm, 999, ProductCopyKind::Copy), -1);
}

TEST_P(ProductCommandsTest, InheritedProductsPointToTheFirstOneAndShareItsMeasuredDistribution)
{
    // Without a chosen number, the article becomes "inh. from " plus the source's number.
    const int first = CopyProduct(*dm, source, ProductCopyKind::Inherit);
    EXPECT_EQ(Column(first, "PR_QVNO").toString(), "inh. from SP-70");
    EXPECT_EQ(Column(first, "ID_INH").toInt(), source);
    EXPECT_EQ(Column(first, "PR_INHART").toString(), "SP-70");
    EXPECT_EQ(Column(first, "ID_LVKORI"), Column(source, "ID_LVKORI"));
    EXPECT_EQ(Column(first, "ID_LVK").toInt(), 0);  // nothing changed to copy

    CatalogueRow changed{{"ID_PROD", first}, {"ID_LVK", dm->CopyDistribution(Column(first, "ID_LVKORI").toInt())}};
    dm->SaveRow(CatalogueTable::Product, changed);
    // The second product inherits from the first. ID_INH and PR_INHART still name the source, so
    // inheritance always points to the first product in the chain.
    const int second = CopyProduct(*dm, first, ProductCopyKind::Inherit, QString("SP-72"));
    EXPECT_EQ(Column(second, "PR_QVNO").toString(), "SP-72");
    EXPECT_EQ(Column(second, "ID_INH").toInt(), source);
    EXPECT_EQ(Column(second, "PR_INHART").toString(), "SP-70");
    EXPECT_EQ(Column(second, "ID_LVKORI"), Column(source, "ID_LVKORI"));
    // first's changed distribution is copied under a new, higher key rather than shared.
    EXPECT_GT(Column(second, "ID_LVK").toInt(), Column(first, "ID_LVK").toInt());
}

BRISEL_ON_BOTH_ENGINES(ProductCommandsTest);

}  // namespace
}  // namespace brisel
