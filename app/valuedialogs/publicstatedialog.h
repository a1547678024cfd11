// PublicStateDialog ("edit state of luminaire"): whether products are public.
#pragma once

#include "app/valuedialogs/choicedialog.h"

namespace brisel {

class PublicStateDialog : public ChoiceDialog {
    Q_OBJECT
public:
    explicit PublicStateDialog(int index, QWidget *parent = nullptr);
};

// 0 "not public", 1 "public". True and the chosen index on "OK"; false, index unchanged,
// otherwise.
bool EditPublicState(int &index, QWidget *parent = nullptr);

}  // namespace brisel
