/*
 * Places road luminaires and finds directions in their frames. LuminaireFrame holds the rotation
 * of tilt, swivel and orientation, and Toward expresses a road vector in it as C, gamma and
 * squared distance. BuildLuminaireRows lays out the first row between two x limits, with any twin,
 * opposite or staggered row.
 */
#include "calc/planes/roadluminaires.h"

#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

LuminaireFrame::LuminaireFrame(double tilt, double swivel, double orientation)
{
    const double ct = CosDeg(tilt), st = SinDeg(tilt);
    const double cs = CosDeg(swivel), ss = SinDeg(swivel);
    const double co = CosDeg(orientation), so = SinDeg(orientation);
    // With all three angles 0 these rows form the identity, so a vector (0, 1, 1) gives C 90,
    // gamma 45 and d2 2.
    const double rows[3][3] = {{co * cs + so * st * ss, so * cs - co * st * ss, -ct * ss},
                               {-so * ct, co * ct, -st},
                               {-so * st * cs + co * ss, so * ss + co * st * cs, ct * cs}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            mRow[r][k] = rows[r][k];
}

LuminaireFrame::Direction LuminaireFrame::Toward(double vx, double vy, double vz) const
{
    const double a = mRow[0][0] * vx + mRow[0][1] * vy + mRow[0][2] * vz;
    const double b = mRow[1][0] * vx + mRow[1][1] * vy + mRow[1][2] * vz;
    const double c = mRow[2][0] * vx + mRow[2][1] * vy + mRow[2][2] * vz;
    const double horizontal = std::sqrt(a * a + b * b);
    double cAngle = 0.0;
    // A vertical vector has no horizontal part, so C stays 0 instead of coming from atan2 of two
    // zeros.
    if (a != 0.0 || b != 0.0) {
        cAngle = std::atan2(b, a) / kDegToRad;
        if (cAngle < 0.0)
            cAngle += 360.0;
    }
    // For vz pointing down (c positive), gamma is below 90.
    return {cAngle, std::atan2(horizontal, c) / kDegToRad, a * a + b * b + c * c};
}

std::vector<RoadLuminaire> BuildLuminaireRows(const RoadArrangement &a, double xmin, double xmax)
{
    const double w = a.width, s = a.spacing;
    // Centred luminaires sit at W / 2, moved by twinDistance when twinned; otherwise the row sits
    // at the overhang.
    const double y = a.center ? w / 2.0 + (a.twin ? a.twinDistance : 0.0) : a.overhang;
    const RoadLuminaire first{0, y, a.height, a.tilt, a.swivel, a.orientation};
    RoadLuminaire turned = first;
    turned.orientation = a.orientation + 180.0;

    std::vector<RoadLuminaire> lums;
    // Stepping by index keeps the positions exact multiples of S.
    const double k0 = -std::trunc(std::fabs(xmin) / s);
    // For xmin -30 and S 25, k0 is -1, so x runs -25, 0, 25, 50 up to xmax 60. For a positive xmin
    // the loop starts below it, and the x < xmin test skips ahead.
    for (double k = k0;; ++k) {
        const double x = k * s;
        if (x > xmax)
            break;
        if (x < xmin)
            continue;
        lums.push_back({x, y, first.h, first.tilt, first.swivel, first.orientation});
        // The twin faces the other way (orientation + 180) at W / 2 - twinDistance.
        if (a.twin) {
            turned.x = x;
            turned.y = w / 2.0 - a.twinDistance;
            lums.push_back(turned);
        }
        if (a.center)
            continue;
        // turned is reused, and its x and y are set again before each push.
        turned.y = w - a.farOverhang;
        if (a.posMode == 1) {
            turned.x = x;
            lums.push_back(turned);
        } else if (a.posMode == 2 && x + s / 2.0 <= xmax) {
            // With the example above, staggered luminaires stand at -12.5, 12.5 and 37.5; 62.5
            // lies beyond 60 and is dropped.
            turned.x = x + s / 2.0;
            lums.push_back(turned);
        }
    }
    return lums;
}

}  // namespace brisel
