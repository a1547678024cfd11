// Access databases (catalogue/imports/accessfile.h): every table's columns and rows read, as the move of
// an Access catalogue reads them.
#include "catalogue/imports/accessfile.h"
#include "catalogue/engine/catalogueerror.h"

#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    try {
        brisel::AccessFile access(file.fileName());
        for (const QString &table : access.Tables()) {
            access.Columns(table);
            access.ReadRows(table, [](const QVariantList &, const QString &) { return true; });
        }
    } catch (const brisel::CatalogueError &) {
    }
    return 0;
}
