// The folder browser of the dialogs: starts at a folder, returns the chosen one (empty when
// cancelled).
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace brisel {

QString BrowseFolder(QWidget *parent, const QString &start);

// The small "..." button beside a folder or colour field.
QPushButton *BrowseButton(const QString &name, QWidget *parent);

}  // namespace brisel
