#include "catalogue/catalogueschema.h"

#include "catalogue/catalogueconnection.h"
#include "catalogue/catalogueerror.h"
#include "catalogue/schemaupgrade.h"
#include "catalogue/sqlrun.h"

#include <QFile>

namespace brisel {

void CreateBaseTables(CatalogueConnection &connection)
{
    QFile script(QStringLiteral(":/catalogue/brsl32.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw CatalogueError(QStringLiteral("schema script missing from the program"));
    WriteTransaction transaction(connection);
    RunSqlScript(connection.db(), QString::fromUtf8(script.readAll()));
    transaction.commit();
}

void CreateCatalogue(const QString &path)
{
    CatalogueConnection::CreateEmptyFile(path);
    try {
        CatalogueConnection connection(path);
        WriteTransaction transaction(connection);
        CreateBaseTables(connection);
        UpgradeSchema(connection);
        // The counters the upgrade added start at 0 like the first one.
        RunSql(connection.db(), QStringLiteral("UPDATE tID SET ID_CSV = 0, ID_M3D = 0"));
        transaction.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

}  // namespace brisel
