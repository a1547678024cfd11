/*
 * Computes a luminaire's flux from its lamps and light output ratio, and its efficacy as that flux
 * per watt of system power.
 */
#include "photometry/checks/luminaireefficacy.h"

#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

double LuminaireFlux(double lampFlux, int lampCount, double lor)
{
    // 1000 lm × 2 lamps × 80 / 100 gives 1600 lm.
    return lampFlux * lampCount * lor / 100.0;
}

double LuminaireEfficacy(double lampFlux, int lampCount, double lor, double systemPower)
{
    // A zero power gives 0 rather than a division by zero.
    if (systemPower == 0)
        return 0;
    return LuminaireFlux(lampFlux, lampCount, lor) / systemPower;
}

double RecordEfficacy(const PhotometricRecord &record)
{
    return LuminaireEfficacy(double(record.LampSets[0].TotalFlux), 1, record.LOR, LampSetWattage(record, 0));
}

}  // namespace brisel
