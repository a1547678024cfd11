// The desktop program from start to end: settings, message table and catalogue, then the main
// window until it closes, then everything written back.
#pragma once

#include <QString>
#include <QStringList>

namespace brisel {

struct ProgramArguments {
    QString catalogue;  // --catalogue LOCATION; empty for the one beside the program
    QStringList files;  // photometric files to show beside the catalogue
};

// The command line "brisel [--catalogue LOCATION] [FILE...]". --help and a wrong call end the
// program with the usage.
ProgramArguments ReadProgramArguments(const QStringList &arguments);

// Whether the program can show windows: a display (DISPLAY, WAYLAND_DISPLAY) or a chosen Qt
// platform (QT_QPA_PLATFORM).
bool DisplayAvailable();

// Runs the program; its exit code. Without a display it says so in one line and returns 2;
// without a usable catalogue it shows why and returns 1. The option --catalogue LOCATION chooses
// the catalogue for the run (a file or a PostgreSQL database); the files named are shown on the
// diagram page without being added to it.
int RunBrisel(int argc, char **argv);

}  // namespace brisel
