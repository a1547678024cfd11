// Window placement and grid layout kept from one run to the next: window geometry, the column
// widths and order of a grid and the sizes of a splitter, in an INI file beside the settings
// store (one section per window).
#pragma once

#include <QString>

class QHeaderView;
class QSplitter;
class QWidget;

namespace brisel {

class FormPlacement {
public:
    // The placement file beside the settings file.
    explicit FormPlacement(const QString &settingsPath);

    // The window's geometry and, when given (not null), the grid's and the splitter's layout.
    // A part never stored keeps its layout; a main window without a stored place is centred on
    // its screen, a dialog is placed as usual.
    void Restore(QWidget *window, QHeaderView *grid, QSplitter *splitter) const;
    void Store(const QWidget *window, const QHeaderView *grid, const QSplitter *splitter) const;

    const QString &FileName() const { return mFile; }

private:
    QString mFile;
};

// The placement of the program's windows while the main window lives (null otherwise); the
// dialogs that keep their place and list layout use it.
const FormPlacement *ProgramPlacement();
void SetProgramPlacement(const FormPlacement *placement);

}  // namespace brisel
