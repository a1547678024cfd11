// The light-source fields that the lamp editor and the product editor both show: object name
// (its label is name + "Label"), label, the column without its table prefix (LAMP_, PR_), the
// characters and the rule of what the field takes.
#pragma once

#include "app/common/optionalvalueedit.h"

#include <span>

namespace brisel {

struct LightSourceField {
    const char *name;
    const char *label;
    const char *column;  // after "LAMP_" or "PR_"
    int maxLength;
    ValueRule rule;
};

std::span<const LightSourceField> LightSourceFields();

}  // namespace brisel
