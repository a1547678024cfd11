/*
 * Maps a program language index to a column suffix or a language code through fixed tables, with
 * any out-of-range index falling back to index 1.
 */
#include "catalogue/products/languagecolumn.h"

namespace brisel {

QString LanguageSuffix(int language)
{
    // Index 4 reuses "09", so Spanish reads the same column as English. Language 7 or -1 becomes 1
    // and also gives "09".
    static const char *const suffixes[] = {"07", "09", "12", "16", "09"};
    if (language < 0 || language >= int(std::size(suffixes)))
        language = 1;
    return QLatin1String(suffixes[language]);
}

QString ProgramLanguageCode(int language)
{
    static const char *const codes[] = {"de", "en", "fr", "nl", "es"};
    if (language < 0 || language >= int(std::size(codes)))
        language = 1;
    return QLatin1String(codes[language]);
}

QString LanguageColumn(const QString &family, int language)
{
    return family + LanguageSuffix(language);
}

}  // namespace brisel
