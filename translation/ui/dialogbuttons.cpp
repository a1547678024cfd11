/*
 * Builds the OK and abort row for a dialog. The buttons are parented to the dialog and wired to
 * accept and reject; the caller places the returned layout.
 */
#include "translation/ui/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace brisel {

QHBoxLayout *OkAbortButtons(QDialog *dialog)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *abort = new QPushButton(QStringLiteral("abort"), dialog);
    abort->setObjectName(QStringLiteral("AbortBtn"));
    // Abort never becomes default through focus, so Enter keeps pressing OK.
    abort->setAutoDefault(false);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(abort, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(abort);
    return row;
}

}  // namespace brisel
