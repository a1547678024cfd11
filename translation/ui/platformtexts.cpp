/*
 * Returns a message-box button or title text in the program language from a fixed table indexed by
 * language and by the PlatformText value.
 */
#include "translation/ui/platformtexts.h"

#include "translation/languageselection.h"

namespace brisel {

QString PlatformTextOf(PlatformText text)
{
    // By language (0 German, 1 English, 2 French, 3 Dutch, 4 Spanish), in the order of the
    // enumeration.
    static const char *const texts[5][8] = {
        {"OK", "&Ja", "&Nein", "Abbrechen", "&Alle", "Information", "Fehler", "Best\u00e4tigen"},
        {"OK", "&Yes", "&No", "Cancel", "&All", "Information", "Error", "Confirm"},
        {"OK", "&Oui", "&Non", "Annuler", "&Tous", "Information", "Erreur", "Confirmer"},
        {"OK", "&Ja", "&Nee", "Annuleren", "&Alle", "Informatie", "Fout", "Bevestigen"},
        {"Aceptar", "&S\u00ed", "&No", "Cancelar", "&Todos", "Informaci\u00f3n", "Error", "Confirmar"},
    };
    // A program language outside 0–4 falls back to row 1, so Program 7 yields the English texts.
    // The enum's order must match the columns: PlatformText::Cancel (3) picks the fourth column.
    const int language = Languages().Program >= 0 && Languages().Program < 5 ? Languages().Program : 1;
    return QString::fromUtf8(texts[language][static_cast<size_t>(text)]);
}

}  // namespace brisel
