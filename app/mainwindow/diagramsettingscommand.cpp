#include "app/mainwindow/diagramsettingscommand.h"

#include "app/common/diagramview.h"
#include "app/dialogs/diagramsettingsdialog.h"
#include "app/dialogs/settingsfile.h"
#include "app/mainwindow/diagrampanel.h"

namespace brisel {

bool RunDiagramSettingsCommand(DiagramPanel &page, SetupData &setup, const QString &settingsPath, QWidget *parent)
{
    const std::optional<DiagramKind> kind = DiagramKindOfTab(page.CurrentTab());
    if (!kind || !DiagramPanel::HasSettings(page.CurrentTab()) || !EditDiagramSettings(setup, *kind, parent))
        return false;
    StoreSettings(setup, settingsPath);
    // Shared settings (heights, factor, road) reach the planning aid from every page.
    page.MarkPlanningAidStale();
    page.Area()->update();
    return true;
}

}  // namespace brisel
