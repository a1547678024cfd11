/*
 * Offers figure names in a popup for the word being typed and puts the chosen name in place of
 * that word. Each edit by the user runs OfferNames, which finds the word before the cursor, stores
 * its start and length, and then shows or hides the popup. InsertName later replaces exactly that
 * stored span, so it relies on OfferNames having run for the same word.
 */
#include "app/mainwindow/figurefilteredit.h"

#include "catalogue/figures/figurenames.h"
#include "translation/programmessages.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace brisel {

FigureFilterEdit::FigureFilterEdit(QWidget *parent) : QLineEdit(parent), mCompleter(new QCompleter(FigureNameList(), this))
{
    // An example with the program language's keyword.
    setPlaceholderText(QStringLiteral("lor >= 80 %1 ugr_c0 <= 19")
                           .arg(GetMessage(QStringLiteral("FIGSRCH"), QStringLiteral("KWAND"), QStringLiteral("and"))));
    mCompleter->setWidget(this);
    mCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    mCompleter->setCompletionMode(QCompleter::PopupCompletion);
    connect(this, &QLineEdit::textEdited, this, &FigureFilterEdit::OfferNames);
    connect(mCompleter, qOverload<const QString &>(&QCompleter::activated), this, &FigureFilterEdit::InsertName);
}

std::pair<int, QString> FigureFilterEdit::WordBeforeCursor() const
{
    const QString line = text();
    int start = cursorPosition();
    // Walks back over letters, digits and underscores: in "lor >= 80 and ug" with the cursor at
    // the end, start becomes 14 and the word is "ug".
    while (start > 0 && (line[start - 1].isLetterOrNumber() || line[start - 1] == u'_'))
        --start;
    return {start, line.mid(start, cursorPosition() - start)};
}

void FigureFilterEdit::OfferNames()
{
    const auto [start, word] = WordBeforeCursor();
    mWordStart = start;
    mWordLength = int(word.size());
    // An empty word, or one that starts with a digit or another non-letter, is offered no names.
    if (word.isEmpty() || !word.front().isLetter()) {
        mCompleter->popup()->hide();
        return;
    }
    mCompleter->setCompletionPrefix(word);
    // The popup also closes when the only match is the typed word itself in any case, so a
    // finished name does not keep it open.
    if (mCompleter->completionCount() == 0
        || (mCompleter->completionCount() == 1 && mCompleter->currentCompletion().compare(word, Qt::CaseInsensitive) == 0)) {
        mCompleter->popup()->hide();
        return;
    }
    mCompleter->complete();
}

void FigureFilterEdit::InsertName(const QString &name)
{
    QString line = text();
    line.replace(mWordStart, mWordLength, name);
    setText(line);
    setCursorPosition(mWordStart + int(name.size()));
}

}  // namespace brisel
