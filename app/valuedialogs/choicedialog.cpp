#include "app/valuedialogs/choicedialog.h"

#include "translation/ui/dialogbuttons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brisel {

ChoiceDialog::ChoiceDialog(const RadioChoice &choice, int index, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(choice.caption));
    auto *group = new QGroupBox(QString::fromUtf8(choice.title), this);
    group->setObjectName(QStringLiteral("ItemGroup"));
    auto *column = new QVBoxLayout(group);
    mItems = new QButtonGroup(this);
    for (qsizetype i = 0; i < choice.items.size(); ++i) {
        auto *item = new QRadioButton(choice.items[i], group);
        item->setObjectName(QStringLiteral("Item%1").arg(i));
        item->setChecked(i == index);
        mItems->addButton(item, int(i));
        column->addWidget(item);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(OkAbortButtons(this));
}

int ChoiceDialog::Index() const
{
    return mItems->checkedId();
}

bool RunRadioForm(ChoiceDialog &form, int &index)
{
    if (form.exec() != QDialog::Accepted)
        return false;
    index = form.Index();
    return true;
}

}  // namespace brisel
