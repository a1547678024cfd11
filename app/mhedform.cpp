#include "app/mhedform.h"

#include "app/numberedform.h"

namespace brisel {

bool EditMountingHeight(double &value, QWidget *parent)
{
    static constexpr NumberField field{"edit mounting height", "TmhEdForm", "mounting height / mm", 1, 99999, 0};
    return EditNumber(field, value, parent);
}

}  // namespace brisel
