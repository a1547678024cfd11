/*
 * Reads, flags, copies and inherits rows of tProdukt. Delete and restore only set PR_DELE through
 * the catalogue's SaveRow, after checking that the key exists. CopyProduct reads the source row,
 * sets ID_PROD to 0, adjusts the article number, the distribution keys and the inheritance link,
 * and returns the key SaveRow gives. Distributions are duplicated with CopyDistribution inside the
 * same transaction.
 */
#include "catalogue/products/productcommands.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlQuery>

namespace brisel {

CatalogueRow ReadProduct(Catalogue &dm, int key)
{
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tProdukt WHERE ID_PROD = ?"), {key});
    // Only the first row is read; there is an empty map when no product has the key.
    return query.next() ? RowValues(query) : CatalogueRow();
}

namespace {

void SetDeleted(Catalogue &dm, int key, bool deleted)
{
    WriteTransaction transaction(dm.Connection());
    // For a missing key the function returns before commit, and nothing is written.
    if (ScalarSql(dm.MainDB(), QStringLiteral("SELECT ID_PROD FROM tProdukt WHERE ID_PROD = ?"), {key}).isNull())
        return;
    // The saved row holds only the key and PR_DELE.
    CatalogueRow row{{QStringLiteral("ID_PROD"), key}, {QStringLiteral("PR_DELE"), deleted ? 1 : 0}};
    dm.SaveRow(CatalogueTable::Product, row);
    transaction.commit();
}

}  // namespace

void DeleteProduct(Catalogue &dm, int key)
{
    SetDeleted(dm, key, true);
}

void RestoreProduct(Catalogue &dm, int key)
{
    SetDeleted(dm, key, false);
}

QString DefaultCopyArticle(ProductCopyKind kind, const QString &sourceArticle)
{
    // For example, Copy of "A100" gives "copy from A100" and Inherit gives "inh. from A100".
    return (kind == ProductCopyKind::Copy ? QStringLiteral("copy from ") : QStringLiteral("inh. from "))
           + sourceArticle;
}

int CopyProduct(Catalogue &dm, int key, ProductCopyKind kind, const std::optional<QString> &chosenArticle)
{
    WriteTransaction transaction(dm.Connection());
    CatalogueRow row = ReadProduct(dm, key);
    // For a missing source, -1 is returned without commit.
    if (row.isEmpty())
        return -1;
    const auto value = [&row](const char *column) { return row.value(QLatin1String(column)); };
    // Read before PR_QVNO is overwritten below, as it feeds the default article and PR_INHART.
    const QString source = value("PR_QVNO").toString();

    row[QStringLiteral("ID_PROD")] = 0;
    row.remove(QStringLiteral("PR_GLDFID"));  // a copy is another product in GLDF containers
    // A chosen number equal to the source's falls back to the default: choosing "A100" for source
    // "A100" gives "copy from A100", and so does no choice.
    row[QStringLiteral("PR_QVNO")] =
        chosenArticle && *chosenArticle != source ? *chosenArticle : DefaultCopyArticle(kind, source);
    if (kind == ProductCopyKind::Copy) {
        // A copy drops the changed distribution and gets its own duplicate of the measured one,
        // when there is one.
        row[QStringLiteral("ID_LVK")] = 0;
        if (value("ID_LVKORI").toInt() > 0)
            row[QStringLiteral("ID_LVKORI")] = dm.CopyDistribution(value("ID_LVKORI").toInt());
    } else {
        // An inherited product gets its own duplicate of the changed distribution while the
        // measured one stays shared.
        if (value("ID_LVK").toInt() > 0)
            row[QStringLiteral("ID_LVK")] = dm.CopyDistribution(value("ID_LVK").toInt());
        // ID_INH 0 marks the source as the first product of its line, so the copy points to it.
        // Otherwise ID_INH and PR_INHART stay as copied and name the same first product.
        if (value("ID_INH").toInt() == 0) {
            row[QStringLiteral("ID_INH")] = key;
            row[QStringLiteral("PR_INHART")] = source;
        }
    }
    const int copy = dm.SaveRow(CatalogueTable::Product, row);
    transaction.commit();
    return copy;
}

}  // namespace brisel
