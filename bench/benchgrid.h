// Distributions for the benchmarks, made in memory.
#pragma once

#include <cmath>

#include "photometry/record/photometricrecord.h"

namespace brisel {

// A smooth distribution with some azimuthal structure, on an equidistant grid.
inline PhotometricRecord MakeBenchGrid(int isym, float dc, float lastC, float dg)
{
    GridSpec grid;
    grid.Isym = uint8_t(isym);
    grid.FirstC = isym == 3 ? 90.0f : 0.0f;
    grid.Dc = isym == 1 ? 0.0f : dc;
    grid.LastC = isym == 1 ? 0.0f : lastC;
    grid.Mc = isym == 1 ? 1 : int(std::lround((lastC - grid.FirstC) / dc)) + 1;
    grid.Dg = dg;
    grid.LastGamma = 180;
    grid.Ng = int(std::lround(180 / dg)) + 1;
    PhotometricRecord r;
    r.CreateGrid("bench", grid);
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j) {
            const double c = r.CAngle(i) * M_PI / 180, g = r.GammaAngle(j) * M_PI / 180;
            r.SetValue(i, j, float(300 * std::pow(std::cos(g / 2), 4) * (1 + 0.3 * std::cos(2 * c)) + 5));
        }
    }
    r.LOR = 80;
    r.LampSetCount = 1;
    r.LampSets[0].Count = 1;
    r.LampSets[0].TotalFlux = 1000;
    r.MeasurementDate = 45000;
    return r;
}

}  // namespace brisel
