/*
 * Runs catalogue SQL on a QSqlDatabase and turns failures into CatalogueError messages that name
 * the catalogue file. RunSql prepares, binds positionally and executes, throwing on either
 * failure; ScalarSql and RunSqlScript build on it. TrySql reports failure as false and throws only
 * when the database is busy. SplitSqlScript cuts a script into statements at unquoted semicolons,
 * dropping "--" comments.
 */
#include "catalogue/sqlrun.h"

#include "catalogue/catalogueerror.h"

#include <QSqlError>
#include <QUrl>

namespace brisel {

namespace {

// The catalogue is opened through a "file:" URI; its messages name the plain path.
QString CatalogueFileName(const QSqlDatabase &db)
{
    const QString name = db.databaseName();
    if (name.startsWith(QLatin1String("file:")))
        return QUrl(name).toLocalFile();
    return name;
}

}  // namespace

QString EscapeLike(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        // With backslash as the escape character, "50%_a" becomes "50\%\_a". The escaping only
        // works where the LIKE names '\' as its ESCAPE character.
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

bool IsBusyError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The low byte holds the primary result code, so extended busy codes such as 517 (0x205) also
    // count. A non-numeric native code gives false.
    return ok && (code & 0xFF) == 5;  // SQLITE_BUSY and its extended codes
}

QString DatabaseErrorText(const QSqlDatabase &db, const QSqlError &error)
{
    if (IsBusyError(error))
        return QStringLiteral("database is busy : ") + CatalogueFileName(db);
    return CatalogueFileName(db) + QStringLiteral(": ") + error.text();
}

QSqlQuery RunSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    // Rows are read once, in order, so Qt need not keep earlier rows.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw CatalogueError(DatabaseErrorText(db, query.lastError()));
    // Values bind in order to the statement's ? placeholders.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw CatalogueError(DatabaseErrorText(db, query.lastError()));
    return query;
}

QVariant ScalarSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query = RunSql(db, sql, values);
    // A query that returns no row gives a null QVariant.
    return query.next() ? query.value(0) : QVariant();
}

bool TrySql(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool ok = query.prepare(sql) && query.exec();
    // Other failures come back as false for the caller to handle. A busy database is thrown so
    // that it is not mistaken for an ordinary failed statement.
    if (!ok && IsBusyError(query.lastError()))
        throw CatalogueError(DatabaseErrorText(db, query.lastError()));
    return ok;
}

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A "--" outside quotes skips to the end of the line. The added newline stands in for the
        // skipped one, keeping the lines apart.
        if (!inQuote && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // A doubled quote inside a literal toggles twice, so the quote state stays right;
        // double-quoted names are not tracked.
        if (c == u'\'')
            inQuote = !inQuote;
        if (c == u';' && !inQuote) {
            // Empty statements, such as the gap in ";;", are dropped.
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

void RunSqlScript(const QSqlDatabase &db, const QString &script)
{
    for (const QString &statement : SplitSqlScript(script))
        RunSql(db, statement);
}

}  // namespace brisel
