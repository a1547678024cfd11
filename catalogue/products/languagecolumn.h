// Multilingual catalogue columns end in a language suffix: 07 German, 09 English, 12 French,
// 16 Italian. The program language selects the one shown; Spanish and unknown languages read
// the English column.
#pragma once

#include <QString>

namespace brisel {

// The suffix of a program language (0 German, 1 English, 2 French, 3 Dutch, 4 Spanish).
QString LanguageSuffix(int language);
// The language's code: "de", "en", "fr", "nl", "es" (English outside 0-4).
QString ProgramLanguageCode(int language);
// The column of a multilingual column family for the language: ("VG_NAME", 3) -> "VG_NAME16".
QString LanguageColumn(const QString &family, int language);

}  // namespace brisel
