// The "setup" command of the main window: runs the setup dialog on the settings, writes them to
// the store when it is confirmed, and carries out a change of language.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace brisel {

struct SetupData;

struct SetupCommandHooks {
    // The program language changed. With its form-text file present the main window translates
    // itself, its menus and an open product editor again (true); otherwise it records its texts
    // and those of its menus into the new file (false). Then it refreshes the product grid.
    std::function<void(bool formTextFileExists)> LanguageChanged;
    // After every confirmed run: the diagram page repaints.
    std::function<void()> Confirmed;
};

// Returns whether the dialog was confirmed. A settings file that cannot be written is reported
// in an error box naming it.
bool RunSetupCommand(SetupData &data, const QString &settingsPath, const SetupCommandHooks &hooks,
                     QWidget *parent = nullptr);

}  // namespace brisel
