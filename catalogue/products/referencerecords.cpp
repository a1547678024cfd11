/*
 * Serves the reference-table editors. Info maps each ReferenceKind to its table, key column and
 * list order, and the SQL is built only from those fixed strings or from a fixed list of sort
 * columns, with values bound. Lists come back as CatalogueRow lists or as KeyedText choices.
 * ReferenceUser looks for a product using a row, and a second place for manufacturers and
 * distributions. DeleteReference runs that check and the DELETE inside one write transaction and
 * commits only when nothing refers to the row.
 */
#include "catalogue/products/referencerecords.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/languagecolumn.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/schema/standingqueries.h"

#include <QSqlQuery>

namespace brisel {

namespace {

// Ties the table enum, table name and key column to the ORDER BY text of the editor's list.
struct ReferenceInfo {
    CatalogueTable table;
    const char *name;
    const char *key;
    const char *order;  // the list's order
};

ReferenceInfo Info(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::Lamp: return {CatalogueTable::Lamp, "tLampen", "ID_LAMP", "LAMP_NAME, LAMP_TC, ID_LAMP"};
    case ReferenceKind::Manufacturer: return {CatalogueTable::Manufacturer, "tManu", "ID_MANU", "ID_MANU"};
    case ReferenceKind::Group: return {CatalogueTable::Group, "tGrp", "ID_GRP", "ID_GRP"};
    case ReferenceKind::Text: return {CatalogueTable::Text, "tText", "ID_TXT", "TXT_LUM07, ID_TXT"};
    case ReferenceKind::Image: return {CatalogueTable::Image, "tImage", "ID_IMG", "IMG_NAME, ID_IMG"};
    case ReferenceKind::Sketch: return {CatalogueTable::Sketch, "tSketch", "ID_SKT", "SKT_NAME, ID_SKT"};
    case ReferenceKind::Distribution: return {CatalogueTable::Distribution, "tLVK", "ID_LVK", "LVK_NUM, ID_LVK"};
    case ReferenceKind::Ballast: return {CatalogueTable::Ballast, "tBallast", "ID_VG", "ID_VG"};
    }
    // Reached only for a value outside the enumerators: the names come back empty.
    return {CatalogueTable::Lamp, "", "", ""};
}

// Takes the query by value and reads every row it returns.
QList<CatalogueRow> Rows(QSqlQuery query)
{
    QList<CatalogueRow> rows;
    while (query.next())
        rows << RowValues(query);
    return rows;
}

// The distributions with their lamp text BEST, in the given order.
QList<CatalogueRow> DistributionRows(Catalogue &dm, const QString &order)
{
    // The LEFT JOIN keeps distributions without a lamp, and coalesce keeps BEST from being null.
    // With 2 lamps named T5 it gives "2 x T5"; with no lamp it gives "2 x "; with neither value it
    // gives " x ".
    return Rows(RunSql(dm.MainDB(),
                       QStringLiteral("SELECT tLVK.ID_LVK, LVK_NAME, LVK_MEANUM, LVK_FILE, LVK_NUM, tLVK.LVK_LAMPNO,"
                                      " tLampen.LAMP_NAME, coalesce(CAST(tLVK.LVK_LAMPNO AS TEXT),'')||' x '||"
                                      "coalesce(tLampen.LAMP_NAME,'') AS BEST"
                                      " FROM tLVK LEFT JOIN tLampen ON tLVK.ID_LAMP = tLampen.ID_LAMP ORDER BY ")
                           + order));
}

std::optional<QString> FirstValue(Catalogue &dm, const QString &sql, int key)
{
    // Absence of a row gives nothing. A null first column still gives a string, so any row counts
    // as a user.
    QSqlQuery query = RunSql(dm.MainDB(), sql, {key});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

std::optional<QString> ProductUsing(Catalogue &dm, const char *column, int key)
{
    // The column name goes into the SQL text and comes only from literals in ReferenceUser.
    // ID_PROD breaks ties so the same product is named each time.
    return FirstValue(dm,
                      QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE %1 = ? ORDER BY ").arg(QLatin1String(column))
                          + OrderTerm(dm.Engine(), QStringLiteral("PR_QVNO"), true, false)
                          + QStringLiteral(", ID_PROD"),
                      key);
}

// Key and text of every row of a statement; the text in column textColumn.
QList<KeyedText> Choices(Catalogue &dm, const QString &sql, int textColumn = 1)
{
    // The key is always column 0, read with toInt.
    QList<KeyedText> choices;
    QSqlQuery query = RunSql(dm.MainDB(), sql);
    while (query.next())
        choices << KeyedText{query.value(0).toInt(), query.value(textColumn).toString()};
    return choices;
}

}  // namespace

CatalogueTable TableOf(ReferenceKind kind)
{
    return Info(kind).table;
}

QString ReferenceKeyColumn(ReferenceKind kind)
{
    return QLatin1String(Info(kind).key);
}

QList<CatalogueRow> ReferenceRows(Catalogue &dm, ReferenceKind kind)
{
    const ReferenceInfo info = Info(kind);
    // Distributions need the lamp join for their BEST column.
    if (kind == ReferenceKind::Distribution)
        return DistributionRows(dm, QLatin1String(info.order));
    return Rows(RunSql(
        dm.MainDB(),
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(info.name), QLatin1String(info.order))));
}

const QStringList &LampSortColumns()
{
    static const QStringList columns{QStringLiteral("LAMP_NAME"), QStringLiteral("LAMP_TC"),
                                     QStringLiteral("LAMP_WATT"), QStringLiteral("LAMP_ILCOS"),
                                     QStringLiteral("LAMP_FLUX")};
    return columns;
}

QList<CatalogueRow> LampRowsSorted(Catalogue &dm, const QString &column, bool descending)
{
    // The name is matched case-insensitively. For example, "lamp_watt" gives LAMP_WATT, and an
    // unknown name falls back to LAMP_NAME.
    const QString sort = LampSortColumns().contains(column.toUpper()) ? column.toUpper() : QStringLiteral("LAMP_NAME");
    // Wattage and flux sort as numbers, every other column as text.
    const bool text = sort != QStringLiteral("LAMP_WATT") && sort != QStringLiteral("LAMP_FLUX");
    QString order = OrderTerm(dm.Engine(), sort, text, descending);
    // The colour tie-break stays ascending even when the name sorts descending.
    if (sort == QStringLiteral("LAMP_NAME"))
        order += QStringLiteral(", ") + OrderTerm(dm.Engine(), QStringLiteral("LAMP_TC"), true, false);
    return Rows(
        RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tLampen ORDER BY ") + order + QStringLiteral(", ID_LAMP")));
}

const QStringList &DistributionSortColumns()
{
    static const QStringList columns{QStringLiteral("LVK_FILE"), QStringLiteral("LVK_NAME"), QStringLiteral("LVK_NUM"),
                                     QStringLiteral("BEST")};
    return columns;
}

QList<CatalogueRow> DistributionRowsSorted(Catalogue &dm, const QString &column, bool descending)
{
    const QString sort =
        DistributionSortColumns().contains(column.toUpper()) ? column.toUpper() : QStringLiteral("LVK_NUM");
    // BEST is sorted by lamp name, then lamp count ascending, not by the joined string.
    const QString order = sort == QStringLiteral("BEST")
                              ? OrderTerm(dm.Engine(), QStringLiteral("tLampen.LAMP_NAME"), true, descending)
                                    + QStringLiteral(", tLVK.LVK_LAMPNO")
                              : OrderTerm(dm.Engine(), sort, true, descending);
    // ID_LVK comes last so that equal sort values keep a fixed order.
    return DistributionRows(dm, order + QStringLiteral(", tLVK.ID_LVK"));
}

std::optional<QString> ReferenceUser(Catalogue &dm, ReferenceKind kind, int key)
{
    switch (kind) {
    case ReferenceKind::Lamp: return ProductUsing(dm, "ID_LAMP", key);
    case ReferenceKind::Group: return ProductUsing(dm, "ID_GRP", key);
    case ReferenceKind::Text: return ProductUsing(dm, "ID_TXT", key);
    case ReferenceKind::Image: return ProductUsing(dm, "ID_IMG", key);
    case ReferenceKind::Sketch: return ProductUsing(dm, "ID_SKT", key);
    case ReferenceKind::Ballast: return ProductUsing(dm, "ID_VG", key);
    case ReferenceKind::Manufacturer:
        // Products are checked first; only when none uses the manufacturer are distributions
        // checked, and the first LVK_NUM is returned.
        if (auto user = ProductUsing(dm, "ID_MANU", key))
            return user;
        return FirstValue(dm,
                          QStringLiteral("SELECT LVK_NUM FROM tLVK WHERE ID_MANU = ? ORDER BY ")
                              + OrderTerm(dm.Engine(), QStringLiteral("LVK_NUM"), true, false)
                              + QStringLiteral(", ID_LVK"),
                          key);
    case ReferenceKind::Distribution:
        // A product may use the distribution as its changed one or as its measured one; both
        // count.
        if (auto user = ProductUsing(dm, "ID_LVK", key))
            return user;
        return ProductUsing(dm, "ID_LVKORI", key);
    }
    return std::nullopt;
}

std::optional<QString> DeleteReference(Catalogue &dm, ReferenceKind kind, int key)
{
    // The transaction is opened before the check, so the check and the DELETE see the same state.
    // An early return leaves without commit.
    WriteTransaction transaction(dm.Connection());
    if (auto user = ReferenceUser(dm, kind, key))
        return user;
    const ReferenceInfo info = Info(kind);
    RunSql(dm.MainDB(),
           QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(info.name), QLatin1String(info.key)), {key});
    transaction.commit();
    return std::nullopt;
}

QStringList ArticlesUsingText(Catalogue &dm, int textKey, int exceptProduct)
{
    QStringList articles;
    QSqlQuery query = RunSql(
        dm.MainDB(), QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE ID_TXT = ? AND ID_PROD <> ? ORDER BY ID_PROD"),
        {textKey, exceptProduct});
    while (query.next())
        articles << query.value(0).toString();
    return articles;
}

QList<KeyedText> LampChoices(Catalogue &dm)
{
    // Column 5 of this standing query holds the text shown.
    return Choices(dm, QLatin1String(StandingQuery::qLamp2), 5);
}

QList<KeyedText> LampGroupChoices(Catalogue &dm)
{
    return Choices(dm, QLatin1String(StandingQuery::qLGrp));
}

QList<KeyedText> ManufacturerChoices(Catalogue &dm)
{
    return Choices(dm, QStringLiteral("SELECT ID_MANU, MANU_NAME FROM tManu ORDER BY ")
                           + OrderTerm(dm.Engine(), QStringLiteral("MANU_NAME"), true, false));
}

QList<KeyedText> GroupChoices(Catalogue &dm, int language)
{
    // The language decides the column name, which is used both for the text and for the order.
    const QString column = LanguageColumn(QStringLiteral("GRP_NAME"), language);
    return Choices(dm, QStringLiteral("SELECT ID_GRP, %1 FROM tGrp ORDER BY ").arg(column)
                           + OrderTerm(dm.Engine(), column, true, false));
}

QList<KeyedText> BallastChoices(Catalogue &dm, int language)
{
    const QString column = LanguageColumn(QStringLiteral("VG_NAME"), language);
    return Choices(dm, QStringLiteral("SELECT ID_VG, %1 FROM tBallast ORDER BY ").arg(column)
                           + OrderTerm(dm.Engine(), column, true, false));
}

QList<KeyedText> ModelChoices(Catalogue &dm)
{
    return Choices(dm, QStringLiteral("SELECT ID_M3D, M3D_NAME FROM tModel3D ORDER BY ")
                           + OrderTerm(dm.Engine(), QStringLiteral("M3D_NAME"), true, false));
}

int GroupCodeTakenBy(Catalogue &dm, int code, int ownKey)
{
    // The lowest other key wins, and the row's own key is excluded so that a group keeps its own
    // code.
    const QVariant other = ScalarSql(dm.MainDB(),
                                     QStringLiteral("SELECT ID_GRP FROM tGrp WHERE GRP_NUM = ? AND ID_GRP <> ?"
                                                    " ORDER BY ID_GRP"),
                                     {code, ownKey});
    // No such row gives -1.
    return other.isNull() ? -1 : other.toInt();
}

}  // namespace brisel
