// The connection to one catalogue: a file (SQLite, named BRSL32.MDB by the program) or a
// PostgreSQL database (cataloguelocation.h).
//
// Opening a file checks it first and then opens exactly that path read-write; SQLite is told
// never to create it, so a missing catalogue is reported instead of silently made empty. A file
// on a local disk is written through the write-ahead log, so that readers never wait. A
// server location is opened through libpq, which finds a password itself (~/.pgpass,
// PGPASSWORD, PGSERVICE). Another program writing the same catalogue makes a writer wait up to
// the busy timeout; after that it fails with "database is busy : <location>". A server that went
// away fails each statement with its message; the next writing transaction connects again, or
// fails with "the catalogue server cannot be reached" while it is still away.
#pragma once

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguelocation.h"
#include "catalogue/engine/sqldialect.h"

#include <QSqlDatabase>
#include <QString>

namespace brisel {

class WriteTransaction;

// How a catalogue file is opened. Reading and writing first make sure the file is a catalogue
// of this program (it holds the base tables), before anything could write to it or change its
// mode; ReadOnly then changes neither rows nor mode, but rolls back the journal a killed writer
// left where the file and its folder are writable. NewFile is the empty file that
// CreateCatalogue is about to fill. A server catalogue is opened as it is.
enum class CatalogueAccess { ReadWrite, ReadOnly, NewFile };

class CatalogueConnection {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    // Throws CatalogueError: "Database : <path> not found !" for a missing file, "<path>: not a
    // file" for a folder, FIFO or device, "<path>: not a catalogue of this program" for any
    // other file, "database is write protected ! maybe on a CD ?" when a catalogue to be
    // written (or its folder, which must take the journal) cannot be made writable, or the
    // database's own message.
    explicit CatalogueConnection(const QString &location, int busyTimeoutMs = DefaultBusyTimeoutMs,
                                 CatalogueAccess access = CatalogueAccess::ReadWrite);
    explicit CatalogueConnection(const CatalogueLocation &location, int busyTimeoutMs = DefaultBusyTimeoutMs,
                                 CatalogueAccess access = CatalogueAccess::ReadWrite);
    ~CatalogueConnection();

    CatalogueConnection(const CatalogueConnection &) = delete;
    CatalogueConnection &operator=(const CatalogueConnection &) = delete;

    const QSqlDatabase &db() const { return mDb; }
    SqlEngine engine() const { return EngineOf(mDb); }
    // The file path, or the server location without its password: the name messages give.
    const QString &fileName() const { return mFileName; }
    const CatalogueLocation &location() const { return mLocation; }

    // True inside a WriteTransaction.
    bool InTransaction() const { return mTransactionDepth > 0; }

    // Runs a statement that may fail (a probe); true when it ran. Inside a transaction it runs in
    // a savepoint, so that its failure leaves the transaction usable on every engine.
    bool Try(const QString &sql);

    // Creates an empty file at path and fails when something exists there already.
    static void CreateEmptyFile(const QString &path);

private:
    friend class WriteTransaction;
    friend class Savepoint;

    void Close();
    void OpenFile(int busyTimeoutMs, CatalogueAccess access);
    void OpenSqlite(const QString &mode, int busyTimeoutMs);
    void ChooseJournal();
    void OpenServer(int busyTimeoutMs);
    void BeginOrReconnect(const QString &begin);

    CatalogueLocation mLocation;
    QString mFileName;
    QString mConnectionName;
    QSqlDatabase mDb;
    int mBusyTimeoutMs = DefaultBusyTimeoutMs;
    int mTransactionDepth = 0;
    bool mTransactionFailed = false;
    bool mWritableFile = false;
};

// Runs body, which makes one whole writing transaction, again while another program keeps the
// catalogue busy beyond the busy timeout, up to kBusyAttempts times; then CatalogueBusy reaches the
// caller. Inside an open transaction body runs once: only the outermost one can start again.
inline constexpr int kBusyAttempts = 10;

template <typename Body>
auto RetryWhileBusy(const CatalogueConnection &connection, Body body) -> decltype(body())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return body();
        } catch (const CatalogueBusy &) {
            if (connection.InTransaction() || attempt >= kBusyAttempts)
                throw;
        }
    }
}

// One writing transaction: it takes the catalogue's write lock at once (BeginWriteSql), so keys
// allocated inside it cannot be handed out twice by another writer. Nested transactions join the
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

// A savepoint inside the open writing transaction: leaving without release() undoes what ran
// since, and only that. On a server a failed statement spoils the whole transaction, so work that
// may fail while the transaction is to go on runs in one.
class Savepoint {
public:
    explicit Savepoint(CatalogueConnection &connection);
    ~Savepoint();

    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();

private:
    CatalogueConnection &mConnection;
    bool mTransactionFailed;
    bool mReleased = false;
};

}  // namespace brisel
