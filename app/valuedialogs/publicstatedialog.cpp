#include "app/valuedialogs/publicstatedialog.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

PublicStateDialog::PublicStateDialog(int index, QWidget *parent)
    : ChoiceDialog(
        {"edit state of luminaire", " State of luminaire ", {QStringLiteral("not public"), QStringLiteral("public")}},
        index, parent)
{
    setObjectName(QStringLiteral("Tpubedform"));
    InstallFormTranslation(this);
}

bool EditPublicState(int &index, QWidget *parent)
{
    PublicStateDialog form(index, parent);
    return RunRadioForm(form, index);
}

}  // namespace brisel
