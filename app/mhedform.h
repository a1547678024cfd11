// TmhEdForm ("edit mounting height"): the mounting height of products, in mm.
#pragma once

#include "app/numberedform.h"

namespace brisel {

class TmhEdForm : public TNumberEdForm {
    Q_OBJECT
public:
    explicit TmhEdForm(double value, QWidget *parent = nullptr);
};

// 1 to 99999 mm in whole millimetres. True and the new value on "OK"; false, value unchanged,
// otherwise.
bool EditMountingHeight(double &value, QWidget *parent = nullptr);

}  // namespace brisel
