// Article files into tCSV: the field rule line by line, the matching of the three imports and
// what they report.
#include "catalogue/imports/csvimport.h"
#include "catalogue/cataloguefixture.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(SplitCsvLine, SplitsAtEverySemicolonAndALineEndingSemicolonAddsNoField)
{
    // Each input line with the fields it must give. Only ';' splits. One trailing ';' is dropped,
    // so "a;b;;" keeps one empty field and ";" gives one. An empty line gives no fields.
    const struct {
        const char *line;
        QStringList fields;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;;b", {"a", "", "b"}},
        {";a;b", {"", "a", "b"}},  // the empty article number stays in its place
        {"a;b;", {"a", "b"}},
        {"a;b;;", {"a", "b", ""}},
        {";", {""}},
        {"\"a;b\";c", {"\"a", "b\"", "c"}},  // no quoting
    };
    // Each failure is labelled with its input line.
    for (const auto &c : cases)
        EXPECT_EQ(SplitCsvLine(QString::fromUtf8(c.line)), c.fields) << c.line;
}

// Fixture for the three article-file imports. It writes input files into the temporary directory
// and reads tCSV back as text.
class CsvImportTest : public test::CatalogueFixture {
protected:


    // Writes the bytes to the named file, truncating any earlier file of that name. The file
    // closes when out goes out of scope, so it is complete before the caller imports it.
    QString File(const char *name, const QByteArray &bytes)
    {
        const QString file = dir.filePath(QLatin1String(name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    // The columns of the row with that master number, joined by '|', "<null>" for a null.
    QString Row(const QString &article, const char *columns = "CSV_FILE, CSV_INHERIT, CSV_CAT, CSV_FACTORY, CSV_NAME, CSV_TEXT")
    {
        // The column list is put into the SQL text, while the article number is bound. Only the
        // first matching row is read.
        QSqlQuery query = RunSql(dm->MainDB(), QStringLiteral("SELECT %1 FROM tCSV WHERE CSV_ARTNO2 = ?").arg(QLatin1String(columns)),
                                 {article});
        // Keeps a missing row apart from a row whose columns are all null.
        if (!query.next())
            return QStringLiteral("<no row>");
        QStringList values;
        // Each column is shown as "<null>" or as its text, so an empty string and a null read
        // differently.
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
        return values.join(u'|');
    }

    int Rows() { return ScalarSql(dm->MainDB(), QStringLiteral("SELECT count(*) FROM tCSV")).toInt(); }
};

// Data lines cover the following cases: a full line with one extra field; inherited set; an empty
// article number; a trailing ';'; an empty inherited field; quotes; Windows-1252 bytes; a
// 150-character file name and text; a number alone; a blank line; padded fields; and a padded
// empty number.
const QByteArray kMaster = "Artikel;Photometric;Inherited;Catalog;Factory;Name;Text\r\n"
                           "A-1;a1.ldt;;Cat 1;F1;Name 1;Text 1;ignored\r\n"
                           "A-2;a2.ldt;x\r\n"
                           ";A-3;a3.ldt\r\n"
                           "A-4;a4.ldt;\r\n"
                           "A-5;a5.ldt;;\r\n"
                           "\"A-6\";\"a6.ldt\"\r\n"
                           "L\xe4mpe-7;Gr\xf6\xdf" "e.ldt;;;;Stra\xdf" "enleuchte\r\n"
                           "A-8;" + QByteArray(150, 'f') + ";;;;;" + QByteArray(150, 't') + "\r\n"
                           "A-9\r\n"
                           "\r\n"
                           "  A-10  ;  f.ldt  \n"
                           "  ;lost.ldt\n";

TEST_P(CsvImportTest, MasterLinesFillTheColumnsOfTheirFields)
{
    // The header need not be the first line; a BOM-less Windows-1252 file.
    const QString master = File("master.csv", "export of 2026\r\n" + kMaster);
    // The header is found on the second line, after an unrelated first line.
    const BatchReport report = ImportMasterCsv(*dm, master);
    EXPECT_TRUE(report.failure.isEmpty()) << report.failure.toStdString();
    // Nine rows: the eleven data lines less the two without an article number. The blank line
    // gives neither a row nor a skip.
    EXPECT_EQ(report.changed, 9);
    ASSERT_EQ(report.skipped.size(), 2);  // the lines without an article number, named by line
    EXPECT_TRUE(report.skipped[0].endsWith(QStringLiteral("master.csv:5: no article number")));
    EXPECT_TRUE(report.skipped[1].endsWith(QStringLiteral("master.csv:14: no article number")));
    // The note comes from A-8, whose 150-character file name is stored as 100 characters.
    EXPECT_EQ(report.notes.size(), 1);  // the file name cut; the description is a memo

    // A present but empty inherited field stores 0, and "x" stores 1. A field the line never
    // reaches stays null, as for A-4 whose trailing ';' adds none. Other present empty fields
    // store '' rather than null.
    const struct {
        QString article;
        QString row;
    } cases[] = {
        {"A-1", "a1.ldt|0|Cat 1|F1|Name 1|Text 1"},
        {"A-2", "a2.ldt|1|<null>|<null>|<null>|<null>"},
        {"A-3", "<no row>"},
        {"A-4", "a4.ldt|<null>|<null>|<null>|<null>|<null>"},
        {"A-5", "a5.ldt|0|<null>|<null>|<null>|<null>"},
        {"\"A-6\"", "\"a6.ldt\"|<null>|<null>|<null>|<null>|<null>"},
        {QString::fromUtf8("L\u00e4mpe-7"), QString::fromUtf8("Gr\u00f6\u00dfe.ldt|0|||Stra\u00dfenleuchte|<null>")},
        {"A-8", QString(100, u'f') + "|0||||" + QString(150, u't')},
        {"A-9", "<null>|<null>|<null>|<null>|<null>|<null>"},
        {"A-10", "f.ldt|<null>|<null>|<null>|<null>|<null>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Row(c.article), c.row) << c.article.toStdString();

    // Again, and with fewer fields: rows are matched, the columns of missing fields kept.
    EXPECT_EQ(ImportMasterCsv(*dm, master).changed, 9);
    EXPECT_EQ(Rows(), 9);
    // The header is in capitals here and is recognised all the same. "A-1;b1.ldt" has two fields,
    // so only CSV_FILE changes.
    ImportMasterCsv(*dm, File("update.csv", "PHOTOMETRIC;INHERITED;CATALOG\nA-1;b1.ldt\n"));
    EXPECT_EQ(Row("A-1"), "b1.ldt|0|Cat 1|F1|Name 1|Text 1");
    EXPECT_EQ(Rows(), 9);
}

TEST_P(CsvImportTest, AFileWithoutItsHeaderImportsNothing)
{
    // In the first input, 101 article lines come before the header. The second input has no header
    // at all. Neither may import anything.
    QByteArray lines;
    for (int i = 0; i < 101; ++i)
        lines += "A-" + QByteArray::number(i) + ";a.ldt\n";
    for (const QByteArray &bytes : {lines + "PHOTOMETRIC;INHERITED;CATALOG\nB;b.ldt\n", QByteArray("A;a.ldt\n")}) {
        const BatchReport report = ImportMasterCsv(*dm, File("late.csv", bytes));
        EXPECT_TRUE(report.failure.endsWith(CsvHeaderMissingText())) << report.failure.toStdString();
        // The translated import reports the same failure for the same file.
        EXPECT_EQ(ImportTranslatedCsv(*dm, File("late.csv", bytes), 1).failure, report.failure);
    }
    EXPECT_FALSE(ImportMasterCsv(*dm, dir.filePath("missing.csv")).failure.isEmpty());
    // None of the failed imports left a row.
    EXPECT_EQ(Rows(), 0);
}

TEST_P(CsvImportTest, CorrectedNumbersAreStoredTrimmedAndTranslationsFoundByThem)
{
    ImportMasterCsv(*dm, File("master.csv", kMaster));
    // Surrounding spaces are trimmed from both fields. "A-2" has no corrected number and ZZ has no
    // master row, which gives the two skips.
    const BatchReport corrected = ImportCorrectedArticleNumbers(*dm, File("numbers.csv", " A-1 ; A-1X \nA-2\nZZ;Z\n"));
    EXPECT_EQ(corrected.changed, 1);
    EXPECT_EQ(corrected.skipped.size(), 2);  // A-2 without a number, ZZ not in tCSV
    EXPECT_EQ(Row("A-1", "CSV_ARTNO"), "A-1X");
    EXPECT_EQ(Row("A-9", "CSV_ARTNO"), "A-9");  // no corrected number: the master's

    // Lines are matched by corrected number, and the sixth field is the text, trimmed. The A-9
    // line has no sixth field. A-1 is no longer found, because its corrected number is A-1X.
    const QByteArray translated = "PHOTOMETRIC;CATALOG\n"
                                  "A-1X;;;;;  Deutscher Text \xfc  \n"
                                  "A-9;;;;\n"
                                  "A-1;;;;;not found by its master number\n";
    // Language 1 writes CSV_TEXT07.
    const BatchReport german = ImportTranslatedCsv(*dm, File("de.csv", translated), 1);
    EXPECT_EQ(german.changed, 1);
    EXPECT_EQ(german.skipped.size(), 2);
    // Language 3 writes CSV_TEXT16. A-9 is found because its corrected number equals its master
    // number.
    ImportTranslatedCsv(*dm, File("it.csv", "PHOTOMETRIC;CATALOG\nA-9;;;;;Italiano\n"), 3);
    // CSV_TEXT12 stays null and the master's CSV_TEXT is kept.
    EXPECT_EQ(Row("A-1", "CSV_TEXT07, CSV_TEXT12, CSV_TEXT"), QString::fromUtf8("Deutscher Text \u00fc|<null>|Text 1"));
    EXPECT_EQ(Row("A-9", "CSV_TEXT16"), "Italiano");
}

BRISEL_ON_BOTH_ENGINES(CsvImportTest);

}  // namespace
}  // namespace brisel
