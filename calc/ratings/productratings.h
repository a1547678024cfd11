// The ratings a maker publishes for a product, computed from its distribution together: the
// BUG zone lumens and rating, the EU energy class and, for a floodlight, the NEMA beam types.
#pragma once

#include <optional>
#include <string>

#include "calc/ratings/bugrating.h"
#include "calc/ratings/energyclass.h"
#include "calc/ratings/nemabeam.h"

namespace brisel {

struct ProductRatings {
    BugZones zones;
    BugRating bug;
    EnergyClassResult energy;
    std::optional<NemaBeam> nema;
};

// inputs.lampFlux scales the distribution for the zone lumens and the useful flux alike.
ProductRatings ComputeProductRatings(const PhotometricRecord &record, const EnergyClassInputs &inputs);

// The ratings at the total flux and the stated wattage of the record's first lamp set.
ProductRatings FileRatings(const PhotometricRecord &record);

// "4 × 3" (UTF-8 multiplication sign); a spread below type 1 shows as 0.
std::string NemaText(const NemaBeam &beam);

}  // namespace brisel
