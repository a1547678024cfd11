// AddProductsDialog ("add products"): how "insert files" adds products: from photometric files, or
// as the combination of two stored distributions.
#pragma once

#include "app/valuedialogs/choicedialog.h"

namespace brisel {

class AddProductsDialog : public ChoiceDialog {
    Q_OBJECT
public:
    enum Choice { FromFiles, Combination };
    explicit AddProductsDialog(QWidget *parent = nullptr);
};

// The way chosen on "OK"; false on "abort".
bool ChooseAddProducts(AddProductsDialog::Choice &choice, QWidget *parent = nullptr);

}  // namespace brisel
