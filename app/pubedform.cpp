#include "app/pubedform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

Tpubedform::Tpubedform(int index, QWidget *parent)
    : TRadioEdForm(
        {"edit state of luminaire", " State of luminaire ", {QStringLiteral("not public"), QStringLiteral("public")}},
        index, parent)
{
    setObjectName(QStringLiteral("Tpubedform"));
    InstallFormTranslation(this);
}

bool EditPublicState(int &index, QWidget *parent)
{
    Tpubedform form(index, parent);
    return RunRadioForm(form, index);
}

}  // namespace brisel
