#include "app/valuedialogs/mountingheightdialog.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

MountingHeightDialog::MountingHeightDialog(double value, QWidget *parent)
    : NumberDialog({"edit mounting height", "mounting height / mm", 1, 99999, 0}, value, parent)
{
    setObjectName(QStringLiteral("TmhEdForm"));
    InstallFormTranslation(this);
}

bool EditMountingHeight(double &value, QWidget *parent)
{
    MountingHeightDialog form(value, parent);
    return RunNumberForm(form, value);
}

}  // namespace brisel
