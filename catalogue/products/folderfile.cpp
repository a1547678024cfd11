/*
 * Joins a folder with the last path component of a stored name, cutting at whichever of '/', '\'
 * or ':' comes last.
 */
#include "catalogue/products/folderfile.h"

#include <QDir>

namespace brisel {

QString FolderFile(const QString &folder, const QString &storedName)
{
    // Example: " C:\pics\lamp.jpg " trims to "C:\pics\lamp.jpg", and the last separator leaves
    // "lamp.jpg". With no separator, cut stays -1 and the whole name is used.
    const QString trimmed = storedName.trimmed();
    qsizetype cut = -1;
    for (const QChar separator : {u'/', u'\\', u':'})
        cut = std::max(cut, trimmed.lastIndexOf(separator));
    const QString name = trimmed.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return QDir(folder).filePath(name);
}

}  // namespace brisel
