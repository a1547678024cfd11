// The product list as text for scripts (brisel-cli catalogue list): tab-separated lines under a
// line of column names, or one JSON array with an object per product, its members in the order
// of their names as QJsonDocument writes them. Rows are written as the query gives them,
// through one buffer, so that a list of any length takes neither the whole document in memory
// nor a write per row.
#pragma once

#include "catalogue/products/productlist.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <string>

namespace brisel {

enum class ListFormat { Text, Json };

// Runs a statement of ProductListSql (productlist.h) and writes every row to out. False when out
// fails (a full disk, a closed pipe), with error set to the system's reason; a database error is
// thrown as CatalogueError.
bool WriteProductList(const QSqlDatabase &db, const SqlStatement &statement, ListFormat format, std::FILE *out,
                      std::string &error);

// One value as QJsonDocument writes a value of QJsonValue::fromVariant, appended to json (UTF-8).
void AppendJsonValue(std::string &json, const QVariant &value);

}  // namespace brisel
