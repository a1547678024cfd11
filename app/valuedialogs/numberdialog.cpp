#include "app/valuedialogs/numberdialog.h"

#include "translation/ui/dialogbuttons.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisel {

NumberDialog::NumberDialog(const NumberField &field, double value, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(field.caption));
    auto *label = new QLabel(QString::fromUtf8(field.label), this);
    label->setObjectName(QStringLiteral("ValueLabel"));
    mValue = new QDoubleSpinBox(this);
    mValue->setObjectName(QStringLiteral("ValueEdit"));
    mValue->setDecimals(field.decimals);
    mValue->setRange(field.minimum, field.maximum);
    mValue->setValue(value);
    mValue->selectAll();
    label->setBuddy(mValue);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(mValue, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(OkAbortButtons(this));
}

double NumberDialog::Value() const
{
    return mValue->value();
}

bool RunNumberForm(NumberDialog &form, double &value)
{
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Value();
    return true;
}

}  // namespace brisel
