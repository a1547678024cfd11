// Catalogue products written as exchange files: what is written reads back as the product's
// prepared record, names stay inside the folder, and every product passed over is reported.
#include "catalogue/products/productconversion.h"
#include "catalogue/products/productrecord.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "catalogue/cataloguefixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace brisel {
namespace {

class ProductConversionTest : public test::CatalogueFixture {
protected:
    QString folder = dir.filePath(QStringLiteral("out"));

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        QDir().mkpath(folder);
    }

    // Creates a product from a test photometric file, stores the given file name and a name
    // derived from it, and returns the new key.
    int Product(const char *fixture, const QString &fileName)
    {
        const int key = dm->CreateProductFromFile(test::TestData(QStringLiteral("catalogue/") + QLatin1String(fixture)));
        CatalogueRow row{{"ID_PROD", key}, {"PR_FNAME", fileName}, {"PR_NAME", fileName + " name"}};
        dm->SaveRow(CatalogueTable::Product, row);
        return key;
    }
};

TEST_P(ProductConversionTest, WrittenFilesReadBackAsTheProductsPreparedRecords)
{
    QList<int> products;
    for (int i = 0; i < 12; ++i)
        products << Product(i % 2 ? "obrien.ies" : "spot.ies", QStringLiteral("P%1").arg(i));
    ProductConversion conversion;
    conversion.destination = {lfEulumdat, nullptr};
    conversion.options.CStep = 15;
    conversion.folder = folder;
    const BatchReport report = ConvertProducts(*dm, products, conversion);
    EXPECT_EQ(report.changed, 12);
    EXPECT_TRUE(report.skipped.isEmpty()) << report.Summary().toStdString();

    for (int i = 0; i < products.size(); ++i) {
        PhotometricRecord expected;
        ASSERT_TRUE(LoadProductRecord(*dm, products[i], expected, false));
        // Prepared with the same target format and options that were given to the conversion, so
        // the values compared lie on the same grid.
        PrepareConversion(expected, lfEulumdat, conversion.options);
        PhotometricRecord written;
        ASSERT_TRUE(written.LoadFromFile(QDir(folder).filePath(QStringLiteral("P%1.LDT").arg(i)).toStdString()));
        EXPECT_EQ(written.LuminaireName.View(), expected.LuminaireName.View());
        ASSERT_EQ(written.Mc, expected.Mc);
        ASSERT_EQ(written.Ng, expected.Ng);
        // The tolerance grows with the value: 0.05 plus 0.01 % of it, so 0.15 at 1000.
        for (int c = 1; c <= written.Mc; ++c)
            for (int g = 1; g <= written.Ng; ++g)
                ASSERT_NEAR(written.Value(c, g), expected.Value(c, g), 0.05 + 1e-4 * expected.Value(c, g)) << i;
    }
}

TEST_P(ProductConversionTest, NamesStayInTheFolderAndProductsPassedOverAreReported)
{
    // The names are one with mixed parent-directory steps, one ending in .., and an empty one; the
    // expected folder listing shows that only EVIL.LDT and PLAIN.LDT are written.
    const int evil = Product("spot.ies", QStringLiteral("..\\../../EVIL"));
    const int dots = Product("spot.ies", QStringLiteral("sub/.."));
    const int unnamed = Product("spot.ies", QString());
    const int plain = Product("obrien.ies", QStringLiteral("PLAIN"));
    const int noDistribution = Product("obrien.ies", QStringLiteral("NONE"));
    // Points the measured distribution at key 999, which the test expects to be reported as no
    // readable distribution.
    RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET ID_LVKORI = 999 WHERE ID_PROD = ?"), {noDistribution});

    ProductConversion conversion;
    conversion.destination = {lfInr, nullptr};
    conversion.folder = folder;
    // Expected path rule: directory and drive parts are dropped, INR output gets INR before the
    // name, a given extension is kept, and a bare name gets the format's extension.
    EXPECT_EQ(ProductConversionPath(folder, QStringLiteral("a\\b/c:NAME.X"), lfInr), QDir(folder).filePath("INRNAME.X"));
    EXPECT_EQ(ProductConversionPath(folder, QStringLiteral("NAME"), lfIes95), QDir(folder).filePath("NAME.IES"));

    conversion.destination = {lfEulumdat, nullptr};
    // Skip reports come in input order; key 12345 is no product at all.
    BatchReport report = ConvertProducts(*dm, {evil, dots, unnamed, plain, noDistribution, 12345}, conversion);
    EXPECT_EQ(report.changed, 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"EVIL.LDT", "PLAIN.LDT"}));
    ASSERT_EQ(report.skipped.size(), 4) << report.Summary().toStdString();
    EXPECT_TRUE(report.skipped[0].contains("no file name")) << report.skipped[0].toStdString();
    EXPECT_TRUE(report.skipped[1].contains("no file name"));
    EXPECT_TRUE(report.skipped[2].contains("no readable distribution"));
    EXPECT_TRUE(report.skipped[3].contains("not in the catalogue"));

    // Existing files: the question's answers.
    const auto run = [&](std::initializer_list<OverwriteAnswer> answers) {
        auto next = answers.begin();
        int asked = 0;
        const BatchReport r = ConvertProducts(*dm, {evil, plain}, conversion, [&](const QString &) {
            ++asked;
            return *next++;
        });
        return std::pair{r, asked};
    };
    // All answers once and writes both; Cancel stops after the first question with nothing
    // written; No then Yes asks twice, skips one and writes one.
    auto [all, askedAll] = run({OverwriteAnswer::All});
    EXPECT_EQ(askedAll, 1);
    EXPECT_EQ(all.changed, 2);
    auto [cancel, askedCancel] = run({OverwriteAnswer::Cancel});
    EXPECT_EQ(askedCancel, 1);
    EXPECT_TRUE(cancel.cancelled);
    EXPECT_EQ(cancel.changed, 0);
    auto [no, askedNo] = run({OverwriteAnswer::No, OverwriteAnswer::Yes});
    EXPECT_EQ(askedNo, 2);
    EXPECT_EQ(no.changed, 1);
    EXPECT_EQ(no.skipped.size(), 1);
}

BRISEL_ON_BOTH_ENGINES(ProductConversionTest);

}  // namespace
}  // namespace brisel
