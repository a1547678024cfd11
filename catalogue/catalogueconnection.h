// The connection to one catalogue file (SQLite, named BRSL32.MDB by the program).
//
// Opening checks the file first and then opens exactly that path read-write; SQLite is told
// never to create it, so a missing catalogue is reported instead of silently made empty.
// Another program writing the same file makes statements wait up to the busy timeout; after
// that they fail with "database is busy : <file>".
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace brisel {

class WriteTransaction;

class CatalogueConnection {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    // Throws CatalogueError: "Database : <path> not found !" for a missing file, "database is
    // write protected ! maybe on a CD ?" when the file (or its folder, which must take the
    // journal) cannot be made writable, or the database's own message.
    explicit CatalogueConnection(const QString &path, int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~CatalogueConnection();

    CatalogueConnection(const CatalogueConnection &) = delete;
    CatalogueConnection &operator=(const CatalogueConnection &) = delete;

    const QSqlDatabase &db() const { return mDb; }
    const QString &fileName() const { return mFileName; }

    // Creates an empty file at path and fails when something exists there already.
    static void CreateEmptyFile(const QString &path);

private:
    friend class WriteTransaction;

    void Close();

    QString mFileName;
    QString mConnectionName;
    QSqlDatabase mDb;
    int mTransactionDepth = 0;
    bool mTransactionFailed = false;
};

// One writing transaction: BEGIN IMMEDIATE takes the write lock at once, so keys allocated
// inside it cannot be handed out twice by another writer. Nested transactions join the
// outermost one. Leaving without commit() rolls the outermost transaction back.
class WriteTransaction {
public:
    explicit WriteTransaction(CatalogueConnection &connection);
    ~WriteTransaction();

    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    CatalogueConnection &mConnection;
    bool mOutermost;
    bool mDone = false;
};

}  // namespace brisel
