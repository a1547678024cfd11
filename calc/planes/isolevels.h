// Level lists of iso-line diagrams: ascending, positive values only.
#pragma once

#include <vector>

namespace brisel {

// Inserts a level keeping the list ascending; values <= 0 are ignored.
void AddLevel(std::vector<float> &levels, float level);

// Default levels between min and max (both first multiplied by factor): a step from a fixed
// table of round values about a tenth of the range, and every multiple of it strictly between
// min and max. Empty when max is 0; when min >= max, max and min themselves (when > 0).
std::vector<float> AutoLevels(double min, double max, double factor = 1.0);

}  // namespace brisel
