#include "app/typeedform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

TTypeEdForm::TTypeEdForm(int index, QWidget *parent)
    : TRadioEdForm({"edit type of luminaire",
                    "type of luminaire",
                    {QStringLiteral("undefined"), QStringLiteral("interior"), QStringLiteral("exterior")}},
                   index, parent)
{
    setObjectName(QStringLiteral("TTypeEdForm"));
    InstallFormTranslation(this);
}

bool EditLuminaireType(int &index, QWidget *parent)
{
    TTypeEdForm form(index, parent);
    return RunRadioForm(form, index);
}

}  // namespace brisel
