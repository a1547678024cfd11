// The checks every reader's result passes before a record is accepted: what no writer of a
// photometric file writes is refused, negative intensities are set to 0 with a note.
#pragma once

#include <string>

namespace brisel {

class PhotometricRecord;

// Largest intensity accepted, cd/klm: a beam of 0.01 sr holds no more than 1e5 cd/klm, so
// this is far above any luminaire and far below the float limit that damaged data reach.
constexpr double kMaxIntensity = 1e9;

// Empty when the grid and the intensities are sound; else the first fault, naming the field:
// an angle or an intensity that is not a finite number or beyond its range (C 0..360 and
// gamma 0..180 in the C system, -180..360 in B and A), an angle list that descends.
std::string DistributionFault(const PhotometricRecord &record);

// Sets negative intensities to 0 and returns how many there were, with the first one's
// plane and angle in where.
int ClampNegativeIntensities(PhotometricRecord &record, std::string &where);

}  // namespace brisel
