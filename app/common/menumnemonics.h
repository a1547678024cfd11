// Keyboard mnemonics for menus in any language: the texts come from the language files, so the
// marks are given after translation rather than kept in every file.
#pragma once

#include <QString>

class QMenu;
class QMenuBar;

namespace brisel {

// Gives each entry of the bar, of its menus and of their sub-menus that has none a mnemonic
// ("&"): the first letter of one of its words not yet taken in its menu, else any letter or
// digit not yet taken, else none. Marks the entries have already are kept.
void AddMnemonics(QMenuBar *bar);
void AddMnemonics(QMenu *menu);
// An entry's text as shown, without its mnemonic mark ("&&" stays one "&").
QString WithoutMnemonic(const QString &text);

}  // namespace brisel
