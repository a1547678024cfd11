// The settings file written when a dialog that changes settings is confirmed, so that a crash or
// a kill afterwards loses nothing.
#pragma once

#include <QString>

namespace brisel {

struct SetupData;

// Writes every setting to the file at once (the store replaces the file whole). A file that
// cannot be written is reported in an error box naming it.
void StoreSettings(const SetupData &data, const QString &settingsPath);

}  // namespace brisel
