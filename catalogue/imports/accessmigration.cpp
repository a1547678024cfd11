/*
 * Copies a catalogue out of an Access file into a newly created catalogue. MigrateAccessCatalogue
 * checks that the file holds tProdukt and tLVK, chooses where the new catalogue is built and
 * passes Migration::Fill to CreateCatalogue. Fill copies every catalogue table the file has, then
 * deletes rows whose references point nowhere, then fills the columns the file's layout lacked.
 * Each row read, written or refused is counted in the shared MigrationReport. After that the
 * figures of all products are computed on the built catalogue, and a file target is moved into
 * place only when every step succeeded.
 */
#include "catalogue/imports/accessmigration.h"

#include "catalogue/imports/accessfile.h"
#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguelocation.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/schema/cataloguetables.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/schema/schemaupgrade.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/storedform.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace brisel {

namespace {

// Rows between progress calls while a table is copied. A table of 1200 rows reports at 500 and
// 1000 with total 0, then once more at the end with 1200 of 1200.
constexpr int kProgressRows = 500;

// The references a row may hold: column, table referred to, that table's key. 0 means none.
struct Reference {
    const char *table;
    const char *column;
    const char *target;
    const char *targetKey;
};

// Checked in this order once all tables are copied. tLVK comes first, so a distribution deleted
// for a missing format, maker or lamp is already gone when the tProdukt references to tLVK are
// checked, and its products are refused with it.
constexpr Reference kReferences[] = {
    {"tLVK", "ID_FMT", "tFormats", "ID_FMT"},      {"tLVK", "ID_MANU", "tManu", "ID_MANU"},
    {"tLVK", "ID_LAMP", "tLampen", "ID_LAMP"},     {"tProdukt", "ID_LVK", "tLVK", "ID_LVK"},
    {"tProdukt", "ID_LVKORI", "tLVK", "ID_LVK"},   {"tProdukt", "ID_MANU", "tManu", "ID_MANU"},
    {"tProdukt", "ID_LAMP", "tLampen", "ID_LAMP"}, {"tProdukt", "ID_TXT", "tText", "ID_TXT"},
    {"tProdukt", "ID_GRP", "tGrp", "ID_GRP"},      {"tProdukt", "ID_VG", "tBallast", "ID_VG"},
    {"tProdukt", "ID_IMG", "tImage", "ID_IMG"},    {"tProdukt", "ID_SKT", "tSketch", "ID_SKT"},
    {"tProdukt", "ID_M3D", "tModel3D", "ID_M3D"},
};

// Carries the rows of an open AccessFile into a catalogue under construction and records in the
// caller's report what each table read, wrote, refused, left out or added. A false answer from
// progress ends the run with an exception.
class Migration {
public:
    Migration(AccessFile &file, MigrationReport &report, const MigrationProgress &progress)
        : mFile(file), mReport(report), mProgress(progress)
    {
    }

    void Fill(CatalogueConnection &to)
    {
        const QStringList tables = mFile.Tables();
        for (const QString &table : tables)
            if (!SourceName(table, true))
                mReport.leftOutTables << table;
        // A table the file lacks is only named as missing and keeps what the new catalogue was
        // created with.
        for (const auto &[table, key] : kCatalogueTables) {
            const QString name = QLatin1String(table);
            if (name == QLatin1String("tFigures"))
                continue;  // computed afterwards
            if (const auto source = SourceName(name, false))
                CopyTable(to, *source, name, key);
            else
                mReport.missingTables << name;
        }
        // References are checked only after every table is in, so no row is refused for pointing
        // at a row that is copied later.
        for (const Reference &reference : kReferences)
            RefuseDangling(to, reference);
        // The predicate tells the upgrade step whether the file already had a column, or the table
        // itself when given "*". Matching ignores case, as Access does.
        FillUpgradedColumns(to, [this](const QString &table, const QString &column) {
            const auto source = SourceName(table, false);
            return source && (column == u'*' || mFile.Columns(*source).contains(column, Qt::CaseInsensitive));
        });
        // Counters the file's layout lacked start where a new catalogue's do.
        RunSql(to.db(), QStringLiteral("UPDATE tID SET ID_CSV = coalesce(ID_CSV, 0), ID_M3D = coalesce(ID_M3D, 0)"));
    }

private:
    // The file's spelling of a catalogue table (Access compares names without regard to case).
    std::optional<QString> SourceName(const QString &table, bool fromFile) const
    {
        // With fromFile true, table is a name from the file and the catalogue's spelling is
        // returned. With false, table is a catalogue name and the file's own spelling is returned,
        // searched in the file's table list on each call.
        if (fromFile) {
            for (const auto &[known, key] : kCatalogueTables)
                if (table.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                    return QLatin1String(known);
            return std::nullopt;
        }
        for (const QString &name : mFile.Tables())
            if (name.compare(table, Qt::CaseInsensitive) == 0)
                return name;
        return std::nullopt;
    }

    MigratedTable &Report(const QString &table)
    {
        for (MigratedTable &entry : mReport.tables)
            if (entry.name == table)
                return entry;
        MigratedTable &entry = mReport.tables.emplace_back();
        entry.name = table;
        return entry;
    }

    // The distribution of a tLVK row loads, and what the data checks find in it.
    QString CheckDistribution(const QVariant &data, const QVariant &format)
    {
        // LVK_DATA must decode from stored form and then load in the format named by the row's
        // ID_FMT; otherwise the row is refused.
        const std::optional<std::string> bytes = DecodeStoredForm(data.toString().toStdString());
        PhotometricRecord record;
        if (!bytes || !record.LoadFromStream(*bytes, CatalogueIdToFormatCode(format.toInt())))
            return QStringLiteral("its distribution does not load");
        // A distribution with check errors or warnings is still written and only counted. The
        // empty reason returned accepts the row.
        ++mReport.distributions;
        CheckSeverity worst = CheckSeverity::Note;
        for (const CheckFinding &finding : CheckRecord(record))
            worst = std::max(worst, finding.Rule->Severity);
        mReport.withErrors += worst == CheckSeverity::Error;
        mReport.withWarnings += worst == CheckSeverity::Warning;
        return {};
    }

    void CopyTable(CatalogueConnection &to, const QString &source, const QString &table, const char *key)
    {
        MigratedTable &report = Report(table);
        const QStringList sourceColumns = mFile.Columns(source);
        const QSet<QString> targetColumns = TableColumns(to.db(), table);
        QList<int> kept;
        QStringList names;
        for (int i = 0; i < sourceColumns.size(); ++i) {
            // Upper-cased because Access ignores case. When two file columns differ only by case,
            // the first is kept and the second is listed as left out.
            const QString column = sourceColumns[i].toUpper();
            if (targetColumns.contains(column) && !names.contains(column)) {
                kept << i;
                names << column;
            } else {
                report.leftOutColumns << sourceColumns[i];
            }
        }
        // QSet has no fixed order, so the list of added columns is sorted.
        for (const QString &column : targetColumns)
            if (!names.contains(column))
                report.addedColumns << column;
        report.addedColumns.sort();

        RunSql(to.db(), QStringLiteral("DELETE FROM ") + table);  // the fixed rows come from the file
        QSqlQuery insert(to.db());
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','))))
            ThrowDatabaseError(to.db(), insert.lastError());
        // Positions refer to names, and so to each built row; -1 means absent. The distribution
        // check runs only for tLVK.
        const qsizetype keyIndex = key ? names.indexOf(QLatin1String(key)) : -1;
        const qsizetype dataIndex = table == QLatin1String("tLVK") ? names.indexOf(QStringLiteral("LVK_DATA")) : -1;
        const qsizetype formatIndex = names.indexOf(QStringLiteral("ID_FMT"));
        if (key && keyIndex < 0)
            throw CatalogueError(mFile.Path() + QStringLiteral(": table %1 has no key column %2").arg(source, QLatin1String(key)));

        bool stopped = false;
        mFile.ReadRows(source, [&](const QVariantList &values, const QString &damage) {
            ++report.read;
            QVariantList row;
            // values.value(i) yields a null QVariant where a file row is shorter, so every built
            // row has names.size() entries.
            for (int i : kept)
                row << values.value(i);
            const QVariant keyValue = keyIndex >= 0 ? row[keyIndex] : QVariant();
            // The first reason wins: damage from the file, then a missing key, then a distribution
            // that does not load, then a failing insert.
            QString reason = damage;
            if (reason.isEmpty() && key && keyValue.isNull())
                reason = QStringLiteral("no key");
            if (reason.isEmpty() && dataIndex >= 0)
                reason = CheckDistribution(row[dataIndex], formatIndex >= 0 ? row[formatIndex] : QVariant());
            if (reason.isEmpty()) {
                for (int i = 0; i < row.size(); ++i)
                    insert.bindValue(i, row[i]);
                if (!insert.exec())
                    reason = keyIndex >= 0 ? QStringLiteral("its key is there twice") : DatabaseErrorText(to.db(), insert.lastError());
            }
            if (reason.isEmpty())
                ++report.written;
            else
                report.refused.push_back({keyValue.toString(), reason});
            // Every 500th row asks with total 0 because the row count is not known in advance. A
            // false answer stops reading after this row.
            if (report.read % kProgressRows == 0 && mProgress && !mProgress(table, report.read, 0))
                stopped = true;
            return !stopped;
        });
        // A final call reports the table complete (done equals total). A stop at either point
        // throws, which ends the whole migration.
        if (stopped || (mProgress && !mProgress(table, report.read, report.read)))
            throw CatalogueError(mFile.Path() + QStringLiteral(": stopped; nothing was written"));
    }

    // Rows that refer to a row the catalogue does not hold are refused (after the rows they
    // refer to are all in: a refused distribution takes its products along).
    void RefuseDangling(CatalogueConnection &to, const Reference &reference)
    {
        const QString table = QLatin1String(reference.table);
        MigratedTable &report = Report(table);
        const char *key = nullptr;
        for (const auto &[name, tableKey] : kCatalogueTables)
            if (table == QLatin1String(name))
                key = tableKey;
        // Selects rows whose reference is set (neither NULL nor 0, which mean none) but matches no
        // key in the target. For example, a tProdukt with ID_LAMP 7 and no tLampen row 7 is
        // returned with its key and 7.
        const QString dangling = QStringLiteral("SELECT %1, %2 FROM %3 r WHERE coalesce(r.%2, 0) <> 0 AND NOT EXISTS"
                                                " (SELECT 1 FROM %4 t WHERE t.%5 = r.%2)")
                                     .arg(QLatin1String(key), QLatin1String(reference.column), table,
                                          QLatin1String(reference.target), QLatin1String(reference.targetKey));
        QList<QVariant> keys;
        QSqlQuery rows = RunSql(to.db(), dangling);
        while (rows.next()) {
            keys << rows.value(0);
            report.refused.push_back({rows.value(0).toString(),
                                      QStringLiteral("%1 %2 refers to no row of %3")
                                          .arg(QLatin1String(reference.column), rows.value(1).toString(),
                                               QLatin1String(reference.target))});
        }
        // Keys are collected and the result is released before any delete, so no row changes under
        // the open query.
        rows.finish();
        for (const QVariant &refused : keys)
            RunSql(to.db(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, QLatin1String(key)), {refused});
        // CopyTable counted these rows as written, so the count is taken back.
        report.written -= int(keys.size());
    }

    AccessFile &mFile;
    MigrationReport &mReport;
    const MigrationProgress &mProgress;
};

// A name beside the target for building the new file, unused.
QString BuildingName(const QString &target)
{
    // Opening the temporary file proves the directory beside target can be written and reserves a
    // unique name, with XXXXXX filled in by QTemporaryFile.
    QTemporaryFile file(target + QStringLiteral(".migrating-XXXXXX"));
    if (!file.open())
        throw CatalogueError(target + QStringLiteral(": cannot write beside it: ") + file.errorString());
    return file.fileName();  // removed when file goes; CreateCatalogue makes it anew
}

}  // namespace

MigrationReport MigrateAccessCatalogue(const QString &source, const QString &target, bool replace, MessageSink &sink,
                                       const MigrationProgress &progress)
{
    AccessFile file(source);
    QStringList missing;
    // The message names every table that is missing, for example "no table tProdukt and no table
    // tLVK".
    for (const QString &needed : {QStringLiteral("tProdukt"), QStringLiteral("tLVK")})
        if (!file.Tables().contains(needed, Qt::CaseInsensitive))
            missing << needed;
    if (!missing.isEmpty())
        throw CatalogueError(source + QStringLiteral(": not a catalogue, it has no table ")
                             + missing.join(QStringLiteral(" and no table ")));

    const CatalogueLocation where = CatalogueLocation::Parse(target);
    if (!where.IsServer() && QFileInfo::exists(where.Path()) && !replace)
        throw CatalogueError(where.Path() + QStringLiteral(": exists already; --force replaces it"));
    // A server catalogue is built directly at its location. A file is built under the temporary
    // name, so the target is not touched until the final rename.
    const QString building = where.IsServer() ? target : BuildingName(where.Path());

    MigrationReport report;
    report.source = source;
    report.target = target;
    report.kind = file.VersionName();
    Migration migration(file, report, progress);
    CreateCatalogue(building, [&migration](CatalogueConnection &to) { migration.Fill(to); });
    try {
        // The built catalogue is opened as a regular Catalogue to compute and store every
        // product's figures, which is why Fill skipped tFigures.
        Catalogue dm(building, sink);
        report.figures = RefreshAllFigures(dm, [&progress](int done, int total) {
            return !progress || progress(QStringLiteral("tFigures"), done, total);
        });
        if (progress && !progress(QStringLiteral("tFigures"), report.figures, report.figures))
            throw CatalogueError(source + QStringLiteral(": stopped; nothing was written"));
    } catch (...) {
        if (!where.IsServer())
            QFile::remove(building);
        throw;
    }
    // If the move into place fails, the built file is removed and the run fails with an error
    // naming the target.
    if (!where.IsServer() && std::rename(QFile::encodeName(building).constData(), QFile::encodeName(where.Path()).constData()) != 0) {
        QFile::remove(building);
        throw CatalogueError(where.Path() + QStringLiteral(": cannot be written"));
    }
    return report;
}

}  // namespace brisel
