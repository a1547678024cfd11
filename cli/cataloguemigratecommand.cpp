// brisel-cli catalogue migrate|info: an Access catalogue (BRSL32.MDB of the Jet era) moved into a
// new catalogue with a report per table, and what kind of catalogue a file is.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "catalogue/imports/accessfile.h"
#include "catalogue/imports/accessmigration.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/schema/cataloguetables.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/interruptguard.h"

namespace brisel::cli {

namespace {

// Operands arrive in the local 8-bit encoding and are turned into QString before they are used as
// paths.
QString Text(const std::string &argument)
{
    return QString::fromLocal8Bit(argument);
}

// Each line is written to stdout as UTF-8, with a newline appended.
void Print(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
}

// The JSON carries the same facts as PrintReport: per table the rows read, written and refused
// (each refused row with its key and reason), plus the unknown columns left out and the columns
// added.
QJsonObject ReportJson(const MigrationReport &report)
{
    QJsonArray tables;
    for (const MigratedTable &table : report.tables) {
        QJsonArray refused;
        for (const RefusedRow &row : table.refused)
            refused.append(QJsonObject{{QStringLiteral("key"), row.key}, {QStringLiteral("reason"), row.reason}});
        tables.append(QJsonObject{{QStringLiteral("table"), table.name},
                                  {QStringLiteral("read"), table.read},
                                  {QStringLiteral("written"), table.written},
                                  {QStringLiteral("refused"), refused},
                                  {QStringLiteral("left_out_columns"), QJsonArray::fromStringList(table.leftOutColumns)},
                                  {QStringLiteral("added_columns"), QJsonArray::fromStringList(table.addedColumns)}});
    }
    return QJsonObject{{QStringLiteral("source"), report.source},
                       {QStringLiteral("target"), report.target},
                       {QStringLiteral("kind"), report.kind},
                       {QStringLiteral("tables"), tables},
                       {QStringLiteral("left_out_tables"), QJsonArray::fromStringList(report.leftOutTables)},
                       {QStringLiteral("missing_tables"), QJsonArray::fromStringList(report.missingTables)},
                       {QStringLiteral("checks"), QJsonObject{{QStringLiteral("distributions"), report.distributions},
                                                              {QStringLiteral("with_errors"), report.withErrors},
                                                              {QStringLiteral("with_warnings"), report.withWarnings}}},
                       {QStringLiteral("figures"), report.figures}};
}

// A text table follows the header line. A field width of -10 pads the table name on the right to
// 10 characters, and 8 right-aligns each count, so "tLVK" is printed as "tLVK" followed by six
// spaces.
void PrintReport(const MigrationReport &report)
{
    Print(QStringLiteral("%1 (%2) -> %3").arg(report.source, report.kind, report.target));
    Print(QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("table"), -10).arg(QStringLiteral("read"), 8)
              .arg(QStringLiteral("written"), 8).arg(QStringLiteral("refused"), 8));
    for (const MigratedTable &table : report.tables) {
        Print(QStringLiteral("%1 %2 %3 %4").arg(table.name, -10).arg(table.read, 8).arg(table.written, 8)
                  .arg(qsizetype(table.refused.size()), 8));
        for (const RefusedRow &row : table.refused)
            Print(QStringLiteral("    refused %1 %2: %3").arg(table.name, row.key, row.reason));
        if (!table.leftOutColumns.isEmpty())
            Print(QStringLiteral("    left out, unknown columns: ") + table.leftOutColumns.join(QStringLiteral(", ")));
        if (!table.addedColumns.isEmpty())
            Print(QStringLiteral("    not in the file, given the upgrade's values: ") + table.addedColumns.join(QStringLiteral(", ")));
    }
    if (!report.missingTables.isEmpty())
        Print(QStringLiteral("not in the file, made empty: ") + report.missingTables.join(QStringLiteral(", ")));
    if (!report.leftOutTables.isEmpty())
        Print(QStringLiteral("left out, unknown tables: ") + report.leftOutTables.join(QStringLiteral(", ")));
    Print(QStringLiteral("data checks: %1 distributions, %2 with errors, %3 with warnings")
              .arg(report.distributions).arg(report.withErrors).arg(report.withWarnings));
    Print(QStringLiteral("figures stored for %1 products").arg(report.figures));
}

int Migrate(const CliCall &call)
{
    const QString source = Text(call.Operands()[0]);
    const QString target = Text(call.Operands()[1]);
    InterruptGuard interrupts;
    MigrationReport report;
    try {
        // The progress callback writes a table name and a done count, with "/total" only when
        // total is positive, as in "migrate tLVK 40/120". Returning false after an interrupt makes
        // the migration stop.
        report = MigrateAccessCatalogue(
            source, target, call.Has("--force"), StderrMessageSink::Instance(), [](const QString &table, int done, int total) {
                std::fprintf(stderr, "brisel-cli: migrate %s %d%s\n", table.toUtf8().constData(), done,
                             total > 0 ? ("/" + std::to_string(total)).c_str() : "");
                return !InterruptGuard::Interrupted();
            });
    } catch (const CatalogueError &) {
        // A catalogue error that is not caused by an interrupt is rethrown to
        // ReportingCatalogueErrors. One that follows Ctrl+C or SIGTERM is reported as an
        // interruption with kExitInterrupted.
        if (!InterruptGuard::Interrupted())
            throw;
        StderrMessageSink::Instance().Error((target + QStringLiteral(": interrupted; nothing was written")).toStdString());
        return kExitInterrupted;
    }
    if (call.Has("--json"))
        std::fputs(QJsonDocument(ReportJson(report)).toJson().constData(), stdout);
    else
        PrintReport(report);
    return kExitOk;
}

// Each catalogue table the catalogue has, with its row count.
void PrintTables(const QStringList &tables, const std::function<int(const QString &)> &rows)
{
    for (const QString &table : tables)
        Print(QStringLiteral("%1\t%2").arg(table).arg(rows(table)));
}

int Info(const CliCall &call)
{
    const QString location = Text(call.Operands()[0]);
    // An Access file counts as a catalogue only when it has both tProdukt and tLVK, in any letter
    // case. Otherwise its tables are still listed, but the exit code is kExitFailed.
    if (LooksLikeAccessFile(location)) {
        AccessFile file(location);
        const QStringList tables = file.Tables();
        const bool catalogue = tables.contains(QStringLiteral("tProdukt"), Qt::CaseInsensitive)
                               && tables.contains(QStringLiteral("tLVK"), Qt::CaseInsensitive);
        Print(QStringLiteral("%1: %2%3").arg(location, file.VersionName(),
                                             catalogue ? QStringLiteral(" catalogue; brisel-cli catalogue migrate moves it")
                                                       : QStringLiteral(", not a catalogue (no tProdukt or no tLVK)")));
        PrintTables(tables, [&file](const QString &table) {
            // The callback accepts every row, so the count ReadRows returns serves as the table's
            // row count.
            return file.ReadRows(table, [](const QVariantList &, const QString &) { return true; });
        });
        return catalogue ? kExitOk : kExitFailed;
    }
    QFile head(location);
    // Only a file that opens and does not begin with the SQLite header is refused here. A location
    // that cannot be opened as a file, such as a PostgreSQL location, goes on to Catalogue.
    if (head.open(QIODevice::ReadOnly) && !head.read(16).startsWith("SQLite format 3")) {
        StderrMessageSink::Instance().Error((location + QStringLiteral(": not a catalogue (neither a Brisel nor an Access "
                                                                       "database)")).toStdString());
        return kExitFailed;
    }
    Catalogue dm(location, StderrMessageSink::Instance(), CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::ReadOnly);
    Print(QStringLiteral("%1: Brisel catalogue (%2)").arg(location, dm.Engine() == SqlEngine::Sqlite ? QStringLiteral("SQLite")
                                                                                                    : QStringLiteral("PostgreSQL")));
    QStringList tables;
    // Only the known catalogue tables are counted, and only those present in this catalogue are
    // printed.
    for (const auto &[table, key] : kCatalogueTables)
        if (HasTable(dm.MainDB(), QLatin1String(table)))
            tables << QLatin1String(table);
    PrintTables(tables, [&dm](const QString &table) {
        return ScalarSql(dm.MainDB(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    });
    return kExitOk;
}

}  // namespace

int RunCatalogueMigrate(const CliCall &call)
{
    return ReportingCatalogueErrors([&] { return Migrate(call); });
}

int RunCatalogueInfo(const CliCall &call)
{
    return ReportingCatalogueErrors([&] { return Info(call); });
}

}  // namespace brisel::cli
