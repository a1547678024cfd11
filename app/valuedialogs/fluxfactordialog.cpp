#include "app/valuedialogs/fluxfactordialog.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

FluxFactorDialog::FluxFactorDialog(double value, QWidget *parent)
    : NumberDialog({"edit flux correction factor", "factor", 0.5, 5.0, 3}, value, parent)
{
    setObjectName(QStringLiteral("TFactEdForm"));
    InstallFormTranslation(this);
}

bool EditFluxFactor(double &value, QWidget *parent)
{
    FluxFactorDialog form(value, parent);
    return RunNumberForm(form, value);
}

}  // namespace brisel
