// Where a catalogue lives: a file (SQLite, BRSL32.MDB by default) or a PostgreSQL database,
// written as a URI "postgresql://user@host:port/dbname?key=value" or in libpq's keyword form
// "host=... port=... dbname=... user=...". Any other text is a file path.
//
// Secrets stay with libpq: a password comes from ~/.pgpass, PGPASSWORD or a service file
// (PGSERVICE, "service=name"), or is typed into the program for one run. Name() never
// contains it, so neither a message nor the settings file ever shows a password.
#pragma once

#include <QMap>
#include <QString>

namespace brisel {

class CatalogueLocation {
public:
    CatalogueLocation() = default;
    // Parses a location; a server location that cannot be read throws CatalogueError.
    static CatalogueLocation Parse(const QString &text);
    static CatalogueLocation File(const QString &path);

    bool IsServer() const { return mServer; }
    // The file path (files only).
    const QString &Path() const { return mPath; }

    // libpq connection keywords of a server location (host, port, dbname, user, password, ...).
    QString Keyword(const QString &name) const { return mKeywords.value(name); }
    const QMap<QString, QString> &Keywords() const { return mKeywords; }
    void SetPassword(const QString &password);

    // The location as the user names it, for messages and the settings file: the file path, or
    // "postgresql://user@host:port/dbname?key=value" with every keyword but the password.
    // Parse() reads it back.
    QString Name() const;

private:
    bool mServer = false;
    QString mPath;
    QMap<QString, QString> mKeywords;
};

}  // namespace brisel
