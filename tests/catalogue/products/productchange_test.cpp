// The change commands on a selection: every selected product and no other gets the columns of
// the change, PR_EXP 0 and its revision and time kept; the dialogs' flags choose the columns; a
// run killed at any moment leaves every product whole.
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/productchange.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/cataloguefixture.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace brisel {
namespace {

class ProductChangeTest : public test::CatalogueFixture {
protected:
    QList<int> products;

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            products << Import("spot.ies");
        // Marks every product exported with a known revision and change time, so the tests can see
        // that a change clears PR_EXP but keeps PR_VERSION and PR_LASTCHANGE as they were.
        RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET PR_EXP = 1, PR_VERSION = 7, PR_LASTCHANGE = '2020-01-02 03:04:05'"));
    }

    // Reads the product back through ReadProduct and takes one column of that row.
    QVariant Column(int key, const QString &column) { return ReadProduct(*dm, key).value(column); }
};

TEST_P(ProductChangeTest, EachCommandChangesTheSelectedProductsOnly)
{
    const struct {
        ProductChangeKind kind;
        QVariant value;
    } cases[] = {
        {ProductChangeKind::Type, 2},          {ProductChangeKind::Manufacturer, 5}, {ProductChangeKind::Group, 3},
        {ProductChangeKind::Name, "Renamed"},  {ProductChangeKind::Ballast, 4},      {ProductChangeKind::Image, 6},
        {ProductChangeKind::Sketch, 0},        {ProductChangeKind::PublicState, 1},  {ProductChangeKind::FluxFactor, 0.75},
        {ProductChangeKind::MountingHeight, 2.5},
    };
    // products[1] is left out so each case can check that an unselected product keeps the 9
    // written below.
    const QList<int> selected{products[0], products[2]};
    for (const auto &c : cases) {
        const QString column = ChangeColumn(c.kind);
        // Resets the column to 9 on every product and marks all exported again, so each case
        // starts alike whatever the case before wrote; 9 matches none of the case values.
        RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET %1 = 9, PR_EXP = 1").arg(column));
        const BatchReport report = ApplyToSelection(*dm, selected, ChangeColumns(c.kind, c.value));
        EXPECT_EQ(report.changed, 2);
        for (const int key : products) {
            const bool chosen = selected.contains(key);
            // Compared as text so integer, real and name columns are checked one way, e.g. 0.75
            // against "0.75".
            EXPECT_EQ(Column(key, column).toString(), chosen ? c.value.toString() : QStringLiteral("9")) << column.toStdString();
            EXPECT_EQ(Column(key, "PR_EXP").toInt(), chosen ? 0 : 1);
            EXPECT_EQ(Column(key, "PR_VERSION").toInt(), 7);
            EXPECT_EQ(Column(key, "PR_LASTCHANGE").toString(), "2020-01-02 03:04:05");
        }
    }
}

TEST_P(ProductChangeTest, TheDialogsFlagsChooseTheColumns)
{
    const CatalogueRow before = ReadProduct(*dm, products[0]);
    DimensionChange dimensions = DimensionsOf(before);
    dimensions.length = 1001;
    dimensions.width = 1002;
    dimensions.luminousWidth = 1005;
    dimensions.heightC0 = dimensions.heightC90 = dimensions.heightC180 = dimensions.heightC270 = 1006;
    // With the luminaire kept, only the luminous columns come out: PR_LWID and the four heights,
    // although the length and width boxes are ticked.
    dimensions.keepLuminaire = true;  // "don't change" wins over its "change" boxes
    dimensions.changeLength = dimensions.changeWidth = true;
    dimensions.changeLuminousWidth = dimensions.changeLuminousHeights = true;
    EXPECT_EQ(ChangeColumns(dimensions), CatalogueRow({{"PR_LWID", 1005}, {"PR_LH0", 1006}, {"PR_LH90", 1006},
                                                       {"PR_LH180", 1006}, {"PR_LH270", 1006}}));
    dimensions.keepLuminaire = false;
    dimensions.keepLuminous = true;
    // Now the luminous side is kept, so only length and width remain.
    EXPECT_EQ(ChangeColumns(dimensions), CatalogueRow({{"PR_LEN", 1001}, {"PR_WID", 1002}}));
    ApplyToSelection(*dm, products, ChangeColumns(dimensions));
    EXPECT_EQ(Column(products[1], "PR_LEN").toInt(), 1001);
    // PR_HGT is not among the change's columns, so applying it leaves the height as imported.
    EXPECT_EQ(Column(products[1], "PR_HGT"), before.value("PR_HGT"));

    // With the count kept and no power inserted, only the lamp key 3 is written; each flag below
    // then adds its own column.
    LampEquipmentChange lamp{3, 4, true, false, 80};
    EXPECT_EQ(ChangeColumns(lamp), CatalogueRow({{"ID_LAMP", 3}}));
    lamp.insertPower = true;
    EXPECT_EQ(ChangeColumns(lamp), CatalogueRow({{"ID_LAMP", 3}, {"PR_SYSPOWER", 80}}));
    lamp.keepCount = false;
    EXPECT_EQ(ChangeColumns(lamp), CatalogueRow({{"ID_LAMP", 3}, {"PR_LAMPNO", 4}, {"PR_SYSPOWER", 80}}));
}

TEST_P(ProductChangeTest, MissingProductsAreReportedAndACancelKeepsWholeProducts)
{
    // Key 999 belongs to none of the three imports, so it is skipped with a message while
    // products[0] still changes.
    BatchReport report = ApplyToSelection(*dm, {products[0], 999}, ChangeColumns(ProductChangeKind::Name, "X"));
    EXPECT_EQ(report.changed, 1);
    EXPECT_EQ(report.skipped, QStringList{"product 999: not in the catalogue"});

    const QVariant untouched = Column(products[2], "PR_NAME");
    // The callback stops the run once two products are done: products[0] and [1] get "Y" and
    // products[2] keeps its name.
    report = ApplyToSelection(*dm, products, ChangeColumns(ProductChangeKind::Name, "Y"),
                              [](int done, int) { return done < 2; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.changed, 2);
    EXPECT_EQ(Column(products[1], "PR_NAME").toString(), "Y");
    EXPECT_EQ(Column(products[2], "PR_NAME"), untouched);

    // Only the change commands' columns can be written.
    EXPECT_THROW(ApplyProductChange(*dm, products[0], {{"PR_DELE", 1}}), CatalogueError);
    // A column name carrying SQL text is refused just like a column outside the commands.
    EXPECT_THROW(ApplyProductChange(*dm, products[0], {{"PR_NAME = 'x', PR_DELE", 1}}), CatalogueError);
    // Neither refused call has written PR_DELE.
    EXPECT_EQ(Column(products[0], "PR_DELE").toInt(), 0);
}

BRISEL_ON_BOTH_ENGINES(ProductChangeTest);

// The child of the kill test, started by it with the catalogue in BRISEL_KILL_CATALOGUE: changes
// the dimensions of every product, over and over, until it is killed.
TEST(ProductChangeKill, DISABLED_Child)
{
    // The parent test passes the catalogue location in this variable; run alone, the child fails
    // here.
    const QString location = qEnvironmentVariable("BRISEL_KILL_CATALOGUE");
    ASSERT_FALSE(location.isEmpty());
    CollectingMessageSink sink;
    Catalogue dm(location, sink);
    QList<int> products;
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT ID_PROD FROM tProdukt ORDER BY ID_PROD"));
    while (query.next())
        products << query.value(0).toInt();
    // Runs until killed; round % 60000 + 1 keeps each value in 1 to 60000, so it fits uint16_t and
    // never equals the 0 the parent stored.
    for (int round = 1;; ++round) {
        DimensionChange change;
        const auto value = uint16_t(round % 60000 + 1);
        change.length = change.width = change.height = change.luminousLength = value;
        change.heightC0 = change.heightC90 = change.heightC180 = change.heightC270 = value;
        change.changeLength = change.changeWidth = change.changeHeight = true;
        change.changeLuminousLength = change.changeLuminousHeights = true;
        // Each round writes the same value into all eight dimension columns, so a product caught
        // half-written would show columns that differ.
        ApplyToSelection(dm, products, ChangeColumns(change));
    }
}

TEST(ProductChangeKill, AKilledRunLeavesEveryProductFullyChangedOrUntouched)
{
    QTemporaryDir dir;
    const QString location = dir.filePath(QStringLiteral("BRSL32.MDB"));
    CreateCatalogue(location);
    {
        CollectingMessageSink sink;
        Catalogue dm(location, sink);
        // Forty products from one file give the child a selection to work through.
        for (int i = 0; i < 40; ++i)
            dm.CreateProductFromFile(test::TestData(QStringLiteral("catalogue/spot.ies")));
        // Zeroing every checked column makes untouched products pass the equality check below, and
        // lets a positive maximum show that the child wrote something.
        RunSql(dm.MainDB(), QStringLiteral("UPDATE tProdukt SET PR_LEN = 0, PR_WID = 0, PR_HGT = 0, PR_LLEN = 0,"
                                           " PR_LH0 = 0, PR_LH90 = 0, PR_LH180 = 0, PR_LH270 = 0"));
    }
    // The seed is traced so a failing kill timing can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 4; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRISEL_KILL_CATALOGUE"), location);
        child.setProcessEnvironment(environment);
        // Starts this same test binary again, found through /proc/self/exe, running only the
        // disabled child test.
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=ProductChangeKill.DISABLED_Child")});
        ASSERT_TRUE(child.waitForStarted());
        // Kills the child after 100 to 600 ms, at a moment chosen by the seeded generator.
        QThread::msleep(std::uniform_int_distribution<int>(100, 600)(random));
        child.kill();
        // Waits with no timeout, so the catalogue is not opened while the child may still be
        // running.
        child.waitForFinished(-1);

        // A new connection each round reads the file as the killed child left it.
        CatalogueConnection connection(location);
        // SQLite's integrity_check answers "ok" when it finds no damage in the file.
        EXPECT_EQ(ScalarSql(connection.db(), QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        // Every column of one product holds the value of one and the same round.
        EXPECT_EQ(ScalarSql(connection.db(), QStringLiteral("SELECT count(*) FROM tProdukt WHERE PR_WID <> PR_LEN OR PR_HGT <> PR_LEN"
                                                            " OR PR_LLEN <> PR_LEN OR PR_LH0 <> PR_LEN OR PR_LH90 <> PR_LEN"
                                                            " OR PR_LH180 <> PR_LEN OR PR_LH270 <> PR_LEN"))
                      .toInt(),
                  0);
        // At least one round of the child has reached the file; later rounds keep seeing values
        // from earlier ones.
        EXPECT_GT(ScalarSql(connection.db(), QStringLiteral("SELECT max(PR_LEN) FROM tProdukt")).toInt(), 0);
    }
}

}  // namespace
}  // namespace brisel
