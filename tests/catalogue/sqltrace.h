// Records every statement SQLite runs on a connection, as SQLite itself sees it.
#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <sqlite3.h>

namespace brisel::test {

class SqlTrace {
public:
    // The Qt driver handle is a QVariant that holds the sqlite3 pointer. This needs an open
    // QSQLITE connection, and the connection must outlive this object.
    explicit SqlTrace(const QSqlDatabase &db)
        : mHandle(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()))
    {
        // With SQLITE_TRACE_STMT, SQLite calls Record as each statement starts, passing this
        // object as its context.
        sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &SqlTrace::Record, this);
    }
    // Removes the callback, so SQLite never calls into a destroyed object.
    ~SqlTrace() { sqlite3_trace_v2(mHandle, 0, nullptr, nullptr); }

    // Copying is deleted because the registered callback holds this object's address.
    SqlTrace(const SqlTrace &) = delete;
    SqlTrace &operator=(const SqlTrace &) = delete;

    QStringList statements;

private:
    // For SQLITE_TRACE_STMT, the last argument is the statement text before its parameters are
    // bound.
    static int Record(unsigned, void *self, void *, void *sql)
    {
        static_cast<SqlTrace *>(self)->statements << QString::fromUtf8(static_cast<const char *>(sql));
        return 0;
    }

    sqlite3 *mHandle;
};

}  // namespace brisel::test
