// AboutDialog ("Info"): the program's version; "beta" for a pre-release build (major version 0).
#pragma once

#include <QDialog>

namespace brisel {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    // "Version : " + version, and " beta" for a pre-release.
    static QString VersionText();
};

}  // namespace brisel
