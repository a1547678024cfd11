#include "translation/ui/platformtexts.h"

#include "translation/languageselection.h"

namespace brisel {

QString PlatformTextOf(PlatformText text)
{
    // In the order of the enumeration.
    static const char *const english[] = {"OK", "&Yes", "&No", "Cancel", "&All", "Information", "Error", "Confirm"};
    static const char *const german[] = {"OK",          "&Ja",    "&Nein",
                                         "Abbrechen",   "&Alle",  "Information",
                                         "Fehler",      "Best\u00e4tigen"};
    const auto index = static_cast<size_t>(text);
    return QString::fromUtf8(Languages().Program == 0 ? german[index] : english[index]);
}

}  // namespace brisel
