// Hand sums of road tests: the illuminance of isotropic luminaires, sum I h / d^3.
#pragma once

#include <cmath>
#include <initializer_list>

namespace brisel::test {

// E at (x, y) from luminaires of intensity I (cd) at height h, their feet at y = footY and
// at each x of footXs.
inline double IsotropicRoadIlluminance(double intensity, double h, double footY, std::initializer_list<double> footXs,
                                       double x, double y)
{
    double sum = 0;
    for (double footX : footXs) {
        const double d = std::sqrt((x - footX) * (x - footX) + (y - footY) * (y - footY) + h * h);
        sum += intensity * h / (d * d * d);
    }
    return sum;
}

}  // namespace brisel::test
