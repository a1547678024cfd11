/*
 * Gives menu entries keyboard mnemonics. It first collects the letters already marked with a
 * single "&", case-insensitively. Then each unmarked entry gets the first free letter or digit
 * that starts a word, or failing that any free one. A menu bar is processed with its menus and
 * their direct submenus.
 */
#include "app/common/menumnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace brisel {

namespace {

// The position of the mnemonic a text has (the character after a single "&"), or -1.
qsizetype MarkOf(const QString &text)
{
    // The loop stops one short of the end, since a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return i + 1;
        // A doubled "&&" is skipped as a pair, so its second "&" never counts as a mark.
        ++i;  // "&&" is a shown ampersand
    }
    return -1;
}

void MarkEntries(const QList<QAction *> &actions)
{
    QSet<QChar> taken;
    for (QAction *action : actions)
        if (const qsizetype mark = MarkOf(action->text()); mark >= 0)
            taken.insert(action->text()[mark].toLower());
    for (QAction *action : actions) {
        const QString text = action->text();
        // Entries with any "&", even a shown "&&", are left unmarked.
        if (action->isSeparator() || text.isEmpty() || MarkOf(text) >= 0 || text.contains(u'&'))
            continue;
        const auto free = [&](qsizetype i) { return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower()); };
        qsizetype chosen = -1;
        // Word starts come first; with "S" taken, "Save as" becomes "Save &as".
        for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
            if ((i == 0 || !text[i - 1].isLetterOrNumber()) && free(i))
                chosen = i;
        for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
            if (free(i))
                chosen = i;
        // When every letter and digit is taken, the entry stays without a mnemonic.
        if (chosen < 0)
            continue;
        taken.insert(text[chosen].toLower());
        action->setText(text.left(chosen) + u'&' + text.mid(chosen));
    }
}

}  // namespace

void AddMnemonics(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    MarkEntries(actions);
    // Only one level of submenus below this menu is marked.
    for (QAction *action : actions)
        if (action->menu())
            MarkEntries(action->menu()->actions());
}

QString WithoutMnemonic(const QString &text)
{
    const qsizetype mark = MarkOf(text);
    // The single marking "&" is removed first, then each "&&" becomes one shown "&".
    QString shown = mark < 0 ? text : text.left(mark - 1) + text.mid(mark);
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void AddMnemonics(QMenuBar *bar)
{
    const QList<QAction *> actions = bar->actions();
    MarkEntries(actions);
    for (QAction *action : actions)
        if (action->menu())
            AddMnemonics(action->menu());
}

}  // namespace brisel
