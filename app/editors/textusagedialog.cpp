#include "app/editors/textusagedialog.h"

#include "app/common/commandguard.h"
#include "catalogue/referencerecords.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisel {

TextUsageDialog::TextUsageDialog(TDMLUM &dm, int textKey, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TtxtuseForm"));
    setWindowTitle(QStringLiteral("Show text usage"));
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("ArticleList"));
    RunGuarded([&] { mList->addItems(ArticlesUsingText(dm, textKey)); });
    mList->setCurrentRow(0);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mList, 1);
    layout->addLayout(row);
}

void ShowTextUsage(TDMLUM &dm, int textKey, QWidget *parent)
{
    TextUsageDialog(dm, textKey, parent).exec();
}

}  // namespace brisel
