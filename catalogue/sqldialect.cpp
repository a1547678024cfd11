/*
 * Rewrites one Jet-dialect statement for SQLite. TranslateTypes replaces the whole words LONG and
 * MEMO in any letter case. JetToSqlite then splits an ALTER TABLE … ADD with several columns into
 * one statement per column, cutting the list with SplitColumns.
 */
#include "catalogue/sqldialect.h"

#include <QRegularExpression>

namespace brisel {

namespace {

QString TranslateTypes(QString text)
{
    // The word boundaries leave longer names such as LONGITUDE unchanged.
    static const QRegularExpression longType(QStringLiteral("\\bLONG\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression memoType(QStringLiteral("\\bMEMO\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(longType, QStringLiteral("INTEGER"));
    text.replace(memoType, QStringLiteral("TEXT"));
    return text;
}

// Splits a column list at the commas outside parentheses.
QStringList SplitColumns(const QString &list)
{
    QStringList columns;
    QString current;
    int depth = 0;
    for (const QChar c : list) {
        // The parenthesis depth keeps a comma inside a type such as DECIMAL(10,2) within its own
        // column.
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
    // The last column has no comma after it, so it is added once the loop ends. An empty list
    // yields one empty entry.
    columns << current.trimmed();
    return columns;
}

}  // namespace

QStringList JetToSqlite(const QString &statement)
{
    // DotMatchesEverything lets the column list run over several lines. The optional COLUMN
    // keyword stays out of the capture and is written back into every statement.
    static const QRegularExpression alterAdd(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?:COLUMN\\s+)?(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString text = TranslateTypes(statement);
    const QRegularExpressionMatch match = alterAdd.match(text);
    // A statement that is not an ALTER … ADD comes back alone, with only its types translated.
    if (!match.hasMatch())
        return {text};
    QStringList statements;
    for (const QString &column : SplitColumns(match.captured(2)))
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(match.captured(1), column);
    return statements;
}

}  // namespace brisel
