#include "calc/viewfactor.h"

#include <cmath>
#include <numbers>

namespace brisel {

double ParallelRectanglesViewFactor(double xSide, double ySide, double d)
{
    const double x = xSide / d, y = ySide / d;
    const double x2 = x * x, y2 = y * y;
    const double sx = std::sqrt(1 + x2), sy = std::sqrt(1 + y2);
    return (std::log((1 + x2) * (1 + y2) / (1 + x2 + y2)) / (x * y) + 2 * sy * std::atan(x / sy) / y
            + 2 * sx * std::atan(y / sx) / x - 2 * std::atan(x) / y - 2 * std::atan(y) / x)
        / std::numbers::pi;
}

}  // namespace brisel
