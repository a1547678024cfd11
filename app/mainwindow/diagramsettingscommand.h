// The "settings" command of the diagram page: the diagram settings dialog for the diagram shown.
#pragma once

#include <QString>

class QWidget;

namespace brisel {

class DiagramPanel;
struct SetupData;

// Opens the dialog on the page of the diagram shown (nothing for a diagram without settings).
// After "OK" the settings are written to the store (an error box names a file that cannot be
// written), the planning aid is computed anew and the diagram redrawn. Returns whether "OK"
// was pressed.
bool RunDiagramSettingsCommand(DiagramPanel &page, SetupData &setup, const QString &settingsPath,
                               QWidget *parent = nullptr);

}  // namespace brisel
