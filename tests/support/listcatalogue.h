// A catalogue for the tests of the product list: thousands of products whose every list column
// holds what a real catalogue may hold (equal values, texts differing in case only, empty texts
// and missing references, tabs, line breaks, quotes, control characters and non-Latin text,
// fractions and large numbers) and some deleted products. Made by arithmetic on the product
// number, so it is the same on every run and on both engines. Article numbers differ even
// without regard to case, so every order of the list is fully determined.
#pragma once

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/schema/catalogueschema.h"
#include "catalogue/engine/sqlrun.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <iterator>

namespace brisel::test {

inline void GenerateListCatalogue(const QString &location, int products)
{
    CreateCatalogue(location);
    CatalogueConnection connection(location);
    const QSqlDatabase &db = connection.db();
    WriteTransaction transaction(connection);
    QSqlQuery insert(db);
    const auto run = [&insert](const QString &sql, const QVariantList &values) {
        insert.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        if (!insert.exec())
            throw CatalogueError(sql + QStringLiteral(": ") + insert.lastError().text());
    };
    const QVariant none(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<int>());
    // Texts that a list must carry unchanged into both output formats.
    const QStringList odd = {QStringLiteral("O'Brien"), QStringLiteral("M\u00fcller & S\u00f6hne"),
                             QStringLiteral("tab\there"), QStringLiteral("line\r\nbreak"),
                             QStringLiteral("say \"lux\""), QStringLiteral("back\\slash /"),
                             QStringLiteral("\U0001F4A1 light"), QStringLiteral("bell\u0007 and \u001f"),
                             QStringLiteral(""), QStringLiteral("\u20ac 12,50 \u00b5m \u4e2d\u6587")};
    const auto text = [&](const char *stem, int n, int spread) -> QVariant {
        if (n % 53 == 7)
            return none;
        if (n % 17 == 3)
            return odd[n % odd.size()];
        const QString word = QLatin1String(stem) + QString::number(n % spread);
        return n % 5 == 1 ? word.toUpper() : word;  // the same text in other case
    };
    for (int i = 1; i <= 40; ++i)
        run(QStringLiteral("INSERT INTO tManu (ID_MANU, MANU_NAME) VALUES (?, ?)"), {i, text("maker ", i * 7, 23)});
    for (int i = 1; i <= 60; ++i)
        run(QStringLiteral("INSERT INTO tLampen (ID_LAMP, LAMP_NAME, LAMP_TC, LAMP_FLUX) VALUES (?, ?, ?, ?)"),
            {i, text("lamp ", i * 3, 31), i % 6 == 0 ? none : QVariant(QString::number(2700 + 100 * (i % 9))),
             i % 11 == 0 ? noNumber : QVariant(i * 250)});
    for (int i = 1; i <= 12; ++i)
        run(QStringLiteral("INSERT INTO tGrp (ID_GRP, GRP_NAME07, GRP_NAME09, GRP_NAME12, GRP_NAME16, GRP_NUM)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {i, text("Gruppe ", i, 5), text("group ", i * 2, 7), text("groupe ", i * 3, 4), text("gruppo ", i * 5, 6), i});
    for (int i = 1; i <= 9; ++i)
        run(QStringLiteral("INSERT INTO tBallast (ID_VG, VG_NAME07, VG_NAME09, VG_NAME12, VG_NAME16) VALUES (?, ?, ?, ?, ?)"),
            {i, text("VG ", i, 4), text("ballast ", i * 2, 5), text("ballast ", i * 3, 3), text("reattore ", i, 8)});
    for (int i = 1; i <= 80; ++i) {
        run(QStringLiteral("INSERT INTO tImage (ID_IMG, IMG_NAME) VALUES (?, ?)"), {i, text("pic", i * 13, 47)});
        run(QStringLiteral("INSERT INTO tSketch (ID_SKT, SKT_NAME) VALUES (?, ?)"), {i, text("skt", i * 11, 37)});
    }
    // A reference that is missing (0, empty or to no row) shows as an empty joined column.
    const auto reference = [&](int n, int rows) -> QVariant {
        if (n % 29 == 0)
            return noNumber;
        return n % 31 == 0 ? 0 : n % 37 == 0 ? rows + 5 : n % rows + 1;
    };
    const int formats[] = {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 99};
    const double fractions[] = {1.0, 0.1, 2500.125, 1e-7, 1.0 / 3.0, -4.5, 123456789.25, 0.0};
    for (int i = 1; i <= products; ++i) {
        const int n = i * 7919 % 100003;  // spread, not in key order
        run(QStringLiteral("INSERT INTO tLVK (ID_LVK, LVK_FILE, LVK_MEANUM, ID_FMT, LVK_DATA) VALUES (?, ?, ?, ?, ?)"),
            {i, text("L", n, 211), text("r-", n / 3, 97), formats[n % std::size(formats)], QStringLiteral("x")});
        const QString article = (n % 4 == 0 ? QStringLiteral("a-") : QStringLiteral("A-")) + QString::number(n)
                                + (n % 19 == 0 ? QStringLiteral(" \u00e9") : QString());
        run(QStringLiteral(
                "INSERT INTO tProdukt (ID_PROD, PR_QVNO, PR_NAME, PR_FNAME, PR_BEA, PR_EXP, ID_LVK, ID_LVKORI,"
                " PR_LASTCHANGE, ID_MANU, PR_DELE, ID_TYPE, ID_LAMP, PR_LEN, PR_WID, PR_HGT, PR_LLEN, PR_LWID, PR_LH0,"
                " PR_LH90, PR_LH180, PR_LH270, PR_PUBLIC, PR_FACT, PR_MH, PR_SYSPOWER, PR_INHART, ID_TXT, PR_LTYP,"
                " PR_LAMPNO, ID_GRP, ID_VG, ID_IMG, ID_SKT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {i, article, text("Spot ", n, 150), text("F", n, 400), text("op ", n, 6), n % 3 == 0 ? noNumber : QVariant(n % 2),
             n % 9 == 0 ? QVariant(i) : QVariant(0), i,
             n % 41 == 0 ? none : QVariant(QStringLiteral("20%1-%2-%3 %4:00:00")
                                               .arg(10 + n % 15).arg(1 + n % 12, 2, 10, QChar(u'0'))
                                               .arg(1 + n % 28, 2, 10, QChar(u'0')).arg(n % 24, 2, 10, QChar(u'0'))),
             reference(n, 40), n % 67 == 0 ? QVariant(1) : n % 71 == 0 ? noNumber : QVariant(0), n % 3,
             reference(n * 3, 60), n % 2000, n % 300, n % 43 == 0 ? noNumber : QVariant(n % 150), n % 90, n % 45,
             n % 10, n % 11, n % 12, n % 13, n % 2, n % 13 == 0 ? QVariant(QMetaType::fromType<double>())
                                                               : QVariant(fractions[n % std::size(fractions)]),
             n % 7 == 0 ? QVariant(2500.0) : QVariant(double(n % 5000) / 8.0),
             n % 97 == 0 ? QVariant(qlonglong(3000000000) + n) : QVariant(n % 400), text("B-", n, 50),
             n % 23, n % 4, n % 6, reference(n * 5, 12), reference(n * 7, 9),
             reference(n * 11, 80), reference(n * 13, 80)});
    }
    RunSql(db, QStringLiteral("UPDATE tID SET ID_PROD = ?"), {products});
    transaction.commit();
}

}  // namespace brisel::test
