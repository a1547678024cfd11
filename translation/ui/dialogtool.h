// TDialogTool: window and menu texts from and to form-text files (keys: textslots.h). Every call
// reads the file afresh; nothing is held open.
//
// Translating reads a text with the default "XXXXX": that result keeps the built-in text, any
// other, an empty one too, replaces it. A hint is read with the current hint as default, so a
// missing entry keeps it and an empty entry clears it.
#pragma once

#include <QString>

class QWidget;

namespace brisel {

class MessageSink;

// Nothing happens when the file does not exist.
void TranslateForm(const QString &file, QWidget *window);
// menu: a QMenuBar or a QMenu.
void TranslateMenu(const QString &file, QWidget *menu);

// Writes the texts shown now into the window's (menu's) section of the file, which is created
// when missing. The window's section is rewritten; the menu's section keeps entries it has
// beyond these. Empty texts, the text "-" and empty hints are not written. A file that cannot
// be written is reported through the sink (once per file and run); false then.
bool RecordFormTexts(const QString &file, QWidget *window, MessageSink &sink);
bool RecordMenuTexts(const QString &file, QWidget *menu, MessageSink &sink);

}  // namespace brisel
