/*
 * Turns the catalogue's Jet and portable SQL into the text each engine runs, and answers
 * engine-specific questions about a connection. EngineOf decides the engine from the Qt driver
 * name, and every other function branches on that engine. The statement builders return text, or
 * lists of statements that callers run in order. TableColumns, HasTable and RefreshAfterBulkLoad
 * run their queries through RunSql and ScalarSql, so their failures become catalogue errors. DDL
 * goes through TranslateTypes, which rewrites type words by regular expression, and then
 * JetToEngine splits an ALTER TABLE that adds several columns.
 */
#include "catalogue/engine/sqldialect.h"

#include "catalogue/engine/sqlrun.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <vector>

namespace brisel {

namespace {

// Held by the writer of a catalogue database for the length of its transaction.
constexpr const char *kWriterLockKey = "1651667820";  // "brsl"

// A case-insensitive regular expression and its replacement text; the replacement may refer to a
// capture as \1.
struct TypeRule {
    const char *pattern;
    const char *replacement;
};

// Type words of CREATE and ALTER statements, per engine.
const std::vector<TypeRule> &TypeRules(SqlEngine engine)
{
    // SQLite rewrites only the Jet words LONG and MEMO; every other type word passes unchanged.
    static const std::vector<TypeRule> sqlite = {
        {"\\bLONG\\b", "INTEGER"},
        {"\\bMEMO\\b", "TEXT"},
    };
    // The rules apply in order to the whole text. INTEGER is widened too, so LONG and INTEGER both
    // become BIGINT, and VARCHAR(40) becomes TEXT. The COLLATE rule keeps the column through
    // capture 1, so "NAME COLLATE NOCASE" becomes "lower(NAME)".
    static const std::vector<TypeRule> postgres = {
        {"\\b(?:LONG|INTEGER)\\b", "BIGINT"},
        {"\\bMEMO\\b", "TEXT"},
        {"\\bREAL\\b", "DOUBLE PRECISION"},
        {"\\b(?:VAR)?CHAR\\s*\\(\\s*\\d+\\s*\\)", "TEXT"},
        {"\\bBLOB\\b", "BYTEA"},
        {"\\b(\\w+)\\s+COLLATE\\s+NOCASE\\b", "lower(\\1)"},
    };
    return engine == SqlEngine::Sqlite ? sqlite : postgres;
}

// Only a CREATE or ALTER statement is rewritten, so a SELECT or INSERT that holds a word such as
// MEMO in a literal or a name is left alone. Each rule's expression is built anew on every call.
QString TranslateTypes(SqlEngine engine, QString text)
{
    static const QRegularExpression definition(QStringLiteral("^\\s*(CREATE|ALTER)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (!definition.match(text).hasMatch())
        return text;
    for (const TypeRule &rule : TypeRules(engine))
        text.replace(QRegularExpression(QLatin1String(rule.pattern), QRegularExpression::CaseInsensitiveOption),
                     QLatin1String(rule.replacement));
    return text;
}

// Splits a column list at the commas outside parentheses.
QStringList SplitColumns(const QString &list)
{
    QStringList columns;
    QString current;
    // Depth counts open parentheses, so the comma in DECIMAL(10,2) stays inside its column; "A
    // TEXT, B CHAR(10), C LONG" gives three items.
    int depth = 0;
    for (const QChar c : list) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            columns << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece is always appended, so an empty list gives one empty item.
    columns << current.trimmed();
    return columns;
}

}  // namespace

// Any driver other than QPSQL counts as SQLite.
SqlEngine EngineOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? SqlEngine::Postgres : SqlEngine::Sqlite;
}

QString DriverName(SqlEngine engine)
{
    return engine == SqlEngine::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

// Types are translated first, then an ALTER TABLE ... ADD is split; any other statement comes back
// as a one-item list. On PostgreSQL, "ALTER TABLE tX ADD A LONG, B MEMO" becomes "ALTER TABLE tX
// ADD COLUMN A BIGINT" and "ALTER TABLE tX ADD COLUMN B TEXT". DotMatchesEverything lets the
// column list span lines.
QStringList JetToEngine(SqlEngine engine, const QString &statement)
{
    static const QRegularExpression alterAdd(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?:COLUMN\\s+)?(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString text = TranslateTypes(engine, statement);
    const QRegularExpressionMatch match = alterAdd.match(text);
    if (!match.hasMatch())
        return {text};
    QStringList statements;
    for (const QString &column : SplitColumns(match.captured(2)))
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(match.captured(1), column);
    return statements;
}

QString ProbeSql(SqlEngine engine, const QString &select)
{
    // SQLite reads rows only when asked; a server would send the whole table.
    if (engine == SqlEngine::Sqlite)
        return select;
    // The LIMIT 0 wrapper still resolves every column name and type the select uses, but it
    // returns no row.
    return QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") AS probe LIMIT 0");
}

// Both sides are lowered on PostgreSQL, so the caller binds the value without folding it.
QString CaselessEquals(SqlEngine engine, const QString &column)
{
    if (engine == SqlEngine::Sqlite)
        return column + QStringLiteral(" = ? COLLATE NOCASE");
    return QStringLiteral("lower(") + column + QStringLiteral(") = lower(?)");
}

// The cast lets a numeric column be matched as text on PostgreSQL, where ILIKE needs text.
// SQLite's LIKE ignores the case of ASCII letters by default. The backslash escape pairs with
// EscapeLike.
QString CaselessLike(SqlEngine engine, const QString &expression)
{
    if (engine == SqlEngine::Sqlite)
        return expression + QStringLiteral(" LIKE ? ESCAPE '\\'");
    return QStringLiteral("CAST(") + expression + QStringLiteral(" AS TEXT) ILIKE ? ESCAPE '\\'");
}

// PostgreSQL puts NULLs last in an ascending sort by default, so the NULLS clause is spelled out
// to match SQLite, where NULL is smallest. SQLite applies a collation only when it compares texts,
// so COLLATE NOCASE is added whatever isText says.
QString OrderTerm(SqlEngine engine, const QString &expression, bool isText, bool descending)
{
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    if (engine == SqlEngine::Sqlite)
        return expression + QStringLiteral(" COLLATE NOCASE") + direction;
    const QString key = isText ? QStringLiteral("lower(") + expression + u')' : expression;
    return key + direction + (descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

// BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. On PostgreSQL,
// the transaction-level advisory lock on the fixed key orders the writers that open with these
// statements, and COMMIT or ROLLBACK releases it. The lock must follow BEGIN so that it belongs to
// the transaction.
QStringList BeginWriteSql(SqlEngine engine)
{
    if (engine == SqlEngine::Sqlite)
        return {QStringLiteral("BEGIN IMMEDIATE")};
    return {QStringLiteral("BEGIN"),
            QStringLiteral("SELECT pg_advisory_xact_lock(") + QLatin1String(kWriterLockKey) + u')'};
}

// REPEATABLE READ gives every statement of the PostgreSQL transaction one snapshot.
QStringList BeginReadSql(SqlEngine engine)
{
    if (engine == SqlEngine::Sqlite)
        return {QStringLiteral("BEGIN")};
    return {QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")};
}

// The table name is bound. On PostgreSQL, to_regclass gives NULL for an unknown table, so the
// query has no row and the set comes back empty. attnum > 0 skips system columns, and dropped
// columns are left out.
QSet<QString> TableColumns(const QSqlDatabase &db, const QString &table)
{
    const QString sql = EngineOf(db) == SqlEngine::Sqlite
                            ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
                            : QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(lower(?))"
                                             " AND attnum > 0 AND NOT attisdropped");
    QSet<QString> columns;
    QSqlQuery query = RunSql(db, sql, {table});
    while (query.next())
        columns.insert(query.value(0).toString().toUpper());
    return columns;
}

// SQLite matches the name without regard to case; PostgreSQL looks up the lowered name, the form
// in which it stores unquoted names. count(*) always yields one row.
bool HasTable(const QSqlDatabase &db, const QString &table)
{
    const QString sql = EngineOf(db) == SqlEngine::Sqlite
                            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                             " AND name = ? COLLATE NOCASE")
                            : QStringLiteral("SELECT count(*) FROM pg_class WHERE oid = to_regclass(lower(?))");
    return ScalarSql(db, sql, {table}).toInt() > 0;
}

// PostgreSQL refuses VACUUM inside a transaction block. Only the product table is refreshed.
void RefreshAfterBulkLoad(const QSqlDatabase &db)
{
    if (EngineOf(db) == SqlEngine::Postgres)
        RunSql(db, QStringLiteral("VACUUM (ANALYZE) tProdukt"));
}

// "55P03" would fail toInt, so it is tested first. An SQLite extended code keeps its primary code
// in the low byte: 261 & 0xFF gives 5. Any text that is not a number gives false.
bool IsBusyErrorCode(const QString &nativeErrorCode)
{
    if (nativeErrorCode == QLatin1String("55P03"))  // PostgreSQL: lock_not_available
        return true;
    bool ok = false;
    const int code = nativeErrorCode.toInt(&ok);
    return ok && (code & 0xFF) == 5;  // SQLITE_BUSY and its extended codes
}

}  // namespace brisel
