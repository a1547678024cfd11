/*
 * Opens Qt's folder chooser at the start folder and returns its answer with native separators.
 * BrowseButton builds a narrow "..." button sized to its text plus 24 pixels.
 */
#include "app/common/browsefolder.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>

namespace brisel {

QString BrowseFolder(QWidget *parent, const QString &start)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, QString(), start));
}

QPushButton *BrowseButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    // Not auto-default, so Enter in a dialog never opens the browser.
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

}  // namespace brisel
