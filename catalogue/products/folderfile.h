// Files that the catalogue names by a stored name inside a configured folder (pictures,
// sketches): only the stored name's last path component is used, so that a stored name can
// never point outside the folder.
#pragma once

#include <QString>

namespace brisel {

// folder + the last component of the stored name (after the last '/', '\' or ':'); empty when
// that component is empty, "." or "..".
QString FolderFile(const QString &folder, const QString &storedName);

}  // namespace brisel
