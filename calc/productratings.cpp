#include "calc/productratings.h"

namespace brisel {

ProductRatings ComputeProductRatings(const TLUM32 &record, const EnergyClassInputs &inputs)
{
    ProductRatings ratings;
    ratings.zones = ComputeBugZones(record, inputs.lampFlux);
    ratings.bug = RateBug(ratings.zones);
    ratings.energy = ComputeEnergyClass(record, inputs);
    ratings.nema = ComputeNemaBeam(record);
    return ratings;
}

std::string NemaText(const NemaBeam &beam)
{
    return std::to_string(beam.typeH) + " \u00d7 " + std::to_string(beam.typeV);
}

}  // namespace brisel
