#include "app/dialogs/choiceoutline.h"

#include "translation/programmessages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTreeWidget>

namespace brisel {

namespace {

constexpr int kFlagRole = Qt::UserRole;  // index into the nodes of a node with a flag
constexpr int kNumberRole = Qt::UserRole + 1;

Qt::CheckState CheckOf(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

QTreeWidget *AddChoiceOutline(QBoxLayout *layout, const QString &label, std::span<const ChoiceNode> nodes,
                              DiagramChoice &choice, QWidget *parent)
{
    auto *caption = new QLabel(label, parent);
    caption->setObjectName(QStringLiteral("DiagLabel"));
    auto *number = new QLabel(parent);
    number->setObjectName(QStringLiteral("NodeNumber"));
    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(number);
    top->addStretch(1);
    layout->addLayout(top);

    auto *outline = new QTreeWidget(parent);
    outline->setObjectName(QStringLiteral("Outline"));
    outline->setHeaderHidden(true);
    QTreeWidgetItem *parents[3] = {};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ChoiceNode &node = nodes[i];
        const QString text =
            GetMessage(QStringLiteral("REPORTMSG"), QLatin1String(node.Key), QString::fromUtf8(node.Text));
        auto *item = node.Depth == 0 ? new QTreeWidgetItem(outline, {text})
                                     : new QTreeWidgetItem(parents[node.Depth - 1], {text});
        parents[node.Depth] = item;
        item->setData(0, kNumberRole, int(i) + 1);
        // The check mark is drawn, but only a click on the node changes it.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        if (node.Flag) {
            item->setData(0, kFlagRole, int(i));
            item->setCheckState(0, CheckOf(choice.*node.Flag));
        }
    }
    outline->expandAll();
    QObject::connect(outline, &QTreeWidget::itemClicked, outline, [nodes, &choice](QTreeWidgetItem *item) {
        const QVariant flag = item->data(0, kFlagRole);
        if (!flag.isValid())
            return;
        bool &on = choice.*nodes[size_t(flag.toInt())].Flag;
        on = !on;
        item->setCheckState(0, CheckOf(on));
    });
    QObject::connect(outline, &QTreeWidget::currentItemChanged, number, [number](QTreeWidgetItem *item) {
        number->setText(item ? item->data(0, kNumberRole).toString() : QString());
    });
    layout->addWidget(outline, 1);
    return outline;
}

}  // namespace brisel
