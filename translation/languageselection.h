// The languages of this run: the program language, whose form-text file translates every window
// and whose message file opens the message table at start, and the translation language, whose
// files the translation editors write. Start-up sets both from the setting LANG; the setup
// dialog changes them. The translation language is not stored.
#pragma once

#include <QString>

namespace brisel {

struct LanguageSelection {
    QString Folder;       // program folder: the language files lie there
    int Program = 1;      // 0 German, 1 English, 2 French, 3 Dutch, 4 Spanish
    int Translation = 1;  // equals Program at start

    QString FormTextFile() const;
    QString MessageFile() const;
    QString TranslationFormTextFile() const;
    QString TranslationMessageFile() const;
};

// The selection of this run.
LanguageSelection &Languages();

}  // namespace brisel
