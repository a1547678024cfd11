/*
 * Asks whether products are added from luminaire files or as a combination, starting on FromFiles.
 * ChooseAddProducts runs the dialog and maps the chosen radio index onto
 * AddProductsDialog::Choice, where 0 is FromFiles and 1 is Combination.
 */
#include "app/batch/addproductsdialog.h"

#include "translation/ui/formtranslation.h"

namespace brisel {

AddProductsDialog::AddProductsDialog(QWidget *parent)
    : ChoiceDialog({"add products", "", {QStringLiteral("add from luminaire files"), QStringLiteral("add combination")}},
                   FromFiles, parent)
{
    setObjectName(QStringLiteral("TafeditForm"));
    InstallFormTranslation(this);
}

bool ChooseAddProducts(AddProductsDialog::Choice &choice, QWidget *parent)
{
    AddProductsDialog form(parent);
    int index = form.Index();
    // An aborted dialog or a negative index leaves choice as it was.
    if (!RunRadioForm(form, index) || index < 0)
        return false;
    // The cast relies on the item order in the constructor matching the enum.
    choice = AddProductsDialog::Choice(index);
    return true;
}

}  // namespace brisel
