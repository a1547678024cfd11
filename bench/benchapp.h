// A headless application for the benchmarks that measure text or draw.
#pragma once

#include <QGuiApplication>

namespace brisel {

inline void EnsureBenchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

}  // namespace brisel
