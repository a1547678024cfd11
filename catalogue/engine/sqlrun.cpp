/*
 * Runs SQL on a catalogue connection and turns its failures into CatalogueError or CatalogueBusy,
 * with the catalogue's name in front. RunSql is the base: it refuses a closed connection, then
 * either executes the text directly or prepares it and binds the values. ScalarSql and
 * RunSqlScript build on RunSql, and TrySql uses the same forward-only QSqlQuery. Message text
 * comes from DatabaseErrorText, which reads the name recorded under the driver's
 * kCatalogueNameProperty; busy detection goes through IsBusyErrorCode.
 */
#include "catalogue/engine/sqlrun.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/sqldialect.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace brisel {

namespace {

// The name a catalogue's messages give: its file, or its server location without a password, as
// the connection recorded it (CatalogueConnection); else the database name.
QString CatalogueFileName(const QSqlDatabase &db)
{
    // A connection without a driver, or whose driver has no recorded name, falls back to
    // databaseName().
    const QVariant recorded = db.driver() ? db.driver()->property(kCatalogueNameProperty) : QVariant();
    return recorded.isValid() ? recorded.toString() : db.databaseName();
}

}  // namespace

// A backslash goes before each %, _ and \, so "50%_a" becomes "50\%\_a", which an ESCAPE '\'
// clause reads literally. The caller adds any wildcards around the result.
QString EscapeLike(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

bool IsBusyError(const QSqlError &error)
{
    return IsBusyErrorCode(error.nativeErrorCode());
}

// A busy error drops the driver's text for a fixed message naming the catalogue; every other error
// is prefixed with the name.
QString DatabaseErrorText(const QSqlDatabase &db, const QSqlError &error)
{
    if (IsBusyError(error))
        return QStringLiteral("database is busy : ") + CatalogueFileName(db);
    return CatalogueFileName(db) + QStringLiteral(": ") + error.text();
}

void ThrowDatabaseError(const QSqlDatabase &db, const QSqlError &error)
{
    if (IsBusyError(error))
        throw CatalogueBusy(DatabaseErrorText(db, error));
    throw CatalogueError(DatabaseErrorText(db, error));
}

void ThrowClosedConnection(const QSqlDatabase &db)
{
    throw CatalogueError(CatalogueFileName(db) + QStringLiteral(": the connection to the catalogue is closed"));
}

QSqlQuery RunSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // The connection is checked first, so a statement on a closed connection reports the closed
    // connection rather than a driver error.
    if (!db.isOpen())
        ThrowClosedConnection(db);
    QSqlQuery query(db);
    // Forward-only lets the driver drop rows already read instead of caching them.
    query.setForwardOnly(true);
    // A statement without values runs unprepared: a server prepares only queries and changes of
    // rows, not transaction control or DDL.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            ThrowDatabaseError(db, query.lastError());
        return query;
    }
    // Values bind by position, in the order of the ? marks.
    if (!query.prepare(sql))
        ThrowDatabaseError(db, query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        ThrowDatabaseError(db, query.lastError());
    return query;
}

QVariant ScalarSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = RunSql(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

// Names are upper-cased, so a row from a server is read under the same keys as a row from a file.
QVariantMap RowValues(const QSqlQuery &query)
{
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i).toUpper(), query.value(i));
    return row;
}

// Unlike RunSql, a failure returns false, except when the catalogue is busy, which still throws. A
// probe therefore never takes a locked catalogue for a missing feature.
bool TrySql(const QSqlDatabase &db, const QString &sql)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool ok = query.exec(sql);
    if (!ok && IsBusyError(query.lastError()))
        ThrowDatabaseError(db, query.lastError());
    return ok;
}

void UndoSql(const QSqlDatabase &db, const QString &sql)
{
    if (db.isOpen())
        QSqlQuery(db).exec(sql);
}

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    // A doubled quote, as in 'it''s', toggles the state twice, so the text stays one literal.
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A "--" outside quotes skips to the end of its line but keeps the newline, so the words
        // on either side stay apart.
        if (!inQuote && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote;
        // A ';' outside quotes ends a statement; blank statements are dropped.
        if (c == u';' && !inQuote) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

// The statements run one by one with no transaction of their own. The first failure throws, and
// the statements before it stay run unless the caller's own transaction is rolled back.
void RunSqlScript(const QSqlDatabase &db, const QString &script)
{
    for (const QString &statement : SplitSqlScript(script))
        RunSql(db, statement);
}

}  // namespace brisel
