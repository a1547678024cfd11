// Helpers of the catalogue tests: a scratch folder and direct reads of a catalogue.
#pragma once

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/sqlrun.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace brisel::test {

inline QString TestData(const QString &name)
{
    return QStringLiteral(BRISEL_TEST_DATA "/") + name;
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline QVariant Value(const CatalogueConnection &connection, const QString &sql, const QVariantList &values = {})
{
    return ScalarSql(connection.db(), sql, values);
}

inline bool HasColumn(const CatalogueConnection &connection, const QString &table, const QString &column)
{
    return TableColumns(connection.db(), table).contains(column.toUpper());
}

// Every column and every row of the catalogue's tables, as text, for comparing whole catalogues:
// values the same on both engines give the same text (bytes as bytes, an empty value as "<null>").
inline QString CatalogueDump(const CatalogueConnection &connection)
{
    QString dump;
    const std::pair<const char *, const char *> tables[] = {
        {"tProdukt", "ID_PROD"}, {"tLVK", "ID_LVK"},   {"tManu", "ID_MANU"},     {"tLampen", "ID_LAMP"},
        {"LampGrp", "ID_LGRP"},  {"tGrp", "ID_GRP"},   {"tBallast", "ID_VG"},    {"tText", "ID_TXT"},
        {"tImage", "ID_IMG"},    {"tSketch", "ID_SKT"}, {"tFormats", "ID_FMT"},  {"tLNames", "ID_LN"},
        {"tID", "ID_PROD"},      {"tCSV", "ID_CSV"},   {"tModel3D", "ID_M3D"},  {"tFigures", "ID_PROD"}};
    for (const auto &[table, key] : tables) {
        QStringList columns = TableColumns(connection.db(), QLatin1String(table)).values();
        columns.sort();
        dump += QLatin1String(table) + QStringLiteral(": ") + columns.join(u',') + u'\n';
        QSqlQuery rows = RunSql(connection.db(), QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ")
                                                     + QLatin1String(table) + QStringLiteral(" ORDER BY ") + QLatin1String(key));
        while (rows.next())
            for (int i = 0; i < columns.size(); ++i)
                dump += (rows.value(i).isNull() ? QStringLiteral("<null>") : rows.value(i).toString())
                        + (i + 1 < columns.size() ? u'|' : u'\n');
    }
    return dump;
}

}  // namespace brisel::test
