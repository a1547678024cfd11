// The settings store: SetupData in an INI file of the user's configuration folder, one file per
// user (NVT/BRSL32_2.ini), sections and keys as in SetupData. Texts are stored as they are;
// integers and booleans ("1"/"0") as decimal text; reals as the shortest text that reads back
// to the same number. A missing or unreadable value reads as its default.
#pragma once

#include <QString>
#include <QStringList>

namespace brisel {

struct SetupData;

// The per-user settings file: <configuration folder>/NVT/BRSL32_2.ini.
QString DefaultSettingsPath();

// Fills data from the store. StartFolder and ProgramFolder must be set; they are kept, every
// other field is reset first. Creates OUTDIR, IMADIR and SKTDIR when missing (one level).
// A number outside the range of its field keeps the default; the notes returned name each one
// ("FILE: [SECTION] KEY=VALUE is outside ..."), the file as shownName (the path when empty).
QStringList ReadSetupData(SetupData &data, const QString &settingsPath, const QString &shownName = {});

// Writes every stored field; false when the file could not be written.
bool WriteSetupData(const SetupData &data, const QString &settingsPath);

}  // namespace brisel
