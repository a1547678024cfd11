// What a reader saw in a file beyond the record's own fields: the grid as the file states it
// and what reading corrected. The data checks compare these with the distribution.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace brisel {

struct ReadFacts {
    // The grid header of formats that state it (EULUMDAT): planes of the full circle, C step,
    // gamma step (0 when the file gives none) and the C angles as listed, even where the
    // record regenerates them from the step.
    bool GridStated = false;
    int StatedMc = 0;
    float StatedDc = 0;
    float StatedDg = 0;
    std::vector<float> ListedC;
    // The wattage of each lamp set as the file states it, decimals and all (the header keeps
    // whole watts; lampwattage.h).
    std::array<float, 5> StatedWattage{};
    // Negative intensities set to 0 on reading, and where the first one was.
    int NegativeIntensities = 0;
    std::string FirstNegative;
};

}  // namespace brisel
