// The open dialog for photometric files, shared by "open photometric file…" and "insert files".
#pragma once

#include <QStringList>

class QWidget;

namespace brisel {

// The dialog's filters: every file the program reads first (the one shown at the start), then
// one filter per format and "all files".
QStringList PhotometricFileFilters();

// The files the user chooses in `folder`; title names what they are chosen for.
QStringList ChoosePhotometricFiles(QWidget *parent, const QString &title, const QString &folder);

}  // namespace brisel
