// The catalogue's statements are written in the Jet dialect of the original catalogue file.
// This is the one place that turns them into SQLite: the Jet types LONG and MEMO become
// INTEGER and TEXT, and an ALTER TABLE that adds several columns becomes one statement per
// column (SQLite adds one column at a time). Other statements pass unchanged.
#pragma once

#include <QString>
#include <QStringList>

namespace brisel {

QStringList JetToSqlite(const QString &statement);

}  // namespace brisel
