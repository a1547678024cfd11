#include "app/numberedform.h"

#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisel {

TNumberEdForm::TNumberEdForm(const NumberField &field, double value, QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(field.name));
    setWindowTitle(QLatin1String(field.caption));
    auto *label = new QLabel(QLatin1String(field.label), this);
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
    InstallFormTranslation(this);
}

double TNumberEdForm::Value() const
{
    return mValue->value();
}

bool EditNumber(const NumberField &field, double &value, QWidget *parent)
{
    TNumberEdForm form(field, value, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Value();
    return true;
}

}  // namespace brisel
