#include "catalogue/schema/schemaupgrade.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/cataloguetime.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/schema/standingqueries.h"
#include "catalogue/schema/storedfilehash.h"

#include <QSqlQuery>
#include <limits>
#include <utility>
#include <vector>

namespace brisel {

namespace {

using Fill = void (*)(const CatalogueConnection &);

struct UpgradeStep {
    const char *probe;
    std::vector<const char *> statements;  // Jet dialect, sent in this order
    const char *tolerated = nullptr;       // sent after them; its failure is ignored
    Fill fill = nullptr;                   // gives the new columns of existing rows their values
    std::vector<const char *> thenOpen = {};  // standing queries opened after the step
};

bool HasColumn(const CatalogueConnection &connection, const QString &table, const QString &column)
{
    return TableColumns(connection.db(), table).contains(column.toUpper());
}

// Every lamp whose two group codes match a lamp group carries that group's key. Codes that are
// empty count as 0, as they did when the codes were written into the lookup as numbers.
void FillLampGroups(const CatalogueConnection &connection)
{
    RunSql(connection.db(), QStringLiteral(
        "UPDATE tLampen SET ID_LGRP = (SELECT ID_LGRP FROM LampGrp"
        " WHERE LGRP1 = coalesce(tLampen.LAMP_GRP1, 0) AND LGRP2 = coalesce(tLampen.LAMP_GRP2, 0) LIMIT 1)"
        " WHERE EXISTS (SELECT 1 FROM LampGrp"
        " WHERE LGRP1 = coalesce(tLampen.LAMP_GRP1, 0) AND LGRP2 = coalesce(tLampen.LAMP_GRP2, 0))"));
}

// Every product gets the flux factor 1.0 and is saved by the product save rules. PR_EXP is reset
// only where the catalogue has that column already (the upgrade adding it comes later).
void FillFluxFactor(const CatalogueConnection &connection)
{
    const QString exported = HasColumn(connection, QStringLiteral("tProdukt"), QStringLiteral("PR_EXP"))
                                 ? QStringLiteral(", PR_EXP = 0")
                                 : QString();
    RunSql(connection.db(),
           QStringLiteral("UPDATE tProdukt SET PR_FACT = 1.0, PR_LASTCHANGE = ?,"
                          " PR_VERSION = coalesce(PR_VERSION, 0) + 1") + exported,
           {CatalogueNow()});
}

void FillGroupCodes(const CatalogueConnection &connection)
{
    RunSql(connection.db(), QStringLiteral("UPDATE tGrp SET GRP_NUM = ID_GRP"));
}

// Every stored distribution gets the hash of its file, a page of rows at a time (a server sends a
// whole result at once).
void FillStoredFileHashes(const CatalogueConnection &connection)
{
    constexpr int kPageRows = 500;
    qlonglong last = std::numeric_limits<qlonglong>::min();
    for (bool more = true; more;) {
        QList<std::pair<qlonglong, QVariant>> hashes;
        QSqlQuery rows = RunSql(connection.db(),
                                QStringLiteral("SELECT ID_LVK, LVK_DATA FROM tLVK WHERE ID_LVK > ? ORDER BY ID_LVK LIMIT %1")
                                    .arg(kPageRows),
                                {last});
        while (rows.next()) {
            last = rows.value(0).toLongLong();
            hashes.append({last, StoredFormHash(rows.value(1).toString())});
        }
        rows.finish();
        for (const auto &[key, hash] : hashes)
            RunSql(connection.db(), QStringLiteral("UPDATE tLVK SET LVK_HASH = ? WHERE ID_LVK = ?"), {hash, key});
        more = hashes.size() == kPageRows;
    }
}

const std::vector<UpgradeStep> &UpgradeSteps()
{
    namespace q = StandingQuery;
    static const std::vector<UpgradeStep> steps = {
        {"SELECT * FROM tCSV",
         {"CREATE TABLE tCSV (ID_CSV LONG NOT NULL,CSV_ARTNO VARCHAR(100) NULL, CSV_FILE VARCHAR(100) NULL, "
          "CSV_CAT VARCHAR(100) NULL, CSV_FACTORY VARCHAR(100) NULL, CSV_NAME VARCHAR(100) NULL, "
          "CSV_TEXT MEMO NULL,CSV_IMG VARCHAR(100) NULL, CSV_SKT VARCHAR(100) NULL, CSV_LEN LONG, "
          "CSV_WID LONG, CSV_H0 LONG, CSV_H90 LONG, CSV_H180 LONG, CSV_H270 LONG, PRIMARY KEY (ID_CSV))"},
         "ALTER TABLE tID ADD ID_CSV LONG"},
        {"SELECT CSV_ARTNO2 FROM tCSV",
         {"ALTER TABLE tCSV ADD CSV_ARTNO2 VARCHAR(100) NULL, CSV_TEXT07 MEMO NULL,CSV_TEXT12 MEMO NULL,"
          "CSV_TEXT16 MEMO NULL,CSV_INHERIT LONG"},
         nullptr, nullptr, {q::qID, q::qLVK, q::qLVK2, q::qManu}},
        {"SELECT ID_LGRP FROM tLampen", {"alter table tlampen add ID_LGRP long"}, nullptr, FillLampGroups,
         {q::qLamp, q::qLamp2}},
        {"SELECT ID_INH FROM tProdukt", {"ALTER TABLE tPRODUKT ADD ID_INH LONG, PR_INHART CHAR(50) NULL"}},
        {"SELECT PR_FACT FROM tProdukt", {"ALTER TABLE tPRODUKT ADD PR_FACT REAL, PR_MH REAL"}, nullptr,
         FillFluxFactor},
        {"SELECT PR_EXP FROM tProdukt", {"ALTER TABLE tPRODUKT ADD PR_EXP LONG"}},
        {"SELECT PR_DXPL FROM tProdukt",
         {"ALTER TABLE tPRODUKT ADD ID_M3D LONG, PR_LTYP LONG, PR_DXPL LONG, PR_SHP LONG, PR_PLDIST REAL",
          "CREATE TABLE tModel3D (ID_M3D LONG NOT NULL,M3D_NAME VARCHAR(100) NULL, PRIMARY KEY (ID_M3D))",
          "ALTER TABLE tID ADD ID_M3D LONG"},
         nullptr, nullptr, {q::qProd}},
        {"SELECT TXT_LUM12 FROM tTEXT", {"ALTER TABLE TTEXT ADD TXT_LUM12 MEMO NULL, TXT_LUM16 MEMO NULL"},
         nullptr, nullptr, {q::qTxt, q::qVG, q::qNames}},
        {"SELECT GRP_NUM FROM tGrp", {"alter table tGrp add GRP_NUM LONG"}, nullptr, FillGroupCodes,
         {q::qGrp, q::qLGrp}},
        {"SELECT IMG_NAME2 FROM tImage", {"alter table timage add IMG_NAME2 VARCHAR(100) NULL"}, nullptr,
         nullptr, {q::qIMG}},
        {"SELECT SKT_NAME2 FROM tSketch", {"alter table tSketch add SKT_NAME2 VARCHAR(100) NULL"}, nullptr,
         nullptr, {q::qSKT}},
        // The findings of the data checks of an imported file; NULL for files imported before.
        {"SELECT LVK_CHECKS FROM tLVK", {"ALTER TABLE tLVK ADD LVK_CHECKS MEMO NULL"}},
        // The content hash of the stored files: an import finds a file the catalogue holds already.
        {"SELECT LVK_HASH FROM tLVK",
         {"ALTER TABLE tLVK ADD LVK_HASH VARCHAR(64) NULL", "CREATE INDEX tLVK_LVK_HASH ON tLVK (LVK_HASH)",
          "CREATE INDEX tProdukt_ID_LVKORI ON tProdukt (ID_LVKORI)"},
         nullptr, FillStoredFileHashes},
        // The computed figures of each product, for the search by figures (figurenames.h); filled
        // when products are saved and by brisel-cli catalogue refresh-figures.
        {"SELECT FIG_WARN FROM tFigures",
         {"CREATE TABLE tFigures (ID_PROD LONG NOT NULL, FIG_LOR REAL, FIG_DOWN REAL, FIG_FLUX REAL, FIG_LMW REAL, "
          "FIG_IMAX REAL, FIG_BEAM0 REAL, FIG_BEAM90 REAL, FIG_FIELD0 REAL, FIG_FIELD90 REAL, FIG_CIE1 REAL, "
          "FIG_CIE2 REAL, FIG_CIE3 REAL, FIG_CIE4 REAL, FIG_CIE5 REAL, FIG_LEF VARCHAR(1) NULL, FIG_UGR0 REAL, "
          "FIG_UGR90 REAL, FIG_WARN REAL, PRIMARY KEY (ID_PROD))"}},
        // The product's id in GLDF containers (UniqueProductId), given at its first export.
        {"SELECT PR_GLDFID FROM tProdukt", {"ALTER TABLE tPRODUKT ADD PR_GLDFID VARCHAR(36) NULL"}},
        // The ratings among the figures: BUG, EU energy class with its efficacy, NEMA beam types.
        // NULL in the rows stored before, until the figures are stored again (refresh-figures).
        {"SELECT FIG_ETATM FROM tFigures",
         {"ALTER TABLE tFigures ADD FIG_BUGB REAL, FIG_BUGU REAL, FIG_BUGG REAL, FIG_ECLASS VARCHAR(1) NULL, "
          "FIG_ETATM REAL, FIG_NEMAH REAL, FIG_NEMAV REAL"}},
        // The light-source data of a lamp: colour temperature in K, Ra and R9, the rated life as LxBy
        // (LAMP_LIFE holds its hours), flicker PstLM and stroboscopic SVM at full load, the EPREL
        // registration number.
        {"SELECT LAMP_EPREL FROM tLampen",
         {"ALTER TABLE tLAMPEN ADD LAMP_CCT LONG, LAMP_RA LONG, LAMP_R9 LONG, LAMP_LIFEL LONG, LAMP_LIFEB LONG, "
          "LAMP_PST REAL, LAMP_SVM REAL, LAMP_EPREL VARCHAR(20) NULL"}},
        // A product's own light-source data where it differs from its lamp's, and whether it is
        // directional (NULL: from the distribution) and mains-operated (NULL: yes); 1 yes, 0 no.
        {"SELECT PR_EPREL FROM tProdukt",
         {"ALTER TABLE tPRODUKT ADD PR_CCT LONG, PR_RA LONG, PR_R9 LONG, PR_LIFE LONG, PR_LIFEL LONG, "
          "PR_LIFEB LONG, PR_PST REAL, PR_SVM REAL, PR_EPREL VARCHAR(20) NULL, PR_DIRL LONG, PR_MAINS LONG"}},
        // The turn of a product's own copy relative to its measured distribution, in degrees:
        // orientation, tilt in C0-C180, inclination in C90-C270. NULL: not turned.
        {"SELECT LVK_TILT FROM tLVK", {"ALTER TABLE tLVK ADD LVK_ORIENT REAL, LVK_TILT REAL, LVK_INCL REAL"}},
    };
    return steps;
}

void RunJet(const CatalogueConnection &connection, const char *statement)
{
    for (const QString &sql : JetToEngine(connection.engine(), QString::fromLatin1(statement)))
        RunSql(connection.db(), sql);
}

bool Probe(CatalogueConnection &connection, const char *probe)
{
    return connection.Try(ProbeSql(connection.engine(), QString::fromLatin1(probe)));
}

void Upgrade(CatalogueConnection &connection, const UpgradeStep &step)
{
    WriteTransaction transaction(connection);
    if (Probe(connection, step.probe))
        return;  // another program upgraded it while this one waited for the lock
    for (const char *statement : step.statements)
        RunJet(connection, statement);
    if (step.tolerated) {
        for (const QString &sql : JetToEngine(connection.engine(), QString::fromLatin1(step.tolerated)))
            connection.Try(sql);
    }
    if (step.fill)
        step.fill(connection);
    transaction.commit();
}

// Indexes of the product list, made when a catalogue opens without them.
//
// A server reads the list's orders from an index alone instead of sorting every product each time
// the list opens (SQLite reads its article number index for the default order). The deletion flag
// is the same for nearly every listed product, so sorting by it is a sort of article numbers behind
// a constant key; both of its directions get an index of their own.
//
// The list's columns of the stored distributions come from an index of their own on both engines,
// not from the table, whose rows carry the files: joining those rows costs a page per product.
// SQLite takes an index instead of the table's own key only once it knows the table's size
// (ANALYZE).
struct ListIndex {
    const char *name;
    const char *definition;
    bool serverOnly;
};

constexpr ListIndex kListIndexes[] = {
    {"tprodukt_list_order", "tProdukt (lower(PR_QVNO) NULLS FIRST) INCLUDE (PR_QVNO, PR_DELE, ID_PROD)", true},
    {"tprodukt_list_by_deleted",
     "tProdukt (PR_DELE NULLS FIRST, lower(PR_QVNO) NULLS FIRST) INCLUDE (PR_QVNO, PR_DELE, ID_PROD)", true},
    {"tprodukt_list_by_deleted_desc",
     "tProdukt (PR_DELE DESC NULLS LAST, lower(PR_QVNO) NULLS FIRST) INCLUDE (PR_QVNO, PR_DELE, ID_PROD)", true},
    {"tlvk_list", "tLVK (ID_LVK, LVK_FILE, LVK_MEANUM, ID_FMT)", false},
};

bool HasIndex(const CatalogueConnection &connection, const QString &name)
{
    const QString sql = connection.engine() == SqlEngine::Sqlite
                            ? QStringLiteral("SELECT count(*) > 0 FROM sqlite_master WHERE type = 'index' AND name = ?")
                            : QStringLiteral("SELECT to_regclass(?) IS NOT NULL");
    return ScalarSql(connection.db(), sql, {name}).toBool();
}

void CreateListIndexes(CatalogueConnection &connection)
{
    for (const ListIndex &index : kListIndexes) {
        const QString name = QLatin1String(index.name);
        if ((index.serverOnly && connection.engine() != SqlEngine::Postgres) || HasIndex(connection, name))
            continue;
        WriteTransaction transaction(connection);
        if (HasIndex(connection, name))
            continue;
        RunSql(connection.db(), QStringLiteral("CREATE INDEX %1 ON %2").arg(name, QLatin1String(index.definition)));
        if (connection.engine() == SqlEngine::Sqlite)
            RunSql(connection.db(), QStringLiteral("ANALYZE ") + name);
        transaction.commit();
    }
}

}  // namespace

void UpgradeSchema(CatalogueConnection &connection, const std::function<void()> &upgrading)
{
    bool told = false;
    for (const UpgradeStep &step : UpgradeSteps()) {
        if (!Probe(connection, step.probe)) {
            if (upgrading && !std::exchange(told, true))
                upgrading();
            Upgrade(connection, step);
        }
        for (const char *query : step.thenOpen)
            RunSql(connection.db(), ProbeSql(connection.engine(), QString::fromLatin1(query)));
    }
    CreateListIndexes(connection);
}

void FillUpgradedColumns(const CatalogueConnection &connection,
                         const std::function<bool(const QString &table, const QString &column)> &held)
{
    for (const UpgradeStep &step : UpgradeSteps()) {
        const QStringList probe = QString::fromLatin1(step.probe).split(u' ');  // SELECT column FROM table
        if (step.fill && !held(probe[3], probe[1]))
            step.fill(connection);
    }
}

}  // namespace brisel
