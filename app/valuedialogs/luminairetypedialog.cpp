#include "app/valuedialogs/luminairetypedialog.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

LuminaireTypeDialog::LuminaireTypeDialog(int index, QWidget *parent)
    : ChoiceDialog({"edit type of luminaire",
                    "type of luminaire",
                    {QStringLiteral("undefined"), QStringLiteral("interior"), QStringLiteral("exterior")}},
                   index, parent)
{
    setObjectName(QStringLiteral("TTypeEdForm"));
    InstallFormTranslation(this);
}

bool EditLuminaireType(int &index, QWidget *parent)
{
    LuminaireTypeDialog form(index, parent);
    return RunRadioForm(form, index);
}

}  // namespace brisel
