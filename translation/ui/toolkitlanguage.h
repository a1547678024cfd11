// The toolkit's own texts (the file, print and preview dialogs, key names, context menus of text
// fields) in the program language, from the translations installed with the toolkit.
#pragma once

namespace brisel {

// Replaces the toolkit's translation by that of the language (0 German, 1 English, 2 French,
// 3 Dutch, 4 Spanish); English and a missing translation leave the toolkit's English texts.
// False when the translation of a language other than English is not installed.
bool UseToolkitLanguage(int language);

}  // namespace brisel
