// Helpers of the catalogue tests: a scratch folder and direct reads of a catalogue.
#pragma once

#include "catalogue/catalogueconnection.h"
#include "catalogue/sqlrun.h"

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

}  // namespace brisel::test
