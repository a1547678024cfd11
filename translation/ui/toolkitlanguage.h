// The toolkit's own texts (the file, print and preview dialogs, key names, context menus of text
// fields) in the program language, from the translations installed with the toolkit.
#pragma once

#include <QString>

namespace brisel {

// Replaces the toolkit's translation by that of the language code ("de", "en", "fr", "nl",
// "es"); English and a missing translation leave the toolkit's English texts. False when the
// translation of a language other than English is not installed.
bool UseToolkitLanguage(const QString &code);

}  // namespace brisel
