// The picture shown from the program's start until the main window is up, with the step under
// way ("opening the catalogue…", "upgrading the catalogue…"), so that a large catalogue opening
// or being upgraded shows that the program is working.
#pragma once

#include <QSplashScreen>

namespace brisel {

class StartSplash : public QSplashScreen {
    Q_OBJECT
public:
    // Shows the picture with the first step.
    StartSplash();

    // The step under way, shown at once.
    void Opening();
    void Upgrading();
    QString Step() const { return message(); }

private:
    void ShowStep(const QString &text);
};

}  // namespace brisel
