/*
 * Exercises the product commands on a catalogue created fresh for each engine: deleting, copying
 * and inheriting products, and saving rows that another connection changed or deleted in the
 * meantime. Each test starts from one product made from a photometric file and given the article
 * number SP-70. The helpers read single columns of that product back, so each step's effect on
 * flags, versions, article numbers and distribution keys can be checked. A second suite, run on
 * PostgreSQL only, ends the server session under an open catalogue.
 */
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productlist.h"
#include "catalogue/cataloguetestutil.h"
#include "photometry/common/messagesink.h"
#include "support/catalogueengines.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::TestData;

// Members are initialised in declaration order, so the temporary directory exists before the
// catalogue location is derived from it.
class ProductCommandsTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString path = test::NewCatalogueLocation(GetParam(), dir);
    CollectingMessageSink sink;
    std::unique_ptr<Catalogue> dm;
    int source = 0;

    void SetUp() override
    {
        CreateCatalogue(path);
        dm = std::make_unique<Catalogue>(path, sink);
        source = dm->CreateProductFromFile(TestData("catalogue/spot.ies"));
        ASSERT_GT(source, 0);
        // The article number saved here is what the expected copy names, the inherited article and
        // the conflict message are built from.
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
    EXPECT_EQ(Column(source, "PR_VERSION").toInt(), version + 1);
    // With default options the list leaves deleted products out, and this product is the only one,
    // so the query returns no rows.
    const SqlStatement list = ProductListSql(GetParam(), {});
    QSqlQuery query = RunSql(dm->MainDB(), list.sql, list.values);
    EXPECT_FALSE(query.next());

    DeleteProduct(*dm, 999);  // a key that is not there changes nothing
    // Deletion only sets the flag; the row stays in the table, so the count is still 1.
    EXPECT_EQ(Count("SELECT count(*) FROM tProdukt"), 1);
}

TEST_P(ProductCommandsTest, ACopyGetsItsOwnMeasuredDistributionAndTheArticleNumberByTheRule)
{
    // The source first gets a changed distribution of its own and a GLDF product id, so the test
    // can check that neither is carried over to a copy.
    CatalogueRow changed{{"ID_PROD", source},
                         {"ID_LVK", dm->CopyDistribution(Column(source, "ID_LVKORI").toInt())},
                         {"PR_GLDFID", "6c0f1d1e-0000-4000-8000-000000000002"}};
    dm->SaveRow(CatalogueTable::Product, changed);
    const int version = Column(source, "PR_VERSION").toInt();

    // chosen is the article number asked for: none, or one equal to the source's, gives "copy from
    // SP-70", while an unused one such as SP-71 is taken as given; each pass makes a further copy
    // of the same source.
    const struct {
        std::optional<QString> chosen;
        QString article;
    } cases[] = {{std::nullopt, "copy from SP-70"}, {"SP-70", "copy from SP-70"}, {"SP-71", "SP-71"}};
    for (const auto &c : cases) {
        const int copy = CopyProduct(*dm, source, ProductCopyKind::Copy, c.chosen);
        ASSERT_GT(copy, source);
        EXPECT_EQ(Column(copy, "PR_QVNO").toString(), c.article);
        EXPECT_EQ(Column(copy, "PR_VERSION").toInt(), version + 1);
        EXPECT_EQ(Column(copy, "ID_LVK").toInt(), 0);  // the changed distribution stays behind
        const int measured = Column(copy, "ID_LVKORI").toInt();
        EXPECT_NE(measured, Column(source, "ID_LVKORI").toInt());
        EXPECT_EQ(dm->StoredFile(measured), dm->StoredFile(Column(source, "ID_LVKORI").toInt()));
        EXPECT_EQ(Column(copy, "PR_NAME"), Column(source, "PR_NAME"));
        EXPECT_EQ(Column(copy, "ID_INH").toInt(), 0);
        EXPECT_TRUE(Column(copy, "PR_GLDFID").isNull());  // a GLDF product id of its own at its first export
    }
    EXPECT_EQ(CopyProduct(*dm, 999, ProductCopyKind::Copy), -1);
}

TEST_P(ProductCommandsTest, InheritedProductsPointToTheFirstOneAndShareItsMeasuredDistribution)
{
    // With no article chosen, the inherited product is named after the source, records its key and
    // article number, and reuses the source's measured-distribution key instead of copying it.
    const int first = CopyProduct(*dm, source, ProductCopyKind::Inherit);
    EXPECT_EQ(Column(first, "PR_QVNO").toString(), "inh. from SP-70");
    EXPECT_EQ(Column(first, "ID_INH").toInt(), source);
    EXPECT_EQ(Column(first, "PR_INHART").toString(), "SP-70");
    EXPECT_EQ(Column(first, "ID_LVKORI"), Column(source, "ID_LVKORI"));
    EXPECT_EQ(Column(first, "ID_LVK").toInt(), 0);  // nothing changed to copy

    // first now gets a changed distribution; inheriting from first must still point back to
    // source, the head of the chain.
    CatalogueRow changed{{"ID_PROD", first}, {"ID_LVK", dm->CopyDistribution(Column(first, "ID_LVKORI").toInt())}};
    dm->SaveRow(CatalogueTable::Product, changed);
    const int second = CopyProduct(*dm, first, ProductCopyKind::Inherit, QString("SP-72"));
    EXPECT_EQ(Column(second, "PR_QVNO").toString(), "SP-72");
    EXPECT_EQ(Column(second, "ID_INH").toInt(), source);
    EXPECT_EQ(Column(second, "PR_INHART").toString(), "SP-70");
    EXPECT_EQ(Column(second, "ID_LVKORI"), Column(source, "ID_LVKORI"));
    // The changed distribution is copied under a newer key, so the two inherited products do not
    // share it.
    EXPECT_GT(Column(second, "ID_LVK").toInt(), Column(first, "ID_LVK").toInt());
}

// Two users edit one product: the second save sees the first and writes nothing.
TEST_P(ProductCommandsTest, AnEditNeverOverwritesAnotherUsersSaveOrDelete)
{
    Catalogue other(path, sink);
    CatalogueRow mine = ReadProduct(*dm, source);
    CatalogueRow theirs = ReadProduct(other, source);
    theirs["PR_NAME"] = "theirs";
    other.SaveRow(CatalogueTable::Product, theirs);

    mine["PR_NAME"] = "mine";
    try {
        // mine was read before theirs was saved, so this save is refused with EditConflict and
        // writes nothing.
        dm->SaveRow(CatalogueTable::Product, mine);
        FAIL() << "saved over another user's change";
    } catch (const EditConflict &conflict) {
        EXPECT_FALSE(conflict.deleted());
        EXPECT_EQ(conflict.lastChange(), Column(source, "PR_LASTCHANGE").toString());
        EXPECT_TRUE(conflict.message().contains("SP-70")) << conflict.message().toStdString();
    }
    EXPECT_EQ(Column(source, "PR_NAME").toString(), "theirs");

    // Reloaded, the edit saves; the other user's next save is the one refused now.
    CatalogueRow reloaded = ReadProduct(*dm, source);
    reloaded["PR_NAME"] = "mine";
    dm->SaveRow(CatalogueTable::Product, reloaded);
    EXPECT_EQ(Column(source, "PR_NAME").toString(), "mine");
    // theirs still holds the state read before the reloaded save, so it is now the one refused.
    EXPECT_THROW(other.SaveRow(CatalogueTable::Product, theirs), EditConflict);

    // A product deleted by another user is not brought back by an edit.
    CatalogueRow edit = ReadProduct(*dm, source);
    // The delete comes after edit was read, so the save reports a deleted product and leaves both
    // the flag and the earlier name in place.
    DeleteProduct(other, source);
    edit["PR_NAME"] = "edited";
    try {
        dm->SaveRow(CatalogueTable::Product, edit);
        FAIL() << "saved a deleted product";
    } catch (const EditConflict &conflict) {
        EXPECT_TRUE(conflict.deleted());
    }
    EXPECT_EQ(Column(source, "PR_DELE").toInt(), 1);
    EXPECT_EQ(Column(source, "PR_NAME").toString(), "mine");
}

BRISEL_ON_BOTH_ENGINES(ProductCommandsTest);

// A server that ends the session (a restart, a network fault) while an edit is open.
class ServerSessionTest : public ProductCommandsTest {};

TEST_P(ServerSessionTest, AnEndedSessionIsReportedAndTheNextSaveConnectsAgain)
{
    CatalogueRow edit = ReadProduct(*dm, source);
    edit["PR_NAME"] = "kept";
    // The server process id of the catalogue's own connection, so that a separate connection can
    // end exactly that session.
    const QVariant backend = ScalarSql(dm->MainDB(), "SELECT pg_backend_pid()");
    {
        CatalogueConnection admin(path);
        ASSERT_TRUE(ScalarSql(admin.db(), "SELECT pg_terminate_backend(?)", {backend}).toBool());
    }
    try {
        // The first statement on the ended session throws, and the error text starts with the
        // catalogue's file name and ": ".
        ScalarSql(dm->MainDB(), "SELECT count(*) FROM tProdukt");
        FAIL() << "read from an ended session";
    } catch (const CatalogueError &error) {
        EXPECT_TRUE(error.message().startsWith(dm->FileName() + ": ")) << error.message().toStdString();
    }
    dm->SaveRow(CatalogueTable::Product, edit);
    EXPECT_EQ(Column(source, "PR_NAME").toString(), "kept");
}

// PostgreSQL only, because pg_backend_pid and pg_terminate_backend are server functions.
INSTANTIATE_TEST_SUITE_P(Server, ServerSessionTest, ::testing::Values(SqlEngine::Postgres), test::EngineName);

}  // namespace
}  // namespace brisel
