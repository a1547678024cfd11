// What the drawing commands of brisel-cli share: the offscreen GUI application that fonts and
// images need, and the settings a settings file gives.
#pragma once

#include <QGuiApplication>
#include <QString>

#include <memory>

namespace brisel {
struct SetupData;
}

namespace brisel::cli {

// The application object of a drawing command; no window is ever shown (the offscreen platform
// unless QT_QPA_PLATFORM names another).
std::unique_ptr<QGuiApplication> StartDrawingApplication();

// Reads a settings file into data and applies its line widths and graphics font to the drawing.
// The file is read from a copy without its folders, so that neither it nor the folders it
// names are touched. False, with a message naming the file, when it cannot be read. A value
// outside its range is named on stderr and its default used.
bool LoadSettingsFile(const QString &ini, SetupData &data);

}  // namespace brisel::cli
