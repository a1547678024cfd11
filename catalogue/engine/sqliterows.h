// Rows of a SELECT on a catalogue file read through SQLite itself, for lists of every product,
// where a driver value per field costs more than the reading. The statement runs on the
// connection's own handle, so it sees the same transaction as every other statement.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <string_view>

struct sqlite3_stmt;

namespace brisel {

class SqliteRows {
public:
    // The kinds of value SQLite stores.
    enum class Kind { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

    // Prepares the statement with its values bound in order (integers, numbers, bytes, null, and
    // any other value as its text); throws CatalogueError naming the catalogue as RunSql does.
    SqliteRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // The next row; false after the last one.
    bool Next();

    Kind KindOf(int column) const;
    long long Integer(int column) const;
    double Real(int column) const;
    // The text as stored (UTF-8), or the bytes of a blob; valid until the next row.
    std::string_view Bytes(int column) const;
    // The value as the Qt driver gives it.
    QVariant Value(int column) const;
    // An empty value as the Qt driver gives it.
    static QVariant EmptyValue() { return QVariant(QMetaType::fromType<QString>()); }

private:
    void Bind(const QVariantList &values);
    [[noreturn]] void Fail() const;

    const QSqlDatabase &mDb;
    sqlite3_stmt *mStatement = nullptr;
};

}  // namespace brisel
