// LuminaireTypeDialog ("edit type of luminaire"): undefined, interior or exterior (ID_TYPE).
#pragma once

#include "app/valuedialogs/choicedialog.h"

namespace brisel {

class LuminaireTypeDialog : public ChoiceDialog {
    Q_OBJECT
public:
    explicit LuminaireTypeDialog(int index, QWidget *parent = nullptr);
};

// 0 "undefined", 1 "interior", 2 "exterior". True and the chosen index on "OK"; false, index
// unchanged, otherwise.
bool EditLuminaireType(int &index, QWidget *parent = nullptr);

}  // namespace brisel
