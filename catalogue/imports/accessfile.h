// An Access database file (Jet 3 or Jet 4) opened for reading through mdbtools' library, with the
// guards the library lacks for files from outside: the file's size and page count are checked
// before the library sees it, every table definition chain is walked for loops first, and long
// values (memo, OLE) are read here, bounded by the file, instead of by the library. The file is
// never written to.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace brisel {

enum class AccessVersion { Jet3, Jet4 };

// Whether the file starts like an Access database (a Jet definition page).
bool LooksLikeAccessFile(const QString &path);

class AccessFile {
public:
    // Throws CatalogueError naming the file when it cannot be read as a Jet 3 or Jet 4 database.
    explicit AccessFile(const QString &path);
    ~AccessFile();
    AccessFile(const AccessFile &) = delete;
    AccessFile &operator=(const AccessFile &) = delete;

    AccessVersion Version() const { return mVersion; }
    QString VersionName() const;
    const QString &Path() const { return mPath; }

    // The user tables, in the order of the file's catalogue.
    QStringList Tables() const;
    // The columns of a table, in their order.
    QStringList Columns(const QString &table);
    // Calls row with each row's values in column order: NULL, qlonglong, double, QString (texts,
    // memos; dates as catalogue date texts) or QByteArray (binary, OLE). A row whose long value
    // is damaged comes with its text in damage and NULL for the value. Returns the rows read;
    // stops early when row returns false. Throws CatalogueError for a damaged table.
    using RowSink = std::function<bool(const QVariantList &values, const QString &damage)>;
    int ReadRows(const QString &table, const RowSink &row);

private:
    struct Library;
    QString mPath;
    AccessVersion mVersion = AccessVersion::Jet4;
    qint64 mPageCount = 0;
    std::unique_ptr<Library> mLibrary;
};

}  // namespace brisel
