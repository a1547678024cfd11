// What the drawing commands of brisel-cli share: the offscreen GUI application that fonts and
// images need, and the settings a settings file gives.
#pragma once

#include <QGuiApplication>
#include <QString>

#include <memory>
#include <optional>

#include "catalogue/settings/setupdata.h"
#include "cli/messagelanguage.h"

namespace brisel::cli {

class CliCall;

// The application object of a drawing command; no window is ever shown (the offscreen platform
// unless QT_QPA_PLATFORM names another).
std::unique_ptr<QGuiApplication> StartDrawingApplication();

// Reads a settings file into data and applies its line widths and graphics font to the drawing.
// The file is read from a copy without its folders, so that neither it nor the folders it
// names are touched. False, with a message naming the file, when it cannot be read. A value
// outside its range is named on stderr and its default used.
bool LoadSettingsFile(const QString &ini, SetupData &data);

// The start every drawing command makes: --language checked, the drawing application started,
// --settings read into data (the defaults without it), and the drawn language installed.
// exitCode is set when the command ends here: 2 for a wrong --language, 1 for a settings file
// that cannot be read.
struct DrawingStart {
    std::optional<int> exitCode;
    std::unique_ptr<QGuiApplication> app;
    SetupData data;
    bool settingsRead = false;  // --settings was given and read
    std::unique_ptr<DrawingLanguage> language;
};
std::unique_ptr<DrawingStart> StartDrawing(const CliCall &call);

}  // namespace brisel::cli
