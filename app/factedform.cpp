#include "app/factedform.h"

#include "app/numberedform.h"

namespace brisel {

bool EditFluxFactor(double &value, QWidget *parent)
{
    static constexpr NumberField field{"edit flux correction factor", "TFactEdForm", "factor", 0.5, 5.0, 3};
    return EditNumber(field, value, parent);
}

}  // namespace brisel
