// Configuration factors and the three-surface flux transfer of rectangular rooms. Header-only:
// the table generator (tools/tablegen) uses them too.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace brisel {

// Factor from one X x Y rectangle to a directly opposed parallel one at distance d.
inline double ParallelRectanglesViewFactor(double xSide, double ySide, double d)
{
    const double x = xSide / d, y = ySide / d;
    const double x2 = x * x, y2 = y * y;
    const double sx = std::sqrt(1 + x2), sy = std::sqrt(1 + y2);
    return (std::log((1 + x2) * (1 + y2) / (1 + x2 + y2)) / (x * y) + 2 * sy * std::atan(x / sy) / y
            + 2 * sx * std::atan(y / sx) / x - 2 * std::atan(x) / y - 2 * std::atan(y) / x)
        / std::numbers::pi;
}

// Surfaces of the three-surface room.
enum RoomSurface { rsFloor = 0, rsWalls = 1, rsCeiling = 2 };
using RoomTransfer = std::array<std::array<double, 3>, 3>;

// The room X x Y with floor and ceiling at distance h, diffuse surfaces of the given
// reflectances (0..1): T[to][from] is the flux falling on surface "to", first fall included,
// for a unit flux first falling on surface "from" (the solution of Phi = Phi0 + G^T rho Phi).
inline RoomTransfer ThreeSurfaceTransfer(double x, double y, double h, double rhoFloor, double rhoWalls, double rhoCeiling)
{
    const double floorCeiling = ParallelRectanglesViewFactor(x, y, h);
    const double wallFloor = x * y / (2 * (x + y) * h) * (1 - floorCeiling);
    const double g[3][3] = {{0, 1 - floorCeiling, floorCeiling},
                            {wallFloor, 1 - 2 * wallFloor, wallFloor},
                            {floorCeiling, 1 - floorCeiling, 0}};
    const double rho[3] = {rhoFloor, rhoWalls, rhoCeiling};
    double a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = (i == j) - g[j][i] * rho[j];
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
        - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    RoomTransfer t;
    // The inverse by cofactors: t[i][j] = C[j][i] / det.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            t[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
        }
    }
    return t;
}

}  // namespace brisel
