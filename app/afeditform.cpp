/*
 * Offers a two-way choice between adding products from luminaire files and adding a combination,
 * starting on FromFiles. ChooseAddProducts runs the form and turns the chosen radio index into a
 * Choice.
 */
#include "app/afeditform.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

TafeditForm::TafeditForm(QWidget *parent)
    : ChoiceDialog({"add products", "", {QStringLiteral("add from luminaire files"), QStringLiteral("add combination")}},
                   FromFiles, parent)
{
    setObjectName(QStringLiteral("TafeditForm"));
    InstallFormTranslation(this);
}

bool ChooseAddProducts(TafeditForm::Choice &choice, QWidget *parent)
{
    TafeditForm form(parent);
    int index = form.Index();
    // Nothing is written to choice when the form is aborted or gives back a negative index.
    if (!RunRadioForm(form, index) || index < 0)
        return false;
    // The cast works because the items are listed in the constructor in the same order as the
    // Choice enum.
    choice = TafeditForm::Choice(index);
    return true;
}

}  // namespace brisel
