// A catalogue of many products for the benchmarks: reference rows (manufacturers, lamps,
// groups, ballasts, pictures, sketches) and per product one stored distribution, with article
// numbers, names and references spread the way a real catalogue has them.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QThread>
#include <random>

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/common/storedform.h"

namespace brisel {

// Builds the catalogue at path and fills it in one write transaction: the reference tables first,
// then one tLVK row per product and one tProdukt row per product, both keyed 1..products. The
// generator is seeded with the fixed value 4711 and draws in a fixed order, so a given product
// count yields the same rows on every run with the same standard library.
inline void GenerateCatalogue(const QString &path, int products)
{
    CreateCatalogue(path);
    CatalogueConnection connection(path);
    const QSqlDatabase &db = connection.db();
    std::mt19937 random(4711);
    // Draws uniformly from 1..n inclusive. Zero-based lookups subtract one: words[pick(14) - 1]
    // indexes 0..13, and pick(2) - 1 gives 0 or 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    const QStringList words = {"Downlight", "Spot", "Panel", "Linear", "Wallwasher", "Bollard", "Pendant",
                               "Recessed", "Surface", "Track", "Floodlight", "Highbay", "Street", "Uplight"};
    constexpr int manufacturers = 40, lamps = 300, groups = 30, ballasts = 25, pictures = 2000;

    // Every insert below runs inside this transaction, which is committed only after the tID
    // update.
    WriteTransaction transaction(connection);
    QSqlQuery insert(db);
    // Binds the values by position to whichever statement was prepared last, so each prepare must
    // come before its loop. The result of exec is not checked.
    const auto run = [&insert](const QVariantList &values) {
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        insert.exec();
    };
    insert.prepare(QStringLiteral("INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (?, ?)"));
    for (int i = 1; i <= manufacturers; ++i)
        run({i, QStringLiteral("Maker %1").arg(i)});
    insert.prepare(QStringLiteral("INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_TC, LAMP_FLUX, LAMP_WATT)"
                                  " VALUES (?, ?, ?, ?, ?)"));
    // Wattage i % 150 + 5 runs from 5 to 154 W, so i = 150 gives 5 W again. Colour temperature
    // runs from 2700 to 6600 in steps of 100.
    for (int i = 1; i <= lamps; ++i)
        run({i, QStringLiteral("LAMP %1W").arg(i % 150 + 5), QString::number(2700 + 100 * (i % 40)), 100 * i, i % 150 + 5});
    insert.prepare(QStringLiteral("INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09, GRP_NUM) VALUES (?, ?, ?, ?)"));
    for (int i = 1; i <= groups; ++i)
        run({i, QStringLiteral("Gruppe %1").arg(i), QStringLiteral("group %1").arg(i), i});
    insert.prepare(QStringLiteral("INSERT INTO tBallast (ID_VG, VG_NAME09, VG_NAME) VALUES (?, ?, ?)"));
    for (int i = 1; i <= ballasts; ++i)
        run({i, QStringLiteral("ballast %1").arg(i), QStringLiteral("EVG %1").arg(i)});
    // Images and sketches have the same two-column shape, so one loop splices each table and its
    // columns into the statement.
    for (const char *table : {"tImage (ID_IMG, IMG_NAME)", "tSketch (ID_SKT, SKT_NAME)"}) {
        insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(table)));
        for (int i = 1; i <= pictures; ++i)
            run({i, QStringLiteral("PIC%1.JPG").arg(i, 5, 10, QChar(u'0'))});
    }

    // A stored distribution of a typical size: about 1.5 kB of base64.
    std::string file;
    // Four hundred random numbers of up to six digits, each ending in CRLF. The result is encoded
    // once and shared by every distribution row.
    for (int i = 0; i < 400; ++i)
        file += std::to_string(pick(100000)) + "\r\n";
    const QString stored = QString::fromStdString(EncodeStoredForm(file));
    // Format id 1 fills three of the seven slots, so it is picked about three times as often as
    // each other id.
    const int formats[] = {1, 1, 1, 5, 6, 7, 8};
    insert.prepare(QStringLiteral("INSERT INTO tLVK (ID_LVK, LVK_NAME, LVK_MEANUM, LVK_NUM, ID_FMT, ID_MANU, LVK_DATE,"
                                  " LVK_CHANGE, LVK_FILE, LVK_LAMPNO, ID_LAMP, LVK_DATA, LVK_COMPR, LVK_BIN)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"));
    for (int i = 1; i <= products; ++i) {
        // The year runs from 2001 to 2024 and the day only up to 28, so every month gets a valid
        // date.
        const QString date = QStringLiteral("20%1-%2-%3 12:00:00")
                                 .arg(pick(24), 2, 10, QChar(u'0'))
                                 .arg(pick(12), 2, 10, QChar(u'0'))
                                 .arg(pick(28), 2, 10, QChar(u'0'));
        run({i, words[pick(words.size()) - 1], QStringLiteral("R%1").arg(pick(999999)), QString::number(i),
             formats[pick(7) - 1], pick(manufacturers), date, date,
             QStringLiteral("L%1.LDT").arg(pick(9999999), 7, 10, QChar(u'0')), pick(4), pick(lamps), stored});
    }
    // ID_LVK, ID_TYPE, PR_FACT and PR_VERSION are literals in the statement. The 19 placeholders
    // take the bound values, and ID_LVKORI receives i, so product i refers to distribution i.
    insert.prepare(QStringLiteral("INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_FNAME, PR_DELE, ID_LVK, ID_LVKORI,"
                                  " PR_LASTCHANGE, ID_MANU, ID_TYPE, ID_LAMP, PR_LEN, PR_WID, PR_HGT, PR_PUBLIC,"
                                  " PR_FACT, PR_SYSPOWER, PR_LAMPNO, ID_GRP, ID_VG, ID_IMG, ID_SKT, PR_VERSION)"
                                  " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1.0, ?, ?, ?, ?, ?, ?, 1)"));
    for (int i = 1; i <= products; ++i) {
        // The first part, pick(900) + 99, runs from 100 to 999, followed by a zero-padded
        // five-digit number such as 512-00042.
        const QString article = QStringLiteral("%1-%2").arg(pick(900) + 99).arg(pick(99999), 5, 10, QChar(u'0'));
        const QString name = words[pick(words.size()) - 1] + u' ' + QString::number(pick(500));
        // pick(100) == 1 marks about one product in a hundred with PR_DELE = 1.
        run({i, article, name, QStringLiteral("F%1").arg(i), pick(100) == 1 ? 1 : 0, i,
             QStringLiteral("2024-%1-01 08:00:00").arg(pick(12), 2, 10, QChar(u'0')), pick(manufacturers), pick(lamps),
             pick(1500), pick(300), pick(200), pick(2) - 1, pick(400), pick(4), pick(groups), pick(ballasts),
             pick(pictures), pick(pictures)});
    }
    // Records the highest product key written.
    RunSql(db, QStringLiteral("UPDATE tID SET ID_PROD = ?"), {products});
    transaction.commit();
    RefreshAfterBulkLoad(db);
    // A server marks the rows visible to all only once no older snapshot is left (a busy
    // autovacuum holds one for a while): measure the catalogue as it settles, not before.
    for (int tries = 0; tries < 100 && EngineOf(db) == SqlEngine::Postgres
                        && !ScalarSql(db, QStringLiteral("SELECT relallvisible >= relpages FROM pg_class"
                                                         " WHERE oid = to_regclass('tprodukt')")).toBool();
         ++tries) {
        // On PostgreSQL, waits up to 100 times 200 ms (20 s) until every page of tprodukt counts
        // as all-visible. A file catalogue fails the engine test and never waits.
        QThread::msleep(200);
        RefreshAfterBulkLoad(db);
    }
}

}  // namespace brisel
