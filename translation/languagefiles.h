// The two language files of each program language, next to the program: KVRLANG + extension.
// Installed, the programs lie in PREFIX/bin and the files they were delivered with (the language
// files, the demo catalogue) in PREFIX/share/brisel.
#pragma once

#include <QString>

namespace brisel {

inline constexpr int LanguageCount = 5;  // 0 German, 1 English, 2 French, 3 Dutch, 4 Spanish

// The folder of the delivered files: programFolder/../share/brisel when it exists (installed),
// else programFolder itself (the build folder).
QString DeliveredDataFolder(const QString &programFolder);
// Whether the program runs installed: DeliveredDataFolder is not the program folder.
bool RunsInstalled(const QString &programFolder);

// Form-text file (window and menu texts) and message file of a language; a number outside
// 0-4 counts as English.
QString FormTextFileName(const QString &programFolder, int language);
QString MessageFileName(const QString &programFolder, int language);

}  // namespace brisel
