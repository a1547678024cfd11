// MessageFileEditor: edits a destination message file beside a source message file, one row per
// entry of the source: source value, destination value, key.
#pragma once

#include "translation/languagefile.h"

#include <QDialog>
#include <vector>

namespace brisel {

class TranslationTable;

class MessageFileEditor : public QDialog {
    Q_OBJECT
public:
    // A missing destination file is first written as a copy of the source.
    MessageFileEditor(const QString &sourceFile, const QString &destinationFile);

    // OK: writes every row's destination value (empty ones too) and the destination file.
    void accept() override;
    // Closing in any other way asks "exit without saving changes ?"; only Yes closes.
    void reject() override;

private:
    MessageFileEditor(const QString &sourceFile, const QString &destinationFile, LanguageFile source);

    struct Entry {
        QString Section;
        QString Key;
    };
    LanguageFile mDestination;
    std::vector<Entry> mEntries;
    TranslationTable *mTable;
};

// Runs the editor modally; nothing happens when the source file does not exist.
void OpenMessageEditor(const QString &sourceFile, const QString &destinationFile);

}  // namespace brisel
