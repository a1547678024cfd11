// FluxFactorDialog ("edit flux correction factor"): a factor for the lamp flux of products.
#pragma once

#include "app/valuedialogs/numberdialog.h"

namespace brisel {

class FluxFactorDialog : public NumberDialog {
    Q_OBJECT
public:
    explicit FluxFactorDialog(double value, QWidget *parent = nullptr);
};

// 0.5 to 5.0 with three decimals. True and the new value on "OK"; false, value unchanged,
// otherwise.
bool EditFluxFactor(double &value, QWidget *parent = nullptr);

}  // namespace brisel
