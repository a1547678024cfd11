#include "app/editors/textusagedialog.h"

#include "app/common/commandguard.h"
#include "app/editors/referencetableeditor.h"
#include "catalogue/products/referencerecords.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brisel {

TextUsageDialog::TextUsageDialog(Catalogue &dm, int textKey, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TtxtuseForm"));
    setWindowTitle(QStringLiteral("Show text usage"));
    mList = new QTableWidget(0, 1, this);
    mList->setObjectName(QStringLiteral("ArticleList"));
    mList->setHorizontalHeaderLabels({QStringLiteral("Article number")});
    mList->horizontalHeader()->setStretchLastSection(true);
    mList->verticalHeader()->hide();
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList articles;
    RunGuarded([&] { articles = ArticlesUsingText(dm, textKey); });
    mList->setRowCount(int(articles.size()));
    for (int row = 0; row < articles.size(); ++row)
        mList->setItem(row, 0, new QTableWidgetItem(articles[row]));
    mList->setCurrentCell(0, 0);

    using Action = ReferenceTableEditor::Action;
    QAction *actions[ReferenceTableEditor::ActionCount] = {};
    QToolBar *navigator = NewNavigator(
        this, {Action::First, Action::Prior, Action::Next, Action::Last},
        [this](Action action) {
            const int last = mList->rowCount() - 1, row = mList->currentRow();
            const int to = action == Action::First ? 0
                           : action == Action::Prior ? std::max(row - 1, 0)
                           : action == Action::Next  ? std::min(row + 1, last)
                                                     : last;
            if (to >= 0)
                mList->setCurrentCell(to, 0);
        },
        actions);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addWidget(navigator);
    row->addStretch(1);
    row->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mList, 1);
    layout->addLayout(row);
}

void ShowTextUsage(Catalogue &dm, int textKey, QWidget *parent)
{
    TextUsageDialog(dm, textKey, parent).exec();
}

}  // namespace brisel
