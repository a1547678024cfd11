// Where the file dialogs of print, PDF and export output start.
#pragma once

#include <QString>

namespace brisel {

// The user's documents folder when it exists, else the home folder.
QString DocumentsFolder();

}  // namespace brisel
