/*
 * Recovers a lamp set's stated decimal wattage wherever the header's whole watts still match it.
 */
#include "photometry/checks/lampwattage.h"

#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

double WithStatedDecimals(int wholeWatts, double stated)
{
    // Stated 17.6 with 18 whole watts gives 17.6; with 20 whole watts it gives 20.
    return RoundEven(stated) == wholeWatts ? stated : double(wholeWatts);
}

double LampSetWattage(const PhotometricRecord &record, int set)
{
    return WithStatedDecimals(record.LampSets[set].Wattage, record.Facts.StatedWattage[size_t(set)]);
}

}  // namespace brisel
