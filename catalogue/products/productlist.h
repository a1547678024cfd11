// The product list: every product not deleted, with its lamp, distribution, group, ballast,
// picture, sketch, manufacturer and format. The statement is fixed; the sort column comes from
// a fixed list of the list's columns, the filter text is a bound LIKE pattern on the text columns
// asked for (the sort column when none is), the figures condition one made by figurefilter.h.
#pragma once

#include "catalogue/figures/figurefilter.h"
#include "catalogue/engine/sqldialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace brisel {

struct ProductListOptions {
    QString sortField;        // a list column; unknown or empty sorts by PR_QVNO
    bool descending = false;
    QString filterText;       // rows one of whose filter columns contains this text; empty: all rows
    QStringList filterColumns = {};  // list columns, of which the texts are searched; none: the sort column
    FigureCondition figures = {};  // rows whose figures (tFigures) meet it; empty: all rows
    bool deleted = false;          // the deleted products instead of the others
};

struct SqlStatement {
    QString sql;
    QVariantList values;  // bound in order
};

// The columns of the list, in their order.
const QStringList &ProductListColumns();

// The list shows the last change (PR_LASTCHANGE, "yyyy-MM-dd HH:mm:ss") by its date alone: the
// characters it shows, and the window's filter compares.
constexpr int kShownLastChangeLength = 10;

// The list column of that name (compared without regard to case), or an empty text.
QString ProductListColumn(const QString &name);

// The statement of the list. BEST sorts and filters by the lamp name; every other sort column
// than PR_QVNO has PR_QVNO as second key. With lvkListIndex (a catalogue file that has the
// index, HasLvkListIndex) the distributions' columns are read from their index, so that a list
// of the whole catalogue reads none of the stored files.
SqlStatement ProductListSql(SqlEngine engine, const ProductListOptions &listOptions, bool lvkListIndex = false);
bool HasLvkListIndex(const QSqlDatabase &db);

// The same list in two steps, for views of large catalogues: the keys of the rows in list order
// (only the tables the sort column needs are read, so sorting is quick), then the rows of a
// screenful of keys (count bound keys; the rows come in no particular order).
SqlStatement ProductListKeysSql(SqlEngine engine, const ProductListOptions &listOptions);
// With figures, their tFigures columns follow the list's, in that order.
QString ProductListRowsSql(int count, const std::vector<const FigureName *> &figures = {});
// Runs the first step: the keys of the list in its order. A server sends them as one text, since
// a row per key costs it more than the reading.
QVector<int> ReadProductListKeys(const QSqlDatabase &db, const ProductListOptions &listOptions);

}  // namespace brisel
