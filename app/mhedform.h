// TmhEdForm ("edit mounting height"): the mounting height of products, in mm.
#pragma once

class QWidget;

namespace brisel {

// 1 to 99999 mm in whole millimetres. True and the new value on "OK"; false, value unchanged,
// otherwise.
bool EditMountingHeight(double &value, QWidget *parent = nullptr);

}  // namespace brisel
