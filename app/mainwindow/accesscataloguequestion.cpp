#include "app/mainwindow/accesscataloguequestion.h"

#include "catalogue/imports/accessmigration.h"
#include "catalogue/engine/catalogueerror.h"
#include "translation/programmessages.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/messagedialog.h"
#include "translation/ui/platformtexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace brisel {

namespace {

// BRSL32.MDB → BRSL32-brisel.MDB beside it, numbered when that exists.
QString ProposedTarget(const QString &accessFile)
{
    const QFileInfo source(accessFile);
    QString target = source.dir().filePath(source.completeBaseName() + QStringLiteral("-brisel.MDB"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = source.dir().filePath(source.completeBaseName() + QStringLiteral("-brisel-%1.MDB").arg(n));
    return target;
}

QString ReportText(const MigrationReport &report)
{
    QString text = GetMessage(QStringLiteral("INFMSG"), QStringLiteral("MIGRDONE"), QStringLiteral("catalogue migrated:"))
                   + u' ' + report.target + u'\n'
                   + GetMessage(QStringLiteral("INFMSG"), QStringLiteral("MIGRROWS"), QStringLiteral("rows read / written / refused"))
                   + u'\n';
    for (const MigratedTable &table : report.tables) {
        text += QStringLiteral("%1: %2 / %3 / %4\n").arg(table.name).arg(table.read).arg(table.written).arg(table.refused.size());
        for (const RefusedRow &row : table.refused)
            text += QStringLiteral("    %1 %2: %3\n").arg(table.name, row.key, row.reason);
    }
    if (!report.leftOutTables.isEmpty())
        text += QStringLiteral("- ") + report.leftOutTables.join(QStringLiteral(", ")) + u'\n';
    return text;
}

}  // namespace

std::optional<QString> AskToMigrateAccessCatalogue(const QString &accessFile)
{
    const QString target = ProposedTarget(accessFile);
    const QString question = GetMessage(QStringLiteral("qMSG"), QStringLiteral("MIGRMSG"), QStringLiteral("migrate this catalogue to"));
    if (ConfirmMessage(accessFile + u'\n' + question + u'\n' + target + QStringLiteral(" ?")) != MsgButton::Yes)
        return std::nullopt;
    QProgressDialog progress(accessFile, PlatformTextOf(PlatformText::Cancel), 0, 0);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    try {
        const MigrationReport report = MigrateAccessCatalogue(
            accessFile, target, false, MessageBoxSink::Instance(), [&progress](const QString &table, int done, int total) {
                progress.setLabelText(QStringLiteral("%1 %2").arg(table).arg(done));
                progress.setMaximum(total);
                progress.setValue(total > 0 ? done : 0);
                QCoreApplication::processEvents();
                return !progress.wasCanceled();
            });
        progress.close();
        InfoMessage(ReportText(report));
        return target;
    } catch (const CatalogueError &error) {
        progress.close();
        ErrorMessage(error.message());
        return std::nullopt;
    }
}

}  // namespace brisel
