#include "app/mhedform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

TmhEdForm::TmhEdForm(double value, QWidget *parent)
    : TNumberEdForm({"edit mounting height", "mounting height / mm", 1, 99999, 0}, value, parent)
{
    setObjectName(QStringLiteral("TmhEdForm"));
    InstallFormTranslation(this);
}

bool EditMountingHeight(double &value, QWidget *parent)
{
    TmhEdForm form(value, parent);
    return RunNumberForm(form, value);
}

}  // namespace brisel
