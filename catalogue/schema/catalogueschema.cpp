/*
 * Creates a new catalogue. Table scripts are stored as Qt resources; each is split into
 * statements, and each statement is translated for the engine and run in one transaction.
 * CreateCatalogue makes an empty file for a non-server location and refuses a database that
 * already holds tID or tProdukt. It then builds the base tables, upgrades the schema, resets the
 * new counters, runs the optional fill and commits once. On any exception it deletes the file and
 * SQLite's companion files, then rethrows.
 */
#include "catalogue/schema/catalogueschema.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/schemaupgrade.h"
#include "catalogue/engine/sqlrun.h"

#include <QFile>

namespace brisel {

namespace {

// Runs one of the scripts compiled into the program, in one transaction.
void RunScript(CatalogueConnection &connection, const QString &name)
{
    // The scripts are Qt resources under :/catalogue/.
    QFile script(QStringLiteral(":/catalogue/") + name);
    if (!script.open(QIODevice::ReadOnly))
        throw CatalogueError(QStringLiteral("script missing from the program : ") + name);
    WriteTransaction transaction(connection);
    // One statement may become several for the target engine.
    for (const QString &statement : SplitSqlScript(QString::fromUtf8(script.readAll())))
        for (const QString &sql : JetToEngine(connection.engine(), statement))
            RunSql(connection.db(), sql);
    transaction.commit();
}

}  // namespace

void CreateBaseTables(CatalogueConnection &connection)
{
    RunScript(connection, QStringLiteral("brsl32.sql"));
}

void AddSeedRows(CatalogueConnection &connection)
{
    RunScript(connection, QStringLiteral("seedrows.sql"));
}

void CreateCatalogue(const QString &location, const std::function<void(CatalogueConnection &)> &fill)
{
    const CatalogueLocation where = CatalogueLocation::Parse(location);
    // A server catalogue has no file to create beforehand.
    if (!where.IsServer())
        CatalogueConnection::CreateEmptyFile(where.Path());
    try {
        CatalogueConnection connection(where, CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::NewFile);
        WriteTransaction transaction(connection);
        // Either table marks an existing catalogue, and an existing one is never overwritten.
        if (HasTable(connection.db(), QStringLiteral("tID")) || HasTable(connection.db(), QStringLiteral("tProdukt")))
            throw CatalogueError(connection.fileName() + QStringLiteral(": holds a catalogue already"));
        CreateBaseTables(connection);
        UpgradeSchema(connection);
        // The counters the upgrade added start at 0 like the first one.
        RunSql(connection.db(), QStringLiteral("UPDATE tID SET ID_CSV = 0, ID_M3D = 0"));
        if (fill)
            fill(connection);
        transaction.commit();
    } catch (...) {
        // The new file goes, with what SQLite kept beside it (a full disk leaves its log).
        if (!where.IsServer())
            for (const char *companion : {"", "-wal", "-shm", "-journal"})
                QFile::remove(where.Path() + QLatin1String(companion));
        throw;
    }
}

}  // namespace brisel
