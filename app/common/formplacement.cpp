/*
 * Restores and stores window geometry, grid header state and splitter state in one INI section per
 * window, found by FormSectionName. The file sits beside the settings file. One global pointer
 * makes the placement reachable from the dialogs.
 */
#include "app/common/formplacement.h"

#include "translation/ui/textslots.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

namespace brisel {

namespace {

// Not owned; whoever sets it must clear it before the object dies.
const FormPlacement *gProgramPlacement = nullptr;

}  // namespace

const FormPlacement *ProgramPlacement()
{
    return gProgramPlacement;
}

void SetProgramPlacement(const FormPlacement *placement)
{
    gProgramPlacement = placement;
}

FormPlacement::FormPlacement(const QString &settingsPath)
    : mFile(QFileInfo(settingsPath).absolutePath() + QStringLiteral("/FormPlacement.ini"))
{
}

void FormPlacement::Restore(QWidget *window, QHeaderView *grid, QSplitter *splitter) const
{
    QSettings settings(mFile, QSettings::IniFormat);
    settings.beginGroup(FormSectionName(window));
    // restoreGeometry fails when nothing is stored. A main window then grows to at least three
    // quarters of the available screen, no larger than the screen, and is centred; an available
    // 1920×1040 gives at least 1440×780.
    if (!window->restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray())
        && !window->inherits("QDialog")) {
        const QRect screen = window->screen()->availableGeometry();
        window->resize(window->size().expandedTo(screen.size() * 3 / 4).boundedTo(screen.size()));
        window->move(screen.center() - window->rect().center());
    }
    if (grid)
        grid->restoreState(settings.value(QStringLiteral("Grid")).toByteArray());
    if (splitter)
        splitter->restoreState(settings.value(QStringLiteral("Splitter")).toByteArray());
}

void FormPlacement::Store(const QWidget *window, const QHeaderView *grid, const QSplitter *splitter) const
{
    QSettings settings(mFile, QSettings::IniFormat);
    settings.beginGroup(FormSectionName(window));
    settings.setValue(QStringLiteral("Geometry"), window->saveGeometry());
    if (grid)
        settings.setValue(QStringLiteral("Grid"), grid->saveState());
    if (splitter)
        settings.setValue(QStringLiteral("Splitter"), splitter->saveState());
}

}  // namespace brisel
