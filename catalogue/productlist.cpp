/*
 * Builds the SQL for the product list. One fixed, ordered table pairs each output column name with
 * the expression that yields it, taken from tProdukt or from a left-joined table.
 * ProductListColumns gives the names in that order, and ProductListColumn maps a name in any case
 * to its stored spelling. ProductListSql selects every column, leaves out rows with PR_DELE 1, and
 * filters and sorts on a single column. The filter text is bound as a value, not written into the
 * SQL text.
 */
#include "catalogue/productlist.h"

#include "catalogue/sqlrun.h"

#include <utility>
#include <vector>

namespace brisel {

namespace {

// Column name and the expression it stands for.
const std::vector<std::pair<QString, QString>> &Columns()
{
    // Built once, on the first call; C++ makes this static initialisation thread-safe. The order
    // of the list is the order of the SELECT and of ProductListColumns.
    static const std::vector<std::pair<QString, QString>> columns = [] {
        std::vector<std::pair<QString, QString>> list;
        const auto product = [&list](const char *name) {
            // For example, "PR_NAME" gives the pair ("PR_NAME", "tProdukt.PR_NAME").
            list.emplace_back(QLatin1String(name), QStringLiteral("tProdukt.") + QLatin1String(name));
        };
        const auto joined = [&list](const char *name, const char *table) {
            // joined("MANU_NAME", "tManu") gives ("MANU_NAME", "tManu.MANU_NAME"), so the column
            // must carry the same name in the joined table.
            list.emplace_back(QLatin1String(name), QLatin1String(table) + u'.' + QLatin1String(name));
        };
        for (const char *name : {"ID_PROD", "PR_QVNO", "PR_NAME", "PR_FNAME", "PR_BEA", "PR_EXP", "ID_LVK",
                                 "ID_LVKORI", "PR_LASTCHANGE", "ID_MANU", "PR_DELE", "ID_TYPE", "ID_LAMP", "PR_LEN",
                                 "PR_WID", "PR_HGT", "PR_LLEN", "PR_LWID", "PR_LH0", "PR_LH90", "PR_LH180",
                                 "PR_LH270", "PR_PUBLIC", "PR_FACT", "PR_MH", "PR_SYSPOWER", "PR_INHART", "ID_TXT",
                                 "PR_LTYP"})
            product(name);
        joined("MANU_NAME", "tManu");
        product("PR_LAMPNO");
        joined("LAMP_NAME", "tLampen");
        for (const char *name : {"GRP_NAME07", "GRP_NAME09", "GRP_NAME12", "GRP_NAME16"})
            joined(name, "tGrp");
        product("ID_GRP");
        joined("LVK_FILE", "tLVK");
        for (const char *name : {"VG_NAME07", "VG_NAME09", "VG_NAME12", "VG_NAME16"})
            joined(name, "tBallast");
        product("ID_VG");
        joined("IMG_NAME", "tImage");
        product("ID_IMG");
        joined("SKT_NAME", "tSketch");
        product("ID_SKT");
        // Lamp description: lamps x name  colour temperature  flux lm (an empty part adds nothing).
        list.emplace_back(QStringLiteral("BEST"),
                          QStringLiteral("ifnull(tProdukt.PR_LAMPNO,'')||' x '||ifnull(tLampen.LAMP_NAME,'')||'  '||"
                                         "ifnull(tLampen.LAMP_TC,'')||'  '||ifnull(tLampen.LAMP_FLUX,'')||' lm'"));
        joined("LVK_MEANUM", "tLVK");
        joined("FMT_NAME", "tFormats");
        return list;
    }();
    return columns;
}

// Matches exactly, with case. An unknown name gives an empty string, so callers pass a name
// already resolved by ProductListColumn.
QString Expression(const QString &column)
{
    for (const auto &[name, expression] : Columns())
        if (name == column)
            return expression;
    return {};
}

}  // namespace

const QStringList &ProductListColumns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &column : Columns())
            list << column.first;
        return list;
    }();
    return names;
}

QString ProductListColumn(const QString &name)
{
    // The first case-insensitive match wins: "pr_name" returns "PR_NAME". An unknown or empty name
    // returns an empty string.
    for (const QString &column : ProductListColumns())
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

SqlStatement ProductListSql(const ProductListSpec &spec)
{
    QStringList select;
    for (const auto &[name, expression] : Columns())
        select << expression + QStringLiteral(" AS ") + name;
    SqlStatement statement;
    // Every join is LEFT, so a product without a lamp, group or picture is still listed, with
    // nulls in those columns. tFormats is reached through tLVK, so it joins after tLVK.
    statement.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM (((((((tProdukt LEFT JOIN tLampen ON tProdukt.ID_LAMP = tLampen.ID_LAMP)"
                                     " LEFT JOIN tLVK ON tLVK.ID_LVK = tProdukt.ID_LVKORI)"
                                     " LEFT JOIN tGrp ON tGrp.ID_GRP = tProdukt.ID_GRP)"
                                     " LEFT JOIN tBallast ON tBallast.ID_VG = tProdukt.ID_VG)"
                                     " LEFT JOIN tImage ON tImage.ID_IMG = tProdukt.ID_IMG)"
                                     " LEFT JOIN tSketch ON tSketch.ID_SKT = tProdukt.ID_SKT)"
                                     " LEFT JOIN tManu ON tManu.ID_MANU = tProdukt.ID_MANU)"
                                     " LEFT JOIN tFormats ON tFormats.ID_FMT = tLVK.ID_FMT"
                                     " WHERE tProdukt.PR_DELE <> 1");

    // An empty or unknown sort field falls back to PR_QVNO.
    QString sortField = ProductListColumn(spec.sortField);
    if (sortField.isEmpty())
        sortField = QStringLiteral("PR_QVNO");
    // BEST is a computed text that starts with the lamp count, so filtering and sorting on it use
    // the lamp name's expression instead.
    const QString order = Expression(sortField == QLatin1String("BEST") ? QStringLiteral("LAMP_NAME") : sortField);
    if (!spec.filterText.isEmpty()) {
        // The filter applies to the sort column. The C++ literal yields ESCAPE '\' in SQL, the
        // escape character that EscapeLike prepares the text for.
        statement.sql += QStringLiteral(" AND ") + order + QStringLiteral(" LIKE ? ESCAPE '\\'");
        // The text is wrapped in % so it matches anywhere in the value: "abc" becomes "%abc%".
        statement.values << u'%' + EscapeLike(spec.filterText) + u'%';
    }
    statement.sql += QStringLiteral(" ORDER BY ") + order;
    if (spec.descending)
        statement.sql += QStringLiteral(" DESC");
    // PR_QVNO, always ascending, breaks ties so rows equal in the sort column keep a fixed order.
    // It is left out when PR_QVNO is already the sort column.
    if (sortField != QLatin1String("PR_QVNO"))
        statement.sql += QStringLiteral(", tProdukt.PR_QVNO");
    return statement;
}

}  // namespace brisel
