#include "app/valuedialogs/lorfactordialog.h"

#include "translation/ui/dialogbuttons.h"
#include "translation/ui/formtranslation.h"
#include "translation/ui/textslots.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisel {

LorFactorDialog::LorFactorDialog(double currentLor, QWidget *parent) : QDialog(parent), mCurrent(currentLor)
{
    setObjectName(QStringLiteral("TLOREdForm"));
    setProperty(kFormerSectionProperty, QStringLiteral("TFactEd2Form"));
    setWindowTitle(QStringLiteral("change light output ratio"));
    const auto field = [this](const char *name, int decimals, double maximum) {
        auto *edit = new QDoubleSpinBox(this);
        edit->setObjectName(QLatin1String(name));
        edit->setDecimals(decimals);
        edit->setRange(0, maximum);
        return edit;
    };
    auto *current = field("CurrentEdit", 1, 999.9);
    current->setValue(currentLor);
    current->setReadOnly(true);
    current->setButtonSymbols(QAbstractSpinBox::NoButtons);
    mDesired = field("DesiredEdit", 1, 999.9);
    mDesired->setValue(currentLor);
    mDesired->setEnabled(currentLor > 0);
    mFactor = field("FactorEdit", 3, 99.999);
    mFactor->setValue(1.0);
    connect(mDesired, &QDoubleSpinBox::valueChanged, this, [this](double desired) {
        if (mCurrent > 0)
            mFactor->setValue(desired / mCurrent);
    });

    auto *form = new QFormLayout;
    const auto row = [this, form](const char *name, const char *text, QWidget *edit) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    row("CurrentLabel", "current LOR", current);
    row("DesiredLabel", "desired LOR", mDesired);
    row("FactorLabel", "factor", mFactor);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkAbortButtons(this));
    InstallFormTranslation(this);
}

double LorFactorDialog::Factor() const
{
    return mFactor->value();
}

std::optional<double> EditLorFactor(double currentLor, QWidget *parent)
{
    LorFactorDialog form(currentLor, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Factor();
}

}  // namespace brisel
