/*
 * Carries the rows of tCSV into tProdukt and tText. Each Assign function reads its tCSV rows up
 * front, ordered by ID_CSV, and runs them through RunBatch with one transaction per row; a
 * returned text skips that row with its reason. A row finds its product by PR_QVNO, otherwise
 * through ProductOfFile. Derived rows with neither match get a new product from DeriveProduct.
 * UpdateProduct then writes number, name and description with plain SQL, and AssignDescription
 * decides whether the description is new or only completed.
 */
#include "catalogue/imports/csvassign.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlQuery>

namespace brisel {

namespace {

// Pairs of a tText column and the tCSV column that fills it, one pair per language.
const char *const kTextColumns[][2] = {
    {"TXT_LUM09", "CSV_TEXT"}, {"TXT_LUM07", "CSV_TEXT07"}, {"TXT_LUM12", "CSV_TEXT12"}, {"TXT_LUM16", "CSV_TEXT16"}};

QVariant Field(const CatalogueRow &row, const char *column)
{
    return row.value(QLatin1String(column));
}

// inherit 0 also takes rows whose CSV_INHERIT is NULL, through coalesce.
std::vector<CatalogueRow> CsvRows(Catalogue &dm, int inherit)
{
    std::vector<CatalogueRow> rows;
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tCSV WHERE coalesce(CSV_INHERIT, 0) = ? ORDER BY ID_CSV"), {inherit});
    while (query.next())
        rows.push_back(RowValues(query));
    return rows;
}

// Of several matches the lowest ID_PROD wins; no match gives an empty row.
CatalogueRow FirstProduct(Catalogue &dm, const QString &where, const QVariantList &values)
{
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tProdukt WHERE ") + where + QStringLiteral(" ORDER BY ID_PROD"),
                             values);
    return query.next() ? RowValues(query) : CatalogueRow();
}

// The product whose measured distribution came from the row's photometric file.
CatalogueRow ProductOfFile(Catalogue &dm, const CatalogueRow &csv)
{
    // An empty file name is not looked up, and only a key above 0 counts as found. The product
    // returned is the first whose ID_LVKORI is that distribution.
    const QString file = Field(csv, "CSV_FILE").toString().trimmed();
    const int distribution = file.isEmpty() ? -1 : dm.FindDistributionByFile(file);
    return distribution > 0 ? FirstProduct(dm, QStringLiteral("ID_LVKORI = ?"), {distribution}) : CatalogueRow();
}

// The description rule: a new description from the row, or the empty languages of the product's
// description filled. Returns the product's ID_TXT afterwards.
int AssignDescription(Catalogue &dm, const CatalogueRow &product, const CatalogueRow &csv)
{
    const int text = Field(product, "ID_TXT").toInt();
    // An ID_TXT of 0 or below means there is no description. A new tText row then takes all four
    // languages from the CSV row, and the key SaveRow returns becomes the product's ID_TXT.
    if (text <= 0) {
        CatalogueRow row;
        for (const auto &[textColumn, csvColumn] : kTextColumns)
            row[QLatin1String(textColumn)] = Field(csv, csvColumn);
        return dm.SaveRow(CatalogueTable::Text, row);
    }
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tText WHERE ID_TXT = ?"), {text});
    // An ID_TXT that names no tText row is returned unchanged and nothing is written.
    if (!query.next())
        return text;
    const CatalogueRow stored = RowValues(query);
    query.finish();
    CatalogueRow row{{QStringLiteral("ID_TXT"), text}};
    // Only languages stored empty take the CSV text. For example, a description with TXT_LUM09
    // already set gets only the 07, 12 and 16 texts.
    for (const auto &[textColumn, csvColumn] : kTextColumns)
        if (Field(stored, textColumn).toString().isEmpty())
            row[QLatin1String(textColumn)] = Field(csv, csvColumn);
    dm.SaveRow(CatalogueTable::Text, row);
    return text;
}

// Writes number, name and description (and, for derived articles, no picture or sketch)
// without the product save rules.
void UpdateProduct(Catalogue &dm, const CatalogueRow &product, const CatalogueRow &csv, bool derived)
{
    const int text = AssignDescription(dm, product, csv);
    // A plain UPDATE, so the product save rules do not run. Derived products also get ID_IMG and
    // ID_SKT set to 0.
    RunSql(dm.MainDB(),
           QStringLiteral("UPDATE tProdukt SET PR_QVNO = ?, PR_NAME = ?, ID_TXT = ?") +
               (derived ? QStringLiteral(", ID_IMG = 0, ID_SKT = 0") : QString()) + QStringLiteral(" WHERE ID_PROD = ?"),
           {Field(csv, "CSV_ARTNO2"), Field(csv, "CSV_NAME"), text, Field(product, "ID_PROD")});
}

// A new product with every column of the source, its own copy of the changed distribution and
// the source named as the product it inherits from; the row inserted as it is.
CatalogueRow DeriveProduct(Catalogue &dm, CatalogueRow product, const QString &article)
{
    // product is a copy, so the caller's source row stays unchanged. A changed distribution
    // (ID_LVK not 0) is duplicated so the two products do not share it.
    const int changed = Field(product, "ID_LVK").toInt();
    if (changed != 0)
        product[QStringLiteral("ID_LVK")] = dm.CopyDistribution(changed);
    // ID_INH and PR_INHART are read before ID_PROD and PR_QVNO are overwritten, so they hold the
    // source's key and number.
    product[QStringLiteral("ID_INH")] = Field(product, "ID_PROD");
    product[QStringLiteral("PR_INHART")] = Field(product, "PR_QVNO");
    product[QStringLiteral("PR_QVNO")] = article;
    product[QStringLiteral("ID_PROD")] = dm.NextProductKey();
    QStringList marks;
    for (qsizetype i = 0; i < product.size(); ++i)
        marks << QStringLiteral("?");
    // The names are the table's own columns, as the catalogue reported them.
    RunSql(dm.MainDB(),
           QStringLiteral("INSERT INTO tProdukt (%1) VALUES (%2)").arg(product.keys().join(u','), marks.join(u',')),
           product.values());
    return product;
}

QString NoProduct(const CatalogueRow &csv)
{
    return QStringLiteral("article %1: no product with this number or with the photometric file \"%2\"")
        .arg(Field(csv, "CSV_ARTNO2").toString(), Field(csv, "CSV_FILE").toString());
}

}  // namespace

BatchReport AssignCsvMainArticles(Catalogue &dm, const BatchProgress &progress)
{
    BatchReport report;
    const std::vector<CatalogueRow> rows = CsvRows(dm, 0);
    RunBatch(int(rows.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        const CatalogueRow &csv = rows[size_t(i)];
        // Products marked deleted (PR_DELE 1) are not matched by number. The route through the
        // file has no such filter.
        CatalogueRow product = FirstProduct(dm, QStringLiteral("PR_QVNO = ? AND coalesce(PR_DELE, 0) <> 1"),
                                            {Field(csv, "CSV_ARTNO2")});
        if (product.isEmpty())
            product = ProductOfFile(dm, csv);
        if (product.isEmpty())
            return NoProduct(csv);
        UpdateProduct(dm, product, csv, false);
        return {};
    }), report, progress);
    return report;
}

BatchReport AssignCsvDerivedArticles(Catalogue &dm, const BatchProgress &progress)
{
    BatchReport report;
    const std::vector<CatalogueRow> rows = CsvRows(dm, 1);
    RunBatch(int(rows.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        const CatalogueRow &csv = rows[size_t(i)];
        CatalogueRow product = FirstProduct(dm, QStringLiteral("PR_QVNO = ?"), {Field(csv, "CSV_ARTNO2")});
        if (product.isEmpty()) {
            const CatalogueRow source = ProductOfFile(dm, csv);
            if (source.isEmpty())
                return NoProduct(csv);
            // A source whose changed distribution is missing from tLVK is refused before anything
            // is copied.
            const int changed = Field(source, "ID_LVK").toInt();
            if (changed != 0 && ScalarSql(dm.MainDB(), QStringLiteral("SELECT ID_LVK FROM tLVK WHERE ID_LVK = ?"), {changed}).isNull())
                return QStringLiteral("article %1: the changed distribution %2 of product %3 is missing")
                    .arg(Field(csv, "CSV_ARTNO2").toString())
                    .arg(changed)
                    .arg(Field(source, "PR_QVNO").toString());
            product = DeriveProduct(dm, source, Field(csv, "CSV_ARTNO2").toString());
        }
        // derived true also clears picture and sketch on an existing product found by number.
        UpdateProduct(dm, product, csv, true);
        return {};
    }), report, progress);
    return report;
}

}  // namespace brisel
