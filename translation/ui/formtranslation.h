// What every translated window does on creation: translate itself from the program language's
// form-text file and open the translation editors on their keys, the origin being the program
// language's files and the destination the translation language's (languageselection.h).
#pragma once

#include <functional>

class QWidget;

namespace brisel {

struct FormTranslationOptions {
    // Record the window's texts into the form-text file when that file does not exist.
    bool RecordWhenMissing = false;
    // Ctrl+F2 edits this widget instead of the window (the main window's edit page).
    std::function<QWidget *()> EditorTarget;
    // Ctrl+F3 edits this menu, Ctrl+Shift+F3 this pop-up menu.
    QWidget *Menu = nullptr;
    QWidget *PopupMenu = nullptr;
    // Ctrl+Shift+F2 opens the message editor (RunMessageEditor), then calls this.
    std::function<void()> AfterMessageEditor;
};

// Room beside the caption in a window's title bar: its icon and buttons.
inline constexpr int CaptionReserve = 140;

// Also keeps the window wide enough for its caption (plus CaptionReserve) in any language.
void InstallFormTranslation(QWidget *window, const FormTranslationOptions &options = {});

// The message editor from the program language's message file to the translation language's;
// afterwards the message table is opened anew on the translation language's file.
void RunMessageEditor();

}  // namespace brisel
