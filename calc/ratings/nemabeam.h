// The NEMA beam types of a floodlight (resources/outdoor/nema_beam_types.csv, its source in
// its header): the horizontal and the vertical beam spread, each the full angle between the
// directions in which the intensity falls to 10 % of the maximum, through the maximum.
//
// A floodlight is a record in B photometry (the system floodlights are measured in; the
// catalogue knows no luminaire kind): the spreads are taken along H at the V of the maximum and
// along V at its H, on the stored grid.
#pragma once

#include <optional>

namespace brisel {

class PhotometricRecord;

struct NemaBeam {
    double horizontal = 0, vertical = 0;  // beam spreads, degrees to a tenth
    int typeH = 0, typeV = 0;             // 1 .. 7; 0 for a spread below type 1
};

bool IsFloodlight(const PhotometricRecord &record);

// Empty for a record that is no floodlight or has no light.
std::optional<NemaBeam> ComputeNemaBeam(const PhotometricRecord &record);

// The type of a beam spread in degrees, 0 below the first type.
int NemaType(double spread);

}  // namespace brisel
