#include "catalogue/engine/catalogueconnection.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/sqlrun.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sys/vfs.h>

namespace brisel {

namespace {

QString NewConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brisel-catalogue-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool IsWritable(const QString &path)
{
    return (QFile::permissions(path) & QFile::WriteOwner) && QFileInfo(path).isWritable();
}

bool IsSqliteFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// The tables every catalogue has had since its first layout.
bool HoldsBaseTables(const QSqlDatabase &db)
{
    constexpr int kBaseTables = 6;
    return ScalarSql(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name)"
                                        " IN ('tprodukt', 'tlvk', 'tmanu', 'tlampen', 'tformats', 'tid')"))
               .toInt()
           == kBaseTables;
}

constexpr qint64 kMemoryMapBytes = qint64(1) << 30;

// False on a network file system, where programs on other machines may open the file.
bool OnLocalFileSystem(const QString &path)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x01021997UL:  // 9P
    case 0x00C36400UL:  // Ceph
    case 0x65735546UL:  // FUSE (sshfs and the like)
        return false;
    default:
        return true;
    }
}

// Clears the read-only attribute (the owner's write permission) when it is set.
bool MakeWritable(const QString &path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    if (!(permissions & QFile::WriteOwner) && !QFile::setPermissions(path, permissions | QFile::WriteOwner))
        return false;
    return QFileInfo(path).isWritable();
}

// The settings of a new server session: writers wait for the lock up to the busy timeout.
void StartServerSession(const QSqlDatabase &db, int busyTimeoutMs)
{
    RunSql(db, QStringLiteral("SET lock_timeout = %1").arg(busyTimeoutMs));
    RunSql(db, QStringLiteral("SET client_min_messages = warning"));
}

}  // namespace

CatalogueConnection::CatalogueConnection(const QString &location, int busyTimeoutMs, CatalogueAccess access)
    : CatalogueConnection(CatalogueLocation::Parse(location), busyTimeoutMs, access)
{
}

CatalogueConnection::CatalogueConnection(const CatalogueLocation &location, int busyTimeoutMs,
                                         CatalogueAccess access)
    : mLocation(location), mConnectionName(NewConnectionName())
{
    try {
        if (location.IsServer())
            OpenServer(busyTimeoutMs);
        else
            OpenFile(busyTimeoutMs, access);
    } catch (...) {
        Close();
        throw;
    }
}

void CatalogueConnection::OpenFile(int busyTimeoutMs, CatalogueAccess access)
{
    const QString &path = mLocation.Path();
    mFileName = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(mFileName);
    if (!info.exists())
        throw CatalogueError(QStringLiteral("Database : ") + path + QStringLiteral(" not found !"));
    if (!info.isFile())
        throw CatalogueError(path + QStringLiteral(": not a file"));
    if (access == CatalogueAccess::NewFile) {
        OpenSqlite(QStringLiteral("rw"), busyTimeoutMs);
        ChooseJournal();
        mWritableFile = true;
        return;
    }
    const QString notOurs = path + QStringLiteral(": not a catalogue of this program");
    if (!IsSqliteFile(mFileName))
        throw CatalogueError(notOurs);
    const bool writable = IsWritable(mFileName) && QFileInfo(info.absolutePath()).isWritable();
    if (access == CatalogueAccess::ReadOnly) {
        // Read-write where the system allows it, with every change refused: SQLite then rolls back
        // what a killed writer left half done, and tidies its log when the connection closes.
        OpenSqlite(writable ? QStringLiteral("rw") : QStringLiteral("ro"), busyTimeoutMs);
        if (!HoldsBaseTables(mDb))
            throw CatalogueError(notOurs);
        if (writable)
            RunSql(mDb, QStringLiteral("PRAGMA query_only = ON"));
        return;
    }
    // Opened for reading (a write-protected file opens read-only even in mode rw), checked,
    // and only then made writable.
    OpenSqlite(QStringLiteral("rw"), busyTimeoutMs);
    if (!HoldsBaseTables(mDb))
        throw CatalogueError(notOurs);
    if (!writable) {
        Close();
        if (!MakeWritable(mFileName) || !QFileInfo(info.absolutePath()).isWritable())
            throw CatalogueError(QStringLiteral("database is write protected ! maybe on a CD ?"));
        OpenSqlite(QStringLiteral("rw"), busyTimeoutMs);
    }
    ChooseJournal();
    mWritableFile = true;
}

// mode=ro or rw: open the file that was checked, never create one.
void CatalogueConnection::OpenSqlite(const QString &mode, int busyTimeoutMs)
{
    mDb = QSqlDatabase::addDatabase(DriverName(SqlEngine::Sqlite), mConnectionName);
    QUrl uri = QUrl::fromLocalFile(mFileName);
    uri.setQuery(QStringLiteral("mode=") + mode);
    mDb.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    mDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!mDb.open())
        throw CatalogueError(mFileName + QStringLiteral(": ") + mDb.lastError().text());
    mDb.driver()->setProperty(kCatalogueNameProperty, mFileName);
    // A foreign file opens fine; the first read tells whether it is a database. It also rolls
    // back the journal of a writer that was killed, which needs a writable file and folder.
    QSqlQuery first(mDb);
    if (!first.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        constexpr int kSqliteReadOnly = 8;
        if ((first.lastError().nativeErrorCode().toInt() & 0xFF) == kSqliteReadOnly)
            throw CatalogueError(mFileName + QStringLiteral(": a write that was cut off left its journal, which "
                                                            "cannot be rolled back while the file or its folder "
                                                            "is write protected"));
        ThrowDatabaseError(mDb, first.lastError());
    }
    // A file on a local disk is read through a memory map, without a copy of every page read.
    if (OnLocalFileSystem(mFileName))
        QSqlQuery(mDb).exec(QStringLiteral("PRAGMA mmap_size = %1").arg(kMemoryMapBytes));
}

// With the write-ahead log readers never wait for a writer, nor a writer for readers. It keeps
// its index in memory that every program using the file shares, which a network file system
// cannot give: there the catalogue keeps the rollback journal. A catalogue that another program
// holds open just now keeps its mode this time.
void CatalogueConnection::ChooseJournal()
{
    QSqlQuery(mDb).exec(OnLocalFileSystem(mFileName) ? QStringLiteral("PRAGMA journal_mode = WAL")
                                                     : QStringLiteral("PRAGMA journal_mode = DELETE"));
}

namespace {

// libpq's words when the server wants a password that was missing or wrong.
bool AsksForPassword(const QSqlError &error)
{
    const QString text = error.text();
    return text.contains(QLatin1String("no password supplied")) || text.contains(QLatin1String("password authentication failed"));
}

}  // namespace

void CatalogueConnection::OpenServer(int busyTimeoutMs)
{
    mFileName = mLocation.Name();
    mDb = QSqlDatabase::addDatabase(DriverName(SqlEngine::Postgres), mConnectionName);
    if (!mDb.isValid())
        throw CatalogueError(mFileName + QStringLiteral(": Qt's PostgreSQL driver (QPSQL) is not installed"));
    QStringList options;
    QMap<QString, QString> keywords = mLocation.Keywords();
    // A server that does not answer is reported instead of waiting for the system's TCP timeout.
    if (!keywords.contains(QStringLiteral("connect_timeout")))
        keywords.insert(QStringLiteral("connect_timeout"), QStringLiteral("10"));
    for (auto it = keywords.begin(); it != keywords.end(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("host"))
            mDb.setHostName(it.value());
        else if (key == QLatin1String("port"))
            mDb.setPort(it.value().toInt());
        else if (key == QLatin1String("user"))
            mDb.setUserName(it.value());
        else if (key == QLatin1String("password"))
            mDb.setPassword(it.value());
        else if (key == QLatin1String("dbname"))
            mDb.setDatabaseName(it.value());
        else
            options << key + QStringLiteral("='")
                           + QString(it.value()).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"))
                           + u'\'';
    }
    mDb.setConnectOptions(options.join(u';'));
    if (!mDb.open()) {
        const QString error = mFileName + QStringLiteral(": ") + mDb.lastError().text();
        if (AsksForPassword(mDb.lastError()))
            throw PasswordRequired(error);
        throw CatalogueError(error);
    }
    mDb.driver()->setProperty(kCatalogueNameProperty, mFileName);
    mBusyTimeoutMs = busyTimeoutMs;
    StartServerSession(mDb, busyTimeoutMs);
}

namespace {

qlonglong ChangedRowsSinceOpening(const QSqlDatabase &db)
{
    QSqlQuery changes(db);
    return changes.exec(QStringLiteral("SELECT total_changes()")) && changes.next() ? changes.value(0).toLongLong() : 0;
}

}  // namespace

CatalogueConnection::~CatalogueConnection()
{
    Close();
}

void CatalogueConnection::Close()
{
    // After a session that changed rows, SQLite measures the tables whose size it does not know or
    // that have grown many times over, a bounded number of rows each, so that its plans (the
    // list's indexes) follow the catalogue. A session that only read leaves the file as it was.
    if (mWritableFile && mDb.isOpen() && ChangedRowsSinceOpening(mDb) > 0) {
        QSqlQuery(mDb).exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
        QSqlQuery(mDb).exec(QStringLiteral("PRAGMA optimize"));
    }
    mWritableFile = false;
    if (mDb.isOpen())
        mDb.close();
    mDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(mConnectionName);
}

void CatalogueConnection::CreateEmptyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw CatalogueError(path + QStringLiteral(": ") + (QFileInfo::exists(path)
                                 ? QStringLiteral("file exists already")
                                 : file.errorString()));
}

// A server that went away and came back has ended the session: the first writing transaction
// after that opens a new one, so that an edit kept in a window can still be saved.
void CatalogueConnection::BeginOrReconnect(const QString &begin)
{
    QSqlQuery query(mDb);
    if (mDb.isOpen() && query.exec(begin))
        return;
    if (engine() == SqlEngine::Postgres && !TrySql(mDb, QStringLiteral("SELECT 1"))) {
        mDb.close();
        if (mDb.open()) {
            StartServerSession(mDb, mBusyTimeoutMs);
            RunSql(mDb, begin);
            return;
        }
        throw CatalogueError(mFileName + QStringLiteral(": the catalogue server cannot be reached, nothing was "
                                                        "written: ") + mDb.lastError().text().trimmed());
    }
    if (!mDb.isOpen())
        ThrowClosedConnection(mDb);
    ThrowDatabaseError(mDb, query.lastError());
}

bool CatalogueConnection::Try(const QString &sql)
{
    if (mTransactionDepth == 0)
        return TrySql(mDb, sql);
    Savepoint probe(*this);
    const bool ok = TrySql(mDb, sql);
    if (ok)
        probe.release();
    return ok;
}

Savepoint::Savepoint(CatalogueConnection &connection)
    : mConnection(connection), mTransactionFailed(connection.mTransactionFailed)
{
    RunSql(mConnection.mDb, QStringLiteral("SAVEPOINT part"));
}

void Savepoint::release()
{
    RunSql(mConnection.mDb, QStringLiteral("RELEASE SAVEPOINT part"));
    mReleased = true;
}

Savepoint::~Savepoint()
{
    if (mReleased)
        return;
    // Not thrown from here: the transaction still ends with its own commit or rollback.
    UndoSql(mConnection.mDb, QStringLiteral("ROLLBACK TO SAVEPOINT part"));
    UndoSql(mConnection.mDb, QStringLiteral("RELEASE SAVEPOINT part"));
    mConnection.mTransactionFailed = mTransactionFailed;  // a nested write that failed is undone
}

WriteTransaction::WriteTransaction(CatalogueConnection &connection)
    : mConnection(connection), mOutermost(connection.mTransactionDepth == 0)
{
    if (mOutermost) {
        const QStringList begin = BeginWriteSql(mConnection.engine());
        for (qsizetype i = 0; i < begin.size(); ++i) {
            try {
                if (i == 0)
                    mConnection.BeginOrReconnect(begin[i]);
                else
                    RunSql(mConnection.mDb, begin[i]);
            } catch (...) {
                if (i > 0)
                    UndoSql(mConnection.mDb, QStringLiteral("ROLLBACK"));
                throw;
            }
        }
        mConnection.mTransactionFailed = false;
    }
    ++mConnection.mTransactionDepth;
}

WriteTransaction::~WriteTransaction()
{
    --mConnection.mTransactionDepth;
    if (mDone)
        return;
    if (!mOutermost) {
        mConnection.mTransactionFailed = true;
        return;
    }
    UndoSql(mConnection.mDb, QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    if (!mOutermost) {
        mDone = true;
        return;
    }
    if (mConnection.mTransactionFailed)
        throw CatalogueError(mConnection.mFileName + QStringLiteral(": a nested write failed"));
    RunSql(mConnection.mDb, QStringLiteral("COMMIT"));
    mDone = true;
}

}  // namespace brisel
