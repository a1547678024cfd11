// The desktop program from start to end: settings, message table and catalogue, then the main
// window until it closes, then everything written back.
#pragma once

namespace brisel {

// Whether the program can show windows: a display (DISPLAY, WAYLAND_DISPLAY) or a chosen Qt
// platform (QT_QPA_PLATFORM).
bool DisplayAvailable();

// Runs the program; its exit code. Without a display it says so in one line and returns 2;
// without a usable catalogue it shows why and returns 1. The one option, --catalogue LOCATION,
// chooses the catalogue for the run (a file or a PostgreSQL database).
int RunBrisel(int argc, char **argv);

}  // namespace brisel
