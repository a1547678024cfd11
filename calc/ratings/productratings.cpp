#include "calc/ratings/productratings.h"

#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

ProductRatings ComputeProductRatings(const PhotometricRecord &record, const EnergyClassInputs &inputs)
{
    ProductRatings ratings;
    ratings.zones = ComputeBugZones(record, inputs.lampFlux);
    ratings.bug = RateBug(ratings.zones);
    ratings.energy = ComputeEnergyClass(record, inputs);
    ratings.nema = ComputeNemaBeam(record);
    return ratings;
}

ProductRatings FileRatings(const PhotometricRecord &record)
{
    return ComputeProductRatings(record, {record.LampSets[0].TotalFlux, LampSetWattage(record, 0), std::nullopt, true});
}

std::string NemaText(const NemaBeam &beam)
{
    return std::to_string(beam.typeH) + " \u00d7 " + std::to_string(beam.typeV);
}

}  // namespace brisel
