#include "calc/productinformation.h"

#include "photometry/lampwattage.h"
#include "photometry/lum32.h"

namespace brisel {

ProductInformation ComputeProductInformation(const TLUM32 &record, const LightSourceData &light)
{
    ProductInformation info;
    info.onModePower = LampSetWattage(record, 0);
    info.energy = ComputeEnergyClass(
        record, {record.LampSets[0].TotalFlux, info.onModePower, light.directional, light.mainsOperated});
    info.light = light;
    return info;
}

}  // namespace brisel
