// Moves a catalogue kept in an Access database (BRSL32.MDB of Jet 3 or Jet 4, any layout of the
// upgrade sequence) into a new catalogue: every table and column the catalogue knows, keys as
// they are. Columns an earlier layout lacked get the values the upgrade gives them. A row that
// cannot be taken over (no key, a key twice, a distribution that does not load, a reference to a
// row that does not exist, a damaged long value) is refused and named with its reason; unknown
// tables and columns are named and left out. The Access file is only read.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace brisel {

class MessageSink;

struct RefusedRow {
    QString key;  // the row's key as the file has it; empty when it has none
    QString reason;
};

struct MigratedTable {
    QString name;
    int read = 0;
    int written = 0;
    std::vector<RefusedRow> refused;
    QStringList leftOutColumns;  // in the file, unknown to the catalogue
    QStringList addedColumns;    // in the catalogue, not in the file: the upgrade's values
};

struct MigrationReport {
    QString source;
    QString target;
    QString kind;  // "Access (Jet 4)"
    std::vector<MigratedTable> tables;
    QStringList leftOutTables;
    QStringList missingTables;  // catalogue tables the file lacks: made empty, as the upgrade does
    int distributions = 0;      // stored distributions loaded and checked
    int withErrors = 0;         // of them, with findings of the data checks of severity error
    int withWarnings = 0;       // ... with warnings (and no error)
    int figures = 0;            // products whose figures were stored
};

// Progress of a migration: a table's rows so far, or the figures of products done of total
// (table "tFigures"). Returning false stops it; nothing is written then.
using MigrationProgress = std::function<bool(const QString &table, int done, int total)>;

// Writes the new catalogue at target (a file or a server location): a file is built beside it
// under another name and moved into place whole, replacing an existing file only when replace
// is set. Throws CatalogueError naming the file when the source is no catalogue (no tProdukt or
// no tLVK), cannot be read, the target exists, or the run is stopped; nothing is written then.
MigrationReport MigrateAccessCatalogue(const QString &source, const QString &target, bool replace,
                                       MessageSink &sink, const MigrationProgress &progress = {});

}  // namespace brisel
