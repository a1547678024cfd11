// "insert files": photometric files become products one by one under a progress dialog with
// Cancel. Each file is imported whole or not at all, so a cancelled run keeps the files done so
// far; the window keeps painting between files. Files that fail are collected with their reason
// instead of each opening a box.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace brisel {

class TDMLUM;

struct ProductFileImport {
    int lastKey = 0;      // the last product made, 0 when none
    int imported = 0;
    bool cancelled = false;
    QStringList failures;  // one line per file that failed: its path and the reason
};

ProductFileImport ImportProductFiles(TDMLUM &dm, const QStringList &files, QWidget *parent);

}  // namespace brisel
