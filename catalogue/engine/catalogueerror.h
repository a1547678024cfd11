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

// Another program kept the catalogue locked for writing beyond the busy timeout: "database is
// busy : <location>". Nothing of the failed transaction was written; running it again may succeed.
class CatalogueBusy : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// A product saved with the revision (PR_VERSION) it was loaded with, while someone else has saved
// or deleted it since. Nothing was written; the message says when the other change was saved.
class EditConflict : public CatalogueError {
public:
    EditConflict(const QString &message, const QString &lastChange, bool deleted)
        : CatalogueError(message), mLastChange(lastChange), mDeleted(deleted) {}

    const QString &lastChange() const { return mLastChange; }  // PR_LASTCHANGE of the other save
    bool deleted() const { return mDeleted; }

private:
    QString mLastChange;
    bool mDeleted;
};

// A server that wants a password it was not given, or refused the one it was given.
class PasswordRequired : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

}  // namespace brisel
