/*
 * Runs one prepared statement on the raw sqlite3 handle that Qt's SQLite driver holds, so rows are
 * stepped and columns read without QSqlQuery. The constructor prepares and binds, Next steps, the
 * column readers read the current row, and the destructor finalizes. Every SQLite failure goes to
 * Fail, which throws through ThrowDatabaseError, so messages and busy handling match RunSql. The
 * object keeps a reference to the caller's QSqlDatabase, which must outlive it.
 */
#include "catalogue/engine/sqliterows.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace brisel {

namespace {

// The driver hands out its connection as a QVariant typed sqlite3*. For any other driver the type
// name differs and the result is null, so no wrong cast is made.
sqlite3 *Handle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.data())
                                                                         : nullptr;
}

}  // namespace

SqliteRows::SqliteRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values) : mDb(db)
{
    sqlite3 *handle = Handle(db);
    if (!handle)
        throw CatalogueError(db.databaseName() + QStringLiteral(": not an open catalogue file"));
    const QByteArray text = sql.toUtf8();
    // On a failed prepare the statement pointer stays null, so Fail reads the message through the
    // connection handle.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &mStatement, nullptr) != SQLITE_OK)
        Fail();
    try {
        Bind(values);
    } catch (...) {
        sqlite3_finalize(mStatement);  // no destructor runs for an object whose constructor threw
        throw;
    }
}

// SQLite numbers parameters from 1, so value i goes to parameter i + 1. A null QVariant of any
// type binds NULL. Booleans and every integer type bind as 64-bit integers.
void SqliteRows::Bind(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values[i];
        int result = SQLITE_OK;
        switch (value.isNull() ? QMetaType::UnknownType : value.metaType().id()) {
        case QMetaType::UnknownType: result = sqlite3_bind_null(mStatement, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: result = sqlite3_bind_int64(mStatement, i + 1, value.toLongLong()); break;
        case QMetaType::Float:
        case QMetaType::Double: result = sqlite3_bind_double(mStatement, i + 1, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes now, because the local QByteArray ends
            // with this case.
            result = sqlite3_bind_blob(mStatement, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type, such as QString, binds as the UTF-8 of its toString().
        default: {
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text(mStatement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
        if (result != SQLITE_OK)
            Fail();
    }
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(mStatement);
}

// SQLITE_DONE ends the rows; any other result throws, so false only ever means there are no more
// rows.
bool SqliteRows::Next()
{
    const int result = sqlite3_step(mStatement);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        Fail();
    return false;
}

// The Kind values equal SQLite's type codes (integer 1 to null 5), so the code is cast directly.
// The result holds only after Next returned true.
SqliteRows::Kind SqliteRows::KindOf(int column) const
{
    return Kind(sqlite3_column_type(mStatement, column));
}

long long SqliteRows::Integer(int column) const
{
    return sqlite3_column_int64(mStatement, column);
}

double SqliteRows::Real(int column) const
{
    return sqlite3_column_double(mStatement, column);
}

// The blob pointer is read for a blob and the text pointer otherwise. The length is read after the
// pointer, so it counts the form just fetched. A null pointer, as for NULL or an empty value,
// becomes an empty view.
std::string_view SqliteRows::Bytes(int column) const
{
    const auto *bytes = KindOf(column) == Kind::Blob ? static_cast<const char *>(sqlite3_column_blob(mStatement, column))
                                                     : reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
    return {bytes ? bytes : "", size_t(sqlite3_column_bytes(mStatement, column))};
}

// Text is fetched as UTF-16 straight into a QString; the byte count halved gives the number of
// QChars.
QVariant SqliteRows::Value(int column) const
{
    switch (KindOf(column)) {
    case Kind::Integer: return Integer(column);
    case Kind::Real: return Real(column);
    case Kind::Blob: {
        const std::string_view bytes = Bytes(column);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    case Kind::Null: return EmptyValue();
    case Kind::Text: break;
    }
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(mStatement, column)),
                   sqlite3_column_bytes16(mStatement, column) / qsizetype(sizeof(QChar)));
}

// The extended code goes in as the native code, so IsBusyError recognises every SQLITE_BUSY
// variant.
void SqliteRows::Fail() const
{
    sqlite3 *handle = mStatement ? sqlite3_db_handle(mStatement) : Handle(mDb);
    ThrowDatabaseError(mDb, QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                                      QString::number(sqlite3_extended_errcode(handle))));
}

}  // namespace brisel
