/*
 * Implements Catalogue's key allocation and its row saves. SaveRow opens a write transaction and
 * allocates a key for a new row. It fills in table-specific columns and checks a product's
 * revision against the stored one. It then inserts or updates through InsertRow and UpdateRow,
 * refreshes the stored figures, and commits. InsertRow and UpdateRow check every column name
 * against a per-table cache before it enters SQL. Products and CSV rows take keys from the tID
 * counter; other tables take the largest key plus one.
 */
#include "catalogue/products/catalogue.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguetime.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/schema/schemaupgrade.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/schema/storedfilehash.h"

#include <QSqlQuery>

namespace brisel {

namespace {

struct TableInfo {
    const char *name;
    const char *key;
};

// Maps each table to its name and key column; a value outside the enum gives empty strings.
TableInfo Info(CatalogueTable table)
{
    switch (table) {
    case CatalogueTable::Product: return {"tProdukt", "ID_PROD"};
    case CatalogueTable::Distribution: return {"tLVK", "ID_LVK"};
    case CatalogueTable::Lamp: return {"tLampen", "ID_LAMP"};
    case CatalogueTable::Manufacturer: return {"tManu", "ID_MANU"};
    case CatalogueTable::Group: return {"tGrp", "ID_GRP"};
    case CatalogueTable::Text: return {"tText", "ID_TXT"};
    case CatalogueTable::Ballast: return {"tBallast", "ID_VG"};
    case CatalogueTable::Image: return {"tImage", "ID_IMG"};
    case CatalogueTable::Sketch: return {"tSketch", "ID_SKT"};
    case CatalogueTable::Model3D: return {"tModel3D", "ID_M3D"};
    case CatalogueTable::Csv: return {"tCSV", "ID_CSV"};
    }
    return {"", ""};
}

}  // namespace

Catalogue::Catalogue(const QString &location, MessageSink &sink, int busyTimeoutMs, CatalogueAccess access)
    : Catalogue(CatalogueLocation::Parse(location), sink, busyTimeoutMs, access)
{
}

Catalogue::Catalogue(const CatalogueLocation &location, MessageSink &sink, int busyTimeoutMs, CatalogueAccess access,
               const std::function<void()> &upgrading)
    : mConnection(location, busyTimeoutMs, access), mSink(sink)
{
    // A read-only catalogue is never upgraded.
    if (access != CatalogueAccess::ReadOnly)
        UpgradeSchema(mConnection, upgrading);
}

Catalogue::~Catalogue() = default;

// Read on the first request for a table, then kept for the life of the object.
const QSet<QString> &Catalogue::Columns(const QString &table)
{
    auto it = mColumns.find(table);
    if (it == mColumns.end())
        it = mColumns.insert(table, TableColumns(MainDB(), table));
    return *it;
}

// The counter in tID, moved past the largest key in use so that a counter left behind by
// another tool cannot hand out a key twice. The write transaction excludes other writers.
int Catalogue::NextCounterKey(const char *counter, const char *table)
{
    WriteTransaction transaction(mConnection);
    const QString c = QLatin1String(counter);
    // An empty tID gets one row with the counter at 0. The UPDATE below has no WHERE, so tID is
    // treated as a single row.
    if (ScalarSql(MainDB(), QStringLiteral("SELECT count(*) FROM tID")).toInt() == 0)
        RunSql(MainDB(), QStringLiteral("INSERT INTO tID (%1) VALUES (0)").arg(c));
    const int stored = ScalarSql(MainDB(), QStringLiteral("SELECT coalesce(max(%1), 0) FROM tID").arg(c)).toInt();
    const int used = ScalarSql(MainDB(), QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(c, QLatin1String(table)))
                         .toInt();
    // Example: stored 40 and largest key in use 57 give key 58, and tID is set to 58.
    const int key = std::max(stored, used) + 1;
    RunSql(MainDB(), QStringLiteral("UPDATE tID SET %1 = ?").arg(c), {key});
    transaction.commit();
    return key;
}

// Opens no transaction of its own; within SaveRow it runs inside the save's transaction. coalesce
// gives 1 for an empty table.
int Catalogue::NextMaxKey(const char *key, const char *table)
{
    return ScalarSql(MainDB(), QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                                   .arg(QLatin1String(key), QLatin1String(table)))
        .toInt();
}

int Catalogue::NextProductKey() { return NextCounterKey("ID_PROD", "tProdukt"); }
int Catalogue::NextCsvKey() { return NextCounterKey("ID_CSV", "tCSV"); }
int Catalogue::NextLampKey() { return NextMaxKey("ID_LAMP", "tLampen"); }
int Catalogue::NextDistributionKey() { return NextMaxKey("ID_LVK", "tLVK"); }
int Catalogue::NextManufacturerKey() { return NextMaxKey("ID_MANU", "tManu"); }
int Catalogue::NextGroupKey() { return NextMaxKey("ID_GRP", "tGrp"); }
int Catalogue::NextTextKey() { return NextMaxKey("ID_TXT", "tText"); }
int Catalogue::NextBallastKey() { return NextMaxKey("ID_VG", "tBallast"); }
int Catalogue::NextImageKey() { return NextMaxKey("ID_IMG", "tImage"); }
int Catalogue::NextSketchKey() { return NextMaxKey("ID_SKT", "tSketch"); }
int Catalogue::NextModelKey() { return NextMaxKey("ID_M3D", "tModel3D"); }

int Catalogue::InsertRow(CatalogueTable table, const CatalogueRow &row)
{
    const TableInfo info = Info(table);
    const QSet<QString> &columns = Columns(QLatin1String(info.name));
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        // The row's name is upper-cased before the lookup, so it matches in any case.
        if (!columns.contains(it.key().toUpper()))
            throw CatalogueError(FileName() + QStringLiteral(": no column ") + it.key() + QStringLiteral(" in ")
                                 + QLatin1String(info.name));
        // Only names checked above reach the SQL text; every value is bound.
        names << it.key();  // a column of the table: a plain name
        marks << QStringLiteral("?");
        values << it.value();
    }
    RunSql(MainDB(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(info.name), names.join(u','), marks.join(u',')),
           values);
    // Returns the key the row carries, or 0 when it has none; the database is not asked for a key.
    return row.value(QLatin1String(info.key)).toInt();
}

void Catalogue::UpdateRow(CatalogueTable table, const CatalogueRow &row, const QString &extraAssignments,
                       const QVariantList &extraValues)
{
    const TableInfo info = Info(table);
    const QString keyColumn = QLatin1String(info.key);
    const QSet<QString> &columns = Columns(QLatin1String(info.name));
    QStringList assignments;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        // The key column is left out of SET and used in the WHERE instead.
        if (it.key().compare(keyColumn, Qt::CaseInsensitive) == 0)
            continue;
        if (!columns.contains(it.key().toUpper()))
            throw CatalogueError(FileName() + QStringLiteral(": no column ") + it.key() + QStringLiteral(" in ")
                                 + QLatin1String(info.name));
        assignments << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    if (!extraAssignments.isEmpty())
        assignments << extraAssignments;
    // The extra values follow the row's values, matching the order of the placeholders after the
    // row's own.
    values << extraValues;
    // With nothing to assign, no statement runs.
    if (assignments.isEmpty())
        return;
    // The key goes last, for the WHERE placeholder.
    values << row.value(keyColumn);
    RunSql(MainDB(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(QLatin1String(info.name), assignments.join(QStringLiteral(", ")), keyColumn),
           values);
}

// Runs inside the save's write transaction, so no other save comes between check and write.
void Catalogue::CheckProductUnchanged(const CatalogueRow &row, int loadedVersion)
{
    QSqlQuery stored = RunSql(MainDB(), QStringLiteral("SELECT PR_VERSION, PR_LASTCHANGE, PR_DELE, PR_QVNO FROM tProdukt"
                                                       " WHERE ID_PROD = ?"),
                              {row.value(QStringLiteral("ID_PROD"))});
    const bool exists = stored.next();
    const bool deleting = row.value(QStringLiteral("PR_DELE")).toInt() == 1;
    // The product counts as deleted when its row is missing, or when it is stored with PR_DELE 1
    // and this save does not delete it.
    const bool deleted = !exists || (stored.value(2).toInt() == 1 && !deleting);
    // Example: loaded revision 3 against stored 3 passes; stored 4 throws EditConflict "changed".
    if (!deleted && stored.value(0).toInt() == loadedVersion)
        return;
    // The stored article is named when the row exists, otherwise the row's own.
    const QString article = exists ? stored.value(3).toString() : row.value(QStringLiteral("PR_QVNO")).toString();
    const QString when = exists ? stored.value(1).toString() : QString();
    const QString what = deleted ? QStringLiteral("deleted") : QStringLiteral("changed");
    throw EditConflict(FileName() + QStringLiteral(": product ") + article + QStringLiteral(" was ") + what
                           + QStringLiteral(" by another user since it was loaded")
                           + (when.isEmpty() ? QString() : QStringLiteral(" (last saved ") + when + u')'),
                       when, deleted);
}

int Catalogue::SaveRow(CatalogueTable table, CatalogueRow &row)
{
    const QString keyColumn = QLatin1String(Info(table).key);
    WriteTransaction transaction(mConnection);
    // A missing key reads as 0, so the row is new.
    const bool isNew = row.value(keyColumn).toInt() == 0;
    const QString now = CatalogueNow();
    // The hash is stored only when tLVK has an LVK_HASH column.
    if (table == CatalogueTable::Distribution && row.contains(QStringLiteral("LVK_DATA"))
        && Columns(QStringLiteral("tLVK")).contains(QStringLiteral("LVK_HASH")))
        row.insert(QStringLiteral("LVK_HASH"), StoredFormHash(row.value(QStringLiteral("LVK_DATA")).toString()));
    if (isNew) {
        int key = 0;
        switch (table) {
        case CatalogueTable::Product: key = NextProductKey(); break;
        case CatalogueTable::Csv: key = NextCsvKey(); break;
        default: key = NextMaxKey(Info(table).key, Info(table).name); break;
        }
        row.insert(keyColumn, key);
        if (table == CatalogueTable::Product) {
            row.insert(QStringLiteral("PR_EXP"), 0);
            row.insert(QStringLiteral("PR_LASTCHANGE"), now);
            // A new product's revision is the given one plus one, or 1 when none is given.
            row.insert(QStringLiteral("PR_VERSION"), row.value(QStringLiteral("PR_VERSION")).toInt() + 1);
        } else if (table == CatalogueTable::Distribution) {
            row.insert(QStringLiteral("LVK_CHANGE"), now);
            if (!row.contains(QStringLiteral("LVK_DATE")))
                row.insert(QStringLiteral("LVK_DATE"), now);
        }
        InsertRow(table, row);
    } else if (table == CatalogueTable::Product) {
        // Raised by the database, from the stored value; a given one is the revision loaded.
        const QVariant loaded = row.take(QStringLiteral("PR_VERSION"));
        if (loaded.isValid())
            CheckProductUnchanged(row, loaded.toInt());
        row.insert(QStringLiteral("PR_EXP"), 0);
        row.insert(QStringLiteral("PR_LASTCHANGE"), now);
        // coalesce treats a null revision as 0.
        UpdateRow(table, row, QStringLiteral("PR_VERSION = coalesce(PR_VERSION, 0) + 1"));
        if (loaded.isValid())
            row.insert(QStringLiteral("PR_VERSION"), loaded.toInt() + 1);  // the revision now stored
    } else {
        if (table == CatalogueTable::Distribution)
            row.insert(QStringLiteral("LVK_CHANGE"), now);
        UpdateRow(table, row);
        // The products of a changed lamp or distribution have other figures now.
        const int key = row.value(keyColumn).toInt();
        if (table == CatalogueTable::Lamp)
            StoreFiguresOfProductsUsing(*this, "ID_LAMP", key);
        if (table == CatalogueTable::Distribution) {
            // Products can use a distribution through ID_LVK or through ID_LVKORI, so both are
            // refreshed.
            StoreFiguresOfProductsUsing(*this, "ID_LVK", key);
            StoreFiguresOfProductsUsing(*this, "ID_LVKORI", key);
        }
    }
    if (table == CatalogueTable::Product)
        StoreProductFigures(*this, row.value(keyColumn).toInt());
    // An exception thrown before this line leaves the transaction uncommitted.
    transaction.commit();
    return row.value(keyColumn).toInt();
}

}  // namespace brisel
