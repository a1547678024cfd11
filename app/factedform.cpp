#include "app/factedform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

TFactEdForm::TFactEdForm(double value, QWidget *parent)
    : TNumberEdForm({"edit flux correction factor", "factor", 0.5, 5.0, 3}, value, parent)
{
    setObjectName(QStringLiteral("TFactEdForm"));
    InstallFormTranslation(this);
}

bool EditFluxFactor(double &value, QWidget *parent)
{
    TFactEdForm form(value, parent);
    return RunNumberForm(form, value);
}

}  // namespace brisel
