/*
 * Builds a modal dialog that lists each keyed entry of a source language file beside the
 * destination file's value for the same section and key, lets only the destination column be
 * edited, and writes that column back on OK. The public constructor loads the source and delegates
 * to a private one. That constructor first makes sure the destination exists through
 * DestinationTable, then fills the table and records each row's section and key in mEntries in the
 * same order. accept relies on that order to map row i back to its key, and reject closes only
 * after a confirmation.
 */
#include "translation/ui/messagefileeditor.h"

#include "translation/messagetable.h"
#include "translation/ui/dialogbuttons.h"
#include "translation/ui/translationtable.h"
#include "translation/ui/messageboxsink.h"
#include "translation/ui/messagedialog.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisel {

namespace {

enum Column { SourceColumn, DestinationColumn, KeyColumn };

// The destination table, after copying the source to a missing destination file.
LanguageFile DestinationTable(LanguageFile &source, const QString &destinationFile)
{
    // The copy is tried only when the destination is absent; a failed save is reported, but
    // construction goes on and the destination is still opened by name.
    if (!QFile::exists(destinationFile) && !source.SaveToFile(destinationFile))
        ReportUnwritableLanguageFile(MessageBoxSink::Instance(), destinationFile, source.ErrorString());
    return LanguageFile(destinationFile);
}

void FileLabel(const QString &caption, const QString &file, QGridLayout *grid, int row, QWidget *parent)
{
    grid->addWidget(new QLabel(caption, parent), row, 0);
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(file);
    grid->addWidget(label, row, 1);
}

}  // namespace

MessageFileEditor::MessageFileEditor(const QString &sourceFile, const QString &destinationFile)
    : MessageFileEditor(sourceFile, destinationFile, LanguageFile(sourceFile))
{
}

// mDestination is initialised from source before the body reads source, so a missing destination
// is copied before any destination value is read. Taking source by value lets the public
// constructor pass a freshly loaded file.
MessageFileEditor::MessageFileEditor(const QString &sourceFile, const QString &destinationFile, LanguageFile source)
    : mDestination(DestinationTable(source, destinationFile))
{
    setWindowTitle(QStringLiteral("message translator"));
    setModal(true);

    auto *files = new QGridLayout;
    FileLabel(QStringLiteral("SOURCE"), sourceFile, files, 0, this);
    FileLabel(QStringLiteral("DEST"), destinationFile, files, 1, this);
    files->setColumnStretch(1, 1);

    mTable = new TranslationTable({QStringLiteral("origin"), QStringLiteral("destination"), QStringLiteral("item name")},
                            {226, 249, 150}, DestinationColumn, this);
    // The minimum width is the sum of the three column widths plus a 24-pixel margin: 226 + 249 +
    // 150 + 24 = 649.
    mTable->setMinimumWidth(226 + 249 + 150 + 24);
    for (int s = 0; s < source.SectionCount(); ++s) {
        const LanguageSection &section = source.Section(s);
        for (const LanguageEntry &entry : section.Entries) {
            if (entry.Key.isEmpty())
                continue;  // an entry without a key cannot be written back
            // The row equals the current size of mEntries, so table row i and mEntries[i] stay
            // paired even when keyless entries are skipped.
            const int row = static_cast<int>(mEntries.size());
            mEntries.push_back({section.Name, entry.Key});
            mTable->SetRow(row, {entry.Value, mDestination.ReadString(section.Name, entry.Key, QString()), entry.Key},
                           true);
            // The key cell's tool tip names the section, since the same key can occur in several
            // sections.
            mTable->item(row, KeyColumn)->setToolTip(section.Name);
        }
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addWidget(mTable, 1);
    layout->addLayout(OkAbortButtons(this));
    resize(sizeHint().width(), 440);
}

void MessageFileEditor::accept()
{
    // An open cell editor is committed first; otherwise the text being typed would not be in the
    // cell read below.
    mTable->FinishEdit();
    // Every row is written, unchanged or empty ones too, under the section and key recorded at the
    // same index.
    for (size_t i = 0; i < mEntries.size(); ++i)
        mDestination.WriteString(mEntries[i].Section, mEntries[i].Key,
                                 mTable->Cell(static_cast<int>(i), DestinationColumn));
    // A failed save is reported, but the dialog still closes.
    if (!mDestination.Save())
        ReportUnwritableLanguageFile(MessageBoxSink::Instance(), mDestination.FileName(), mDestination.ErrorString());
    QDialog::accept();
}

void MessageFileEditor::reject()
{
    // Any answer other than Yes leaves the dialog open with its edits.
    if (ConfirmMessage(QStringLiteral("exit without saving changes ?")) == MsgButton::Yes)
        QDialog::reject();
}

void OpenMessageEditor(const QString &sourceFile, const QString &destinationFile)
{
    // With no source file nothing opens, so a missing source is never copied to the destination.
    if (!QFile::exists(sourceFile))
        return;
    MessageFileEditor editor(sourceFile, destinationFile);
    editor.exec();
}

}  // namespace brisel
