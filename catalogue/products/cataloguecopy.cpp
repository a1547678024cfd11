/*
 * Copies every catalogue table from an open source catalogue into a newly created destination.
 * CopyCatalogue opens the source, runs the engine's begin-read statements on it, and hands
 * CreateCatalogue a callback that calls CopyTable for each entry of kCatalogueTables. CopyTable
 * empties the destination table, checks its columns through CopiedColumns, then streams the source
 * rows through one prepared INSERT. The source read is rolled back if anything throws and
 * committed otherwise, and the destination is refreshed after the load.
 */
#include "catalogue/products/cataloguecopy.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/schema/cataloguetables.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brisel {

namespace {

// Rows are read in pages by key, so that a server never sends a whole table of distributions.
constexpr int kPageRows = 500;

// Returns the source table's columns, sorted so that the SELECT and the INSERT list them in the
// same order. Throws CatalogueError naming the first source column, alphabetically, that the
// destination lacks. Columns found only in the destination are not in the list and take no part in
// the copy.
QStringList CopiedColumns(const CatalogueConnection &from, const CatalogueConnection &to, const QString &table)
{
    const QSet<QString> target = TableColumns(to.db(), table);
    QStringList columns = TableColumns(from.db(), table).values();
    columns.sort();
    for (const QString &column : columns)
        if (!target.contains(column))
            throw CatalogueError(to.fileName() + QStringLiteral(": no column ") + column + QStringLiteral(" in ") + table
                                 + QStringLiteral(" to copy ") + from.fileName() + QStringLiteral(" into"));
    return columns;
}

// With a usable key the source is read in pages of kPageRows ordered by key, each page starting
// after the last key written. Example: 1200 rows are read as 500, 500 and 200, and the short page
// ends the loop. With exactly 1000 rows a third query returns 0 rows, which is also short.
void CopyTable(const CatalogueConnection &from, const CatalogueConnection &to, const QString &table, const char *key)
{
    RunSql(to.db(), QStringLiteral("DELETE FROM ") + table);  // the fixed rows come from the source
    const QStringList columns = CopiedColumns(from, to, table);
    QStringList marks;
    // One placeholder per column, so values bind by position in the SELECT's column order.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert(to.db());
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(u','), marks.join(u','));
    if (!insert.prepare(insertSql))
        ThrowDatabaseError(to.db(), insert.lastError());

    const QString select = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") + table;
    // -1 when key is null or not among the copied columns; the table is then read by one unpaged
    // SELECT.
    const qsizetype keyIndex = key ? columns.indexOf(QLatin1String(key)) : -1;
    QVariant last;
    while (true) {
        // The first page has no lower bound; later pages bind last and ask for keys strictly
        // greater, so the last row of a page is not read again.
        QSqlQuery rows = keyIndex < 0 ? RunSql(from.db(), select)
                         : last.isNull()
                             ? RunSql(from.db(), select + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(QLatin1String(key)).arg(kPageRows))
                             : RunSql(from.db(), select + QStringLiteral(" WHERE %1 > ? ORDER BY %1 LIMIT %2")
                                                             .arg(QLatin1String(key)).arg(kPageRows),
                                      {last});
        int read = 0;
        while (rows.next()) {
            ++read;
            for (int i = 0; i < columns.size(); ++i)
                insert.bindValue(i, rows.value(i));
            if (!insert.exec())
                throw CatalogueError(DatabaseErrorText(to.db(), insert.lastError()) + QStringLiteral(" (") + table
                                     + QStringLiteral(" row ") + rows.value(0).toString() + u')');
            if (keyIndex >= 0)
                last = rows.value(int(keyIndex));
        }
        if (keyIndex < 0 || read < kPageRows)
            return;
    }
}

}  // namespace

// The BeginReadSql statements run on the source before anything is written, so every table is read
// within that one read. Any exception from creating or filling the destination rolls that read
// back through UndoSql and is rethrown. Only after success is the read committed and
// RefreshAfterBulkLoad run, on a new connection to the destination.
void CopyCatalogue(const QString &source, const QString &destination, MessageSink &sink)
{
    Catalogue from(source, sink);
    const CatalogueConnection &reading = from.Connection();
    for (const QString &sql : BeginReadSql(reading.engine()))
        RunSql(reading.db(), sql);
    try {
        CreateCatalogue(destination, [&reading](CatalogueConnection &to) {
            for (const auto &[table, key] : kCatalogueTables)
                CopyTable(reading, to, QLatin1String(table), key);
        });
    } catch (...) {
        UndoSql(reading.db(), QStringLiteral("ROLLBACK"));
        throw;
    }
    RunSql(reading.db(), QStringLiteral("COMMIT"));
    RefreshAfterBulkLoad(CatalogueConnection(destination).db());
}

}  // namespace brisel
