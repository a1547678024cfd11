// The one funnel through which the catalogue runs SQL: every value is bound, never spliced into
// the text, and every failure becomes a CatalogueError naming the catalogue file, a closed
// connection too (never a statement on it). A failure
// because another program holds the write lock past the busy timeout reads "database is busy".
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace brisel {

// Runs one statement with its values bound in order; returns the active query (rows of a SELECT).
QSqlQuery RunSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// First column of the first row, or a null QVariant when there is no row.
QVariant ScalarSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The values of the query's current row by column name in upper case, the catalogue's names
// (a server gives them in lower case).
QVariantMap RowValues(const QSqlQuery &query);

// Tries to prepare and run a statement; true when it ran without error. Used by the probes.
bool TrySql(const QSqlDatabase &db, const QString &sql);

// Runs a statement that undoes (ROLLBACK ...) where no error can be reported any more; nothing
// on a connection that is closed (a server that went away).
void UndoSql(const QSqlDatabase &db, const QString &sql);

// Runs a script of statements separated by ';' (quotes and "--" comments respected).
void RunSqlScript(const QSqlDatabase &db, const QString &script);
QStringList SplitSqlScript(const QString &script);

// The text as a LIKE pattern that matches it literally; use with ESCAPE '\'.
QString EscapeLike(const QString &text);

// True when the error means the database stayed locked by another connection.
bool IsBusyError(const QSqlError &error);

// The property of a connection's driver that holds the catalogue name its messages give.
inline constexpr const char *kCatalogueNameProperty = "briselCatalogueName";

// The message of a CatalogueError for a failed statement on this database.
QString DatabaseErrorText(const QSqlDatabase &db, const QSqlError &error);
// Throws the error of a failed statement: CatalogueBusy when it means the catalogue stayed locked,
// else CatalogueError.
[[noreturn]] void ThrowDatabaseError(const QSqlDatabase &db, const QSqlError &error);
// Throws the CatalogueError of a statement on a connection that is closed.
[[noreturn]] void ThrowClosedConnection(const QSqlDatabase &db);

}  // namespace brisel
