// tCSV carried into the products: main articles found by number or by photometric file, derived
// articles made from the product of their file, the description rule; and the LEF list.
#include "catalogue/imports/csvassign.h"
#include "catalogue/imports/leflist.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/settings/setupdata.h"
#include "catalogue/cataloguefixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace brisel {
namespace {

// Fixture with two imported products. SetUp then gives the spot product its own changed
// distribution, a picture, a sketch, an export flag and a version. The test can then see which of
// these an assignment keeps, copies or leaves out.
class CsvAssignTest : public test::CatalogueFixture {
protected:
    // Product keys returned by Import. Both stay 0 until SetUp has run.
    int spot = 0, obrien = 0;

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // spot is imported first, so it gets the lower key. The derived copy made later must have
        // a key above obrien.
        spot = Import("spot.ies");
        obrien = Import("obrien.ies");
        // The spot has a changed distribution of its own, a picture and a sketch.
        const int changed = dm->CopyDistribution(Column(spot, "ID_LVKORI").toInt());
        // Version 7 and export flag 1 let the test check that the main assignment leaves them
        // alone. Picture 5 and sketch 6 let it check that a derived copy does not take them over.
        RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET ID_LVK = ?, ID_IMG = 5, ID_SKT = 6, PR_EXP = 1,"
                                            " PR_VERSION = 7 WHERE ID_PROD = ?"),
               {changed, spot});
    }

    // Reads a single named column from the product row with that key.
    QVariant Column(int key, const char *column) { return ReadProduct(*dm, key).value(QLatin1String(column)); }
    QVariant Value(const QString &sql, const QVariantList &values = {}) { return ScalarSql(dm->MainDB(), sql, values); }

    // Inserts one tCSV row. texts must hold exactly four values, in the order CSV_TEXT,
    // CSV_TEXT07, CSV_TEXT12, CSV_TEXT16, to fill the nine placeholders with the five fixed
    // values.
    void Csv(int key, const char *article, const char *file, const QVariant &inherit, const char *name, const QVariantList &texts)
    {
        RunSql(dm->MainDB(), QStringLiteral("INSERT INTO tCSV (ID_CSV, CSV_ARTNO2, CSV_FILE, CSV_INHERIT, CSV_NAME,"
                                            " CSV_TEXT, CSV_TEXT07, CSV_TEXT12, CSV_TEXT16) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{key, QLatin1String(article), QLatin1String(file), inherit, QLatin1String(name)} + texts);
    }
};

// Rows 1 and 2 are main articles, found by number and by file. Row 3 names a file the catalogue
// lacks. Rows 4 and 5 are derived, one with a file and one without.
TEST_P(CsvAssignTest, MainArticlesAreFoundByNumberOrFileAndDerivedOnesBecomeProducts)
{
    // Number and last change are read before any assignment, to compare against afterwards.
    const QString spotNumber = Column(spot, "PR_QVNO").toString();
    const QString lastChange = Column(spot, "PR_LASTCHANGE").toString();
    // No file is given, so only the article number can match spot. English goes to CSV_TEXT and
    // Deutsch to CSV_TEXT07.
    Csv(1, spotNumber.toLatin1().constData(), "", 0, "Spot new", {"English", "Deutsch", QVariant(), QVariant()});
    // A master line without its inherited field left CSV_INHERIT empty: a main article.
    Csv(2, "M-2", "x/OBRIEN.IES", QVariant(), "By file", {QVariant(), QVariant(), QVariant(), QVariant()});
    // No product was imported from this file, so this row ends up in the skip list.
    Csv(3, "M-3", "unknown.ldt", 0, "Nowhere", {QVariant(), QVariant(), QVariant(), QVariant()});
    // Its CSV_TEXT and CSV_TEXT07 differ from row 1's. Only its French text has an empty place to
    // go to in the shared description.
    Csv(4, "D-1", "spot.ies", 1, "Derived", {"other", "anders", "Fran\u00e7ais", QVariant()});
    // A derived row with no file has no product to derive from, which gives the one skip of the
    // derived pass.
    Csv(5, "D-2", "", 1, "No file", {QVariant(), QVariant(), QVariant(), QVariant()});

    // The main pass changes rows 1 and 2 and skips row 3. Rows 4 and 5, marked as derived, are
    // counted neither way.
    const BatchReport main = AssignCsvMainArticles(*dm);
    EXPECT_EQ(main.changed, 2);
    ASSERT_EQ(main.skipped.size(), 1);
    EXPECT_TRUE(main.skipped[0].startsWith("article M-3: no product")) << main.skipped[0].toStdString();
    EXPECT_EQ(Column(spot, "PR_NAME").toString(), "Spot new");
    // Row 2 matched obrien by file even though the path carries a directory and different case,
    // and gave it the master number.
    EXPECT_EQ(Column(obrien, "PR_QVNO").toString(), "M-2");
    EXPECT_EQ(Column(obrien, "PR_NAME").toString(), "By file");
    // No save rules: revision, time and export flag stay.
    EXPECT_EQ(Column(spot, "PR_VERSION").toInt(), 7);
    EXPECT_EQ(Column(spot, "PR_EXP").toInt(), 1);
    EXPECT_EQ(Column(spot, "PR_LASTCHANGE").toString(), lastChange);
    // The main pass sets a description on spot. CSV_TEXT arrives in TXT_LUM09 and CSV_TEXT07 in
    // TXT_LUM07.
    const int text = Column(spot, "ID_TXT").toInt();
    ASSERT_GT(text, 0);
    EXPECT_EQ(Value("SELECT TXT_LUM09 || '/' || TXT_LUM07 FROM tText WHERE ID_TXT = ?", {text}).toString(), "English/Deutsch");

    // Row 4 makes one new product. Row 5 is skipped for lacking a file.
    const BatchReport derived = AssignCsvDerivedArticles(*dm);
    EXPECT_EQ(derived.changed, 1);
    EXPECT_EQ(derived.skipped.size(), 1);
    const int copy = Value("SELECT ID_PROD FROM tProdukt WHERE PR_QVNO = 'D-1'").toInt();
    // A key above both imports shows a new product was made, rather than spot or obrien being
    // overwritten.
    ASSERT_GT(copy, obrien);
    EXPECT_EQ(Column(copy, "PR_NAME").toString(), "Derived");
    EXPECT_EQ(Column(copy, "ID_INH").toInt(), spot);
    EXPECT_EQ(Column(copy, "PR_INHART").toString(), spotNumber);
    // The picture and sketch keys set on spot in SetUp are not carried over to the copy.
    EXPECT_EQ(Column(copy, "ID_IMG").toInt(), 0);
    EXPECT_EQ(Column(copy, "ID_SKT").toInt(), 0);
    // The measured distribution is shared. The changed one is copied under a new key with the same
    // stored bytes.
    EXPECT_EQ(Column(copy, "ID_LVKORI"), Column(spot, "ID_LVKORI"));
    EXPECT_NE(Column(copy, "ID_LVK"), Column(spot, "ID_LVK"));  // its own copy of the changed one
    EXPECT_EQ(dm->StoredFile(Column(copy, "ID_LVK").toInt()), dm->StoredFile(Column(spot, "ID_LVK").toInt()));
    EXPECT_EQ(Column(copy, "PR_VERSION").toInt(), 7);
    // The shared description: present texts kept, the empty French one filled.
    EXPECT_EQ(Column(copy, "ID_TXT").toInt(), text);
    // Row 4's "other" and "anders" did not overwrite row 1's texts.
    EXPECT_EQ(Value("SELECT TXT_LUM09 || '/' || TXT_LUM07 || '/' || TXT_LUM12 FROM tText WHERE ID_TXT = ?", {text}).toString(),
              QString::fromUtf8("English/Deutsch/Fran\u00e7ais"));
    EXPECT_EQ(Column(spot, "ID_IMG").toInt(), 5);

    // Again: the derived article is found by its number now, nothing new is made.
    EXPECT_EQ(AssignCsvDerivedArticles(*dm).changed, 1);
    // spot, obrien and the one derived product: the second derived pass added nothing.
    EXPECT_EQ(Value("SELECT count(*) FROM tProdukt").toInt(), 3);
}

// The list takes products ordered by article number, leaves deleted ones out, and writes a product
// whose distribution cannot be read with an empty class and a note.
TEST_P(CsvAssignTest, TheLefListHoldsTheProductsNotDeletedByArticleNumber)
{
    // Two more spot imports, to become the product without a distribution and the deleted one.
    const int missing = Import("spot.ies");
    const int deleted = Import("spot.ies");
    // Changed distribution 0 and measured distribution 999 leave nothing to read. This gives the
    // one note and an empty class.
    RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET PR_QVNO = 'A-0', ID_LVK = 0, ID_LVKORI = 999 WHERE ID_PROD = ?"), {missing});
    // '0-DEL' would sort first, but the delete flag keeps it off the list altogether.
    RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET PR_QVNO = '0-DEL', PR_DELE = 1 WHERE ID_PROD = ?"), {deleted});
    RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET PR_QVNO = 'B-1', PR_NAME = 'Tab\there' WHERE ID_PROD = ?"), {obrien});
    RunSql(dm->MainDB(), QStringLiteral("UPDATE tProdukt SET PR_QVNO = 'C-2', PR_NAME = 'Gr\u00fcn' WHERE ID_PROD = ?"), {spot});

    const QString file = dir.filePath(QStringLiteral("lef.txt"));
    SetupData setup;
    // Three products are written: A-0, B-1 and C-2.
    const BatchReport report = WriteLefList(*dm, setup, file, {});
    EXPECT_EQ(report.changed, 3);
    EXPECT_EQ(report.notes.size(), 1);  // the product without a distribution
    const QByteArray bytes = test::FileBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // The header, three products, and the empty piece after the final '\n' make five parts.
    ASSERT_EQ(lines.size(), 5) << bytes.toStdString();
    // Columns are tab-separated and every line ends in CR LF, so each split part keeps its '\r'.
    EXPECT_EQ(lines[0], "ARTCODE\tLUMNAME\tLFEC-CLASS\r");
    EXPECT_TRUE(lines[1].startsWith("A-0\t")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\t\r"));  // an empty class, not the product before's
    // The class is F followed by a number from 0 to 10.
    EXPECT_TRUE(QRegularExpression("^B-1\tTab here\tF([0-9]|10)\r$").match(QString::fromLatin1(lines[2])).hasMatch())
        << lines[2].toStdString();
    // ü is written as the single byte 0xFC.
    EXPECT_TRUE(lines[3].startsWith("C-2\tGr\xfcn\tF"));  // Windows-1252
    EXPECT_EQ(lines[4], "");
}

BRISEL_ON_BOTH_ENGINES(CsvAssignTest);

}  // namespace
}  // namespace brisel
