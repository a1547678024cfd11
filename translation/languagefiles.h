// The two language files of each program language, next to the program: KVRLANG + extension.
#pragma once

#include <QString>

namespace brisel {

inline constexpr int LanguageCount = 5;  // 0 German, 1 English, 2 French, 3 Dutch, 4 Spanish

// Form-text file (window and menu texts) and message file of a language; a number outside
// 0-4 counts as English.
QString FormTextFileName(const QString &programFolder, int language);
QString MessageFileName(const QString &programFolder, int language);

}  // namespace brisel
