// The one place that knows the engines a catalogue lives on: an SQLite file or a PostgreSQL
// database. The catalogue's statements are written in the Jet dialect of the original catalogue
// file (upgrade steps) or in the portable subset both engines share; what differs is made here.
//
// Jet DDL: the types LONG and MEMO become the engine's integer and text types, and an ALTER
// TABLE that adds several columns becomes one statement per column. On PostgreSQL integers are
// 64-bit and REAL is double precision (as SQLite stores them), text widths are not enforced (as
// on SQLite), BLOB is bytea, and "column COLLATE NOCASE" in an index becomes lower(column).
//
// Texts compare and sort without regard to case on both engines (SQLite: COLLATE NOCASE and
// LIKE; PostgreSQL: lower() and ILIKE), and empty values sort first in an ascending list.
#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brisel {

enum class SqlEngine { Sqlite, Postgres };

SqlEngine EngineOf(const QSqlDatabase &db);
// Qt's driver name of the engine.
QString DriverName(SqlEngine engine);

// A Jet statement (or a statement of the schema script) as the engine's statements.
QStringList JetToEngine(SqlEngine engine, const QString &statement);

// The statement, run only to prove the schema serves it: on a server no rows are sent.
QString ProbeSql(SqlEngine engine, const QString &select);

// "column = ?" comparing texts without regard to case.
QString CaselessEquals(SqlEngine engine, const QString &column);
// "expression LIKE ?" without regard to case, for a LIKE pattern made by EscapeLike(); the
// expression may be a number.
QString CaselessLike(SqlEngine engine, const QString &expression);
// One ORDER BY term: texts without regard to case, empty values first when ascending.
QString OrderTerm(SqlEngine engine, const QString &expression, bool isText, bool descending);

// Statements that open a writing transaction that excludes every other writer of the
// catalogue at once (readers go on), so keys allocated inside it are never handed out twice.
QStringList BeginWriteSql(SqlEngine engine);

// Statements that open a transaction reading one consistent state of the catalogue.
QStringList BeginReadSql(SqlEngine engine);

// The columns of a table, in upper case (all column names of the catalogue are upper case).
QSet<QString> TableColumns(const QSqlDatabase &db, const QString &table);
// True when the table exists.
bool HasTable(const QSqlDatabase &db, const QString &table);

// After many products were written at once, outside a transaction: a server plans its reads,
// and reads the product list from an index alone, by statistics and a visibility map that a bulk
// load leaves out of date until its autovacuum comes by. Nothing to do for a file.
void RefreshAfterBulkLoad(const QSqlDatabase &db);

// The error means the catalogue stayed locked by another writer beyond the busy timeout.
bool IsBusyErrorCode(const QString &nativeErrorCode);

}  // namespace brisel
