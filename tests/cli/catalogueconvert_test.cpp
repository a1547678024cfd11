// brisel-cli catalogue convert and combine: the products chosen, the files named after them and
// kept unless --force, every product passed over named; the combination written as EULUMDAT.
#include "catalogue/catalogueconnection.h"
#include "catalogue/cataloguetestutil.h"
#include "catalogue/sqlrun.h"
#include "clirun.h"
#include "photometry/lum32.h"
#include "photometry/lvkformat.h"
#include "photometry/combination.h"
#include "support/catalogueengines.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::Cli;

class CatalogueConvertTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    QTemporaryDir dir;
    QString db = test::NewCatalogueLocation(GetParam(), dir);
    QString out = dir.filePath("out");

    void SetUp() override
    {
        ASSERT_EQ(Cli({"catalogue", "init", db}).code, 0);
        ASSERT_EQ(Cli({"catalogue", "import", db, test::TestData("catalogue/spot.ies"), test::TestData("catalogue/obrien.ies")}).code, 0);
    }

    QStringList Written() { return QDir(out).entryList(QDir::Files); }
};

TEST_P(CatalogueConvertTest, ProductsBecomeFilesNamedAfterThem)
{
    auto run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2 written, 0 skipped\n");
    EXPECT_EQ(Written(), QStringList({"OBRIEN.LDT", "SPOT.LDT"}));
    TLUM32 record;
    EXPECT_TRUE(record.LoadFromFile(QDir(out).filePath("SPOT.LDT").toStdString()));
    EXPECT_EQ(record.Format, lfEulumdat);
    test::ExpectDirectRatios(QDir(out).filePath("SPOT.LDT").toStdString());

    // Existing files are kept and named, unless --force.
    run = Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--filter", "SP"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "0 written, 1 skipped\n");
    EXPECT_TRUE(run.err.contains("SPOT.LDT exists, kept")) << run.err.toStdString();
    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ies95", "-o", out, "--keys", "2", "--force"}).out, "1 written, 0 skipped\n");
    EXPECT_TRUE(Written().contains("OBRIEN.IES"));

    // A product without a distribution, an export name that would leave the folder.
    {
        CatalogueConnection connection(db);
        RunSql(connection.db(), "UPDATE tProdukt SET ID_LVKORI = 999 WHERE ID_PROD = 1");
        RunSql(connection.db(), "UPDATE tProdukt SET PR_FNAME = '../../ESCAPE' WHERE ID_PROD = 2");
    }
    run = Cli({"catalogue", "convert", db, "--to", "inr", "-o", out, "--keys", "1,2"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("no readable distribution")) << run.err.toStdString();
    EXPECT_TRUE(Written().contains("INRESCAPE")) << Written().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ESCAPE")) || QFileInfo::exists(dir.filePath("INRESCAPE")));

    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1,x"}).code, 2);
    EXPECT_EQ(Cli({"catalogue", "convert", db, "--to", "ldt", "-o", out, "--keys", "1", "--filter", "a"}).code, 2);
}

BRISEL_ON_BOTH_ENGINES(CatalogueConvertTest);

TEST(CombineCommand, WritesTheCombinationAsEulumdatAndKeepsAnExistingFile)
{
    QTemporaryDir dir;
    const QString lower = test::LdtFixture("cie190_worked_example.ldt");
    const QString upper = test::LdtFixture("isym1_upper_half.ldt");
    const QString file = dir.filePath("combined.ldt");
    auto run = Cli({"combine", lower, upper, "-o", file, "--lower-flux", "2000"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    TLUM32 record;
    ASSERT_TRUE(record.LoadFromFile(file.toStdString()));
    EXPECT_EQ(record.Mc, kCombinationPlanes);
    EXPECT_EQ(record.Ng, kCombinationGammas);
    EXPECT_GT(record.LOR, 0);
    test::ExpectDirectRatios(file.toStdString());

    EXPECT_EQ(Cli({"combine", lower, upper, "-o", file}).code, 1);
    EXPECT_EQ(Cli({"combine", lower, upper, "-o", file, "--upper-flux", "-5"}).code, 2);
    EXPECT_EQ(Cli({"combine", lower, dir.filePath("missing.ldt"), "-o", dir.filePath("x.ldt")}).code, 1);
}

}  // namespace
}  // namespace brisel
