// The figures a designer compares luminaires by: beam and field angles in both plane pairs and
// the UGR of the 4H x 8H room (70/50/20, SHR 0.25) crosswise and endwise. The catalogue stores
// them, the summary page of the data sheet prints them: one computation for both.
#pragma once

#include <optional>

namespace brisel {

class PhotometricRecord;

struct KeyFigures {
    bool angles = false;  // the record has downward light
    double beam0 = 0, beam90 = 0;    // degrees, C0-C180 and C90-C270, at 50 % of the lower maximum
    double field0 = 0, field90 = 0;  // at 10 %
    std::optional<double> ugr0, ugr90;  // none below 10 or without a luminous area
};

// The record evaluated (flux) as loaded.
KeyFigures ComputeKeyFigures(PhotometricRecord &record);

}  // namespace brisel
