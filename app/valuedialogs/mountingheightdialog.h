// MountingHeightDialog ("edit mounting height"): the mounting height of products, in mm.
#pragma once

#include "app/valuedialogs/numberdialog.h"

namespace brisel {

class MountingHeightDialog : public NumberDialog {
    Q_OBJECT
public:
    explicit MountingHeightDialog(double value, QWidget *parent = nullptr);
};

// 1 to 99999 mm in whole millimetres. True and the new value on "OK"; false, value unchanged,
// otherwise.
bool EditMountingHeight(double &value, QWidget *parent = nullptr);

}  // namespace brisel
