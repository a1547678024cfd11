#include "calc/ratings/productinformation.h"

#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

EnergyClassInputs LightSourceEnergyInputs(const PhotometricRecord &record, const LightSourceData &light)
{
    return {record.LampSets[0].TotalFlux, LampSetWattage(record, 0), light.directional, light.mainsOperated};
}

ProductInformation ComputeProductInformation(const PhotometricRecord &record, const LightSourceData &light)
{
    ProductInformation info;
    const EnergyClassInputs inputs = LightSourceEnergyInputs(record, light);
    info.onModePower = inputs.onModePower;
    info.energy = ComputeEnergyClass(record, inputs);
    info.light = light;
    return info;
}

}  // namespace brisel
