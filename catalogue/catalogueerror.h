// Error of the catalogue database: the database's own message, prefixed with the file it concerns.
#pragma once

#include <QString>
#include <stdexcept>

namespace brisel {

class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const QString &message)
        : std::runtime_error(message.toStdString()), mMessage(message) {}

    const QString &message() const { return mMessage; }

private:
    QString mMessage;
};

}  // namespace brisel
