#include "app/mainwindow/checkfindingsdialog.h"

#include "translation/programmessages.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace brisel {

CheckFindingsDialog::CheckFindingsDialog(const QStringList &findings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CheckFindings"));
    setWindowTitle(GetMessage(QStringLiteral("CHK_TXT"), QStringLiteral("NOTEMsg"), QStringLiteral("data checks")));
    mList = new QListWidget(this);
    mList->setWordWrap(true);
    mList->setTextElideMode(Qt::ElideNone);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setResizeMode(QListView::Adjust);
    mList->setAlternatingRowColors(true);
    mList->addItems(findings);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mList, 1);
    layout->addWidget(buttons);
    resize(560, 300);
}

}  // namespace brisel
