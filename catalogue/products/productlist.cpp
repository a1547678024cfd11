#include "catalogue/products/productlist.h"

#include "catalogue/figures/figurenames.h"
#include "catalogue/engine/sqlitesortkey.h"
#include "catalogue/engine/sqliterows.h"
#include "catalogue/engine/sqlrun.h"

#include <QSet>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace brisel {

namespace {

// The tables joined to tProdukt, in join order. Every join is on a key, so a product gives one
// row whichever of them are joined.
enum Join : unsigned {
    Lampen = 1, Lvk = 2, Grp = 4, Ballast = 8, Image = 16, Sketch = 32, Manu = 64, Formats = 128, Figures = 256,
    LvkByListIndex = 512  // with Lvk: the distributions' columns from their covering index
};

constexpr std::pair<Join, const char *> kJoins[] = {
    {Lampen, " LEFT JOIN tLampen ON tLampen.ID_LAMP = tProdukt.ID_LAMP"},
    {Lvk, " LEFT JOIN tLVK ON tLVK.ID_LVK = tProdukt.ID_LVKORI"},
    {Grp, " LEFT JOIN tGrp ON tGrp.ID_GRP = tProdukt.ID_GRP"},
    {Ballast, " LEFT JOIN tBallast ON tBallast.ID_VG = tProdukt.ID_VG"},
    {Image, " LEFT JOIN tImage ON tImage.ID_IMG = tProdukt.ID_IMG"},
    {Sketch, " LEFT JOIN tSketch ON tSketch.ID_SKT = tProdukt.ID_SKT"},
    {Manu, " LEFT JOIN tManu ON tManu.ID_MANU = tProdukt.ID_MANU"},
    {Formats, " LEFT JOIN tFormats ON tFormats.ID_FMT = tLVK.ID_FMT"},
    {Figures, " JOIN tFigures ON tFigures.ID_PROD = tProdukt.ID_PROD"},
};

struct Column {
    QString name;
    QString expression;
    unsigned joins;  // the tables the expression reads
    bool isText;
};

const std::vector<Column> &Columns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> list;
        static const QSet<QString> productTexts = {QStringLiteral("PR_QVNO"), QStringLiteral("PR_NAME"),
                                                   QStringLiteral("PR_FNAME"), QStringLiteral("PR_BEA"),
                                                   QStringLiteral("PR_LASTCHANGE"), QStringLiteral("PR_INHART")};
        const auto product = [&list](const char *name) {
            list.push_back({QLatin1String(name), QStringLiteral("tProdukt.") + QLatin1String(name), 0,
                            productTexts.contains(QLatin1String(name))});
        };
        // Every column of the joined tables in the list is a text.
        const auto joined = [&list](const char *name, const char *table, unsigned joins) {
            list.push_back({QLatin1String(name), QLatin1String(table) + u'.' + QLatin1String(name), joins, true});
        };
        for (const char *name : {"ID_PROD", "PR_QVNO", "PR_NAME", "PR_FNAME", "PR_BEA", "PR_EXP", "ID_LVK",
                                 "ID_LVKORI", "PR_LASTCHANGE", "ID_MANU", "PR_DELE", "ID_TYPE", "ID_LAMP", "PR_LEN",
                                 "PR_WID", "PR_HGT", "PR_LLEN", "PR_LWID", "PR_LH0", "PR_LH90", "PR_LH180",
                                 "PR_LH270", "PR_PUBLIC", "PR_FACT", "PR_MH", "PR_SYSPOWER", "PR_INHART", "ID_TXT",
                                 "PR_LTYP"})
            product(name);
        joined("MANU_NAME", "tManu", Manu);
        product("PR_LAMPNO");
        joined("LAMP_NAME", "tLampen", Lampen);
        for (const char *name : {"GRP_NAME07", "GRP_NAME09", "GRP_NAME12", "GRP_NAME16"})
            joined(name, "tGrp", Grp);
        product("ID_GRP");
        joined("LVK_FILE", "tLVK", Lvk);
        for (const char *name : {"VG_NAME07", "VG_NAME09", "VG_NAME12", "VG_NAME16"})
            joined(name, "tBallast", Ballast);
        product("ID_VG");
        joined("IMG_NAME", "tImage", Image);
        product("ID_IMG");
        joined("SKT_NAME", "tSketch", Sketch);
        product("ID_SKT");
        // Lamp description: lamps x name  colour temperature  flux lm (an empty part adds nothing).
        list.push_back({QStringLiteral("BEST"),
                        QStringLiteral("coalesce(CAST(tProdukt.PR_LAMPNO AS TEXT),'')||' x '||"
                                       "coalesce(tLampen.LAMP_NAME,'')||'  '||coalesce(tLampen.LAMP_TC,'')||'  '||"
                                       "coalesce(CAST(tLampen.LAMP_FLUX AS TEXT),'')||' lm'"),
                        Lampen, true});
        joined("LVK_MEANUM", "tLVK", Lvk);
        joined("FMT_NAME", "tFormats", Lvk | Formats);
        return list;
    }();
    return columns;
}

const Column &ColumnNamed(const QString &name)
{
    for (const Column &column : Columns())
        if (column.name == name)
            return column;
    return Columns()[1];  // PR_QVNO
}

QString From(unsigned joins)
{
    QString from = QStringLiteral(" FROM tProdukt");
    for (const auto &[join, clause] : kJoins) {
        if (!(joins & join))
            continue;
        // SQLite looks a distribution up by its key, which touches the pages of its data; the
        // index holds the list's columns.
        from += join == Lvk && (joins & LvkByListIndex)
                    ? QStringLiteral(" LEFT JOIN tLVK INDEXED BY tlvk_list ON tLVK.ID_LVK = tProdukt.ID_LVKORI")
                    : QLatin1String(clause);
    }
    return from;
}

// Every column of the list, with the joins they need and further ones.
QString SelectAll(unsigned joins = 0)
{
    QStringList select;
    for (const Column &column : Columns()) {
        // Quoted: a server gives the name back as written, not folded to lower case.
        select << column.expression + QStringLiteral(" AS \"") + column.name + u'"';
        joins |= column.joins;
    }
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + From(joins);
}

// What a list reads: its sort column (BEST sorts by the lamp name), the WHERE clause of its
// filters and the joins the two need.
struct Selection {
    QString sortField;
    const Column *order;
    SqlStatement where;
    unsigned joins;
};

// The column a list column is sorted and filtered by: BEST by the lamp name.
const Column &SortColumn(const QString &name)
{
    return ColumnNamed(name == QLatin1String("BEST") ? QStringLiteral("LAMP_NAME") : name);
}

// The columns the filter text is looked for in: the text columns among those asked for, else the
// sort column.
std::vector<const Column *> FilterColumns(const ProductListOptions &listOptions, const Column &order)
{
    std::vector<const Column *> columns;
    for (const QString &name : listOptions.filterColumns) {
        const QString known = ProductListColumn(name);
        const Column *column = known.isEmpty() ? nullptr : &SortColumn(known);
        if (column && column->isText && std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    if (columns.empty())
        columns.push_back(&order);
    return columns;
}

// What the window's filter compares a column by: the text the list shows.
QString ShownText(const Column &column)
{
    if (column.name == QLatin1String("PR_LASTCHANGE"))
        return QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)").arg(column.expression).arg(kShownLastChangeLength);
    return column.expression;
}

Selection Select(SqlEngine engine, const ProductListOptions &listOptions)
{
    QString sortField = ProductListColumn(listOptions.sortField);
    if (sortField.isEmpty())
        sortField = QStringLiteral("PR_QVNO");
    const Column &order = SortColumn(sortField);
    SqlStatement where;
    where.sql = listOptions.deleted ? QStringLiteral(" WHERE tProdukt.PR_DELE = 1") : QStringLiteral(" WHERE tProdukt.PR_DELE <> 1");
    unsigned joins = order.joins;
    if (!listOptions.filterText.isEmpty()) {
        QStringList found;
        for (const Column *column : FilterColumns(listOptions, order)) {
            found << CaselessLike(engine, listOptions.filterColumns.isEmpty() ? column->expression : ShownText(*column));
            where.values << u'%' + EscapeLike(listOptions.filterText) + u'%';
            joins |= column->joins;
        }
        where.sql += QStringLiteral(" AND (") + found.join(QStringLiteral(" OR ")) + u')';
    }
    if (!listOptions.figures.sql.isEmpty()) {
        joins |= Figures;
        where.sql += QStringLiteral(" AND ") + listOptions.figures.sql;
        where.values << listOptions.figures.values;
    }
    return {sortField, &order, where, joins};
}

// " WHERE ... ORDER BY ..." of a list.
SqlStatement Ordered(SqlEngine engine, const Selection &selection, bool descending)
{
    SqlStatement statement = selection.where;
    // The key is never empty and never twice: its plain order is the one its index holds.
    if (selection.sortField == QLatin1String("ID_PROD")) {
        statement.sql += QStringLiteral(" ORDER BY tProdukt.ID_PROD") + (descending ? QStringLiteral(" DESC") : QString());
        return statement;
    }
    // Texts sort without regard to case, as the catalogue always has; numbers are not affected.
    statement.sql += QStringLiteral(" ORDER BY ")
                     + OrderTerm(engine, selection.order->expression, selection.order->isText, descending);
    if (selection.sortField != QLatin1String("PR_QVNO"))
        statement.sql += QStringLiteral(", ") + OrderTerm(engine, QStringLiteral("tProdukt.PR_QVNO"), true, false);
    return statement;
}

// The keys of a catalogue file's list in the order of Ordered for a sort column other than the
// key and the article number, sorted here: SQLite's sort of a whole catalogue costs several times
// the reading.
QVector<int> SortedFileKeys(const QSqlDatabase &db, const Selection &selection, bool descending)
{
    struct Row {
        int key;
        SqliteSortKey order;
        SqliteSortKey article;
    };
    std::vector<Row> rows;
    SqliteRows query(db, QStringLiteral("SELECT tProdukt.ID_PROD, ") + selection.order->expression
                             + QStringLiteral(", tProdukt.PR_QVNO") + From(selection.joins) + selection.where.sql,
                     selection.where.values);
    while (query.Next())
        rows.push_back({int(query.Integer(0)), SqliteSortKey::Read(query, 1), SqliteSortKey::Read(query, 2)});
    // Sorted as heads side by side in memory; the whole keys are read only where heads are equal
    // but not exact, and then only for keys of different identities (long texts that many rows
    // share, such as dates, would otherwise be compared whole again and again).
    struct Side {
        SqliteSortKey::Head head;
        int identity;  // of a key whose head is not exact
    };
    struct Entry {
        Side order;
        Side article;
        const Row *row;
    };
    std::unordered_map<std::string, int> identities;
    const auto side = [&identities](const SqliteSortKey &key) {
        const SqliteSortKey::Head head = key.head();
        const int identity =
            head.exact() ? -1 : identities.try_emplace(key.identity(), int(identities.size())).first->second;
        return Side{head, identity};
    };
    std::vector<Entry> order;
    order.reserve(rows.size());
    for (const Row &row : rows)
        order.push_back({side(row.order), side(row.article), &row});
    const auto compare = [](const Side &a, const Side &b, const SqliteSortKey &wholeA, const SqliteSortKey &wholeB) {
        const int c = CompareHeads(a.head, b.head);
        return c != 2 ? c : a.identity == b.identity ? 0 : Compare(wholeA, wholeB);
    };
    // Rows equal in both keys keep the order of their keys.
    std::sort(order.begin(), order.end(), [&](const Entry &a, const Entry &b) {
        if (const int c = compare(a.order, b.order, a.row->order, b.row->order))
            return descending ? c > 0 : c < 0;
        if (const int c = compare(a.article, b.article, a.row->article, b.row->article))
            return c < 0;
        return a.row->key < b.row->key;
    });
    QVector<int> keys;
    keys.reserve(qsizetype(order.size()));
    for (const Entry &entry : order)
        keys.push_back(entry.row->key);
    return keys;
}

}  // namespace

const QStringList &ProductListColumns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Column &column : Columns())
            list << column.name;
        return list;
    }();
    return names;
}

QString ProductListColumn(const QString &name)
{
    for (const QString &column : ProductListColumns())
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

SqlStatement ProductListSql(SqlEngine engine, const ProductListOptions &listOptions, bool lvkListIndex)
{
    const Selection selection = Select(engine, listOptions);
    SqlStatement statement = Ordered(engine, selection, listOptions.descending);
    statement.sql.prepend(SelectAll((selection.joins & Figures) | (lvkListIndex ? unsigned(LvkByListIndex) : 0u)));
    return statement;
}

bool HasLvkListIndex(const QSqlDatabase &db)
{
    return EngineOf(db) == SqlEngine::Sqlite
           && ScalarSql(db, QStringLiteral("SELECT count(*) > 0 FROM sqlite_master WHERE type = 'index' AND name = 'tlvk_list'")).toBool();
}

SqlStatement ProductListKeysSql(SqlEngine engine, const ProductListOptions &listOptions)
{
    const Selection selection = Select(engine, listOptions);
    SqlStatement statement = Ordered(engine, selection, listOptions.descending);
    statement.sql.prepend(QStringLiteral("SELECT tProdukt.ID_PROD") + From(selection.joins));
    return statement;
}

QVector<int> ReadProductListKeys(const QSqlDatabase &db, const ProductListOptions &listOptions)
{
    const SqlEngine engine = EngineOf(db);
    SqlStatement statement = ProductListKeysSql(engine, listOptions);
    QVector<int> keys;
    if (engine == SqlEngine::Sqlite) {
        // The key and the article number are read in the order of their indexes, without a sort.
        const Selection selection = Select(engine, listOptions);
        if (selection.sortField != QLatin1String("ID_PROD") && selection.sortField != QLatin1String("PR_QVNO"))
            return SortedFileKeys(db, selection, listOptions.descending);
        SqliteRows rows(db, statement.sql, statement.values);
        while (rows.Next())
            keys.push_back(int(rows.Integer(0)));
        return keys;
    }
    statement.sql = QStringLiteral("SELECT array_to_string(ARRAY(") + statement.sql + QStringLiteral("), ',')");
    const QString text = ScalarSql(db, statement.sql, statement.values).toString();
    for (const QStringView key : QStringView(text).split(u',', Qt::SkipEmptyParts))
        keys.push_back(key.toInt());
    return keys;
}

QString ProductListRowsSql(int count, const std::vector<const FigureName *> &figures)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    if (marks.isEmpty())
        marks << QStringLiteral("NULL");  // a server refuses an empty list
    if (figures.empty())
        return SelectAll() + QStringLiteral(" WHERE tProdukt.ID_PROD IN (") + marks.join(u',') + u')';
    // The figures' columns after the list's; a product without figures has none to show.
    QString select = SelectAll() + QStringLiteral(" LEFT JOIN tFigures ON tFigures.ID_PROD = tProdukt.ID_PROD");
    QString columns;
    for (const FigureName *figure : figures)
        columns += QStringLiteral(", tFigures.") + QLatin1String(figure->column);
    select.insert(select.indexOf(QStringLiteral(" FROM tProdukt")), columns);
    return select + QStringLiteral(" WHERE tProdukt.ID_PROD IN (") + marks.join(u',') + u')';
}

}  // namespace brisel
