#include "catalogue/catalogueconnection.h"

#include "catalogue/catalogueerror.h"
#include "catalogue/sqlrun.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace brisel {

namespace {

QString NewConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brisel-catalogue-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Clears the read-only attribute (the owner's write permission) when it is set.
bool MakeWritable(const QString &path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    if (!(permissions & QFile::WriteOwner) && !QFile::setPermissions(path, permissions | QFile::WriteOwner))
        return false;
    return QFileInfo(path).isWritable();
}

}  // namespace

CatalogueConnection::CatalogueConnection(const QString &path, int busyTimeoutMs)
    : mFileName(QFileInfo(path).absoluteFilePath()), mConnectionName(NewConnectionName())
{
    const QFileInfo info(mFileName);
    if (!info.isFile())
        throw CatalogueError(QStringLiteral("Database : ") + path + QStringLiteral(" not found !"));
    if (!MakeWritable(mFileName) || !QFileInfo(info.absolutePath()).isWritable())
        throw CatalogueError(QStringLiteral("database is write protected ! maybe on a CD ?"));

    mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
    // mode=rw: open the file that was checked, never create one.
    QUrl uri = QUrl::fromLocalFile(mFileName);
    uri.setQuery(QStringLiteral("mode=rw"));
    mDb.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    mDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    try {
        if (!mDb.open())
            throw CatalogueError(mFileName + QStringLiteral(": ") + mDb.lastError().text());
        // A foreign file opens fine; the first read tells whether it is a database.
        RunSql(mDb, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        Close();
        throw;
    }
}

CatalogueConnection::~CatalogueConnection()
{
    Close();
}

void CatalogueConnection::Close()
{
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

WriteTransaction::WriteTransaction(CatalogueConnection &connection)
    : mConnection(connection), mOutermost(connection.mTransactionDepth == 0)
{
    if (mOutermost) {
        RunSql(mConnection.mDb, QStringLiteral("BEGIN IMMEDIATE"));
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
    QSqlQuery rollback(mConnection.mDb);
    rollback.exec(QStringLiteral("ROLLBACK"));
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
