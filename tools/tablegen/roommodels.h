// The room models behind the data tables of the glare and utilisation calculations. Each
// table is computed here from its definition; brisel-tablegen writes them into a source file
// that calc/ compiles in, and the tests compare them with the published values we have.
//
// Common ground. A luminaire sends the flux of a gamma zone [g1, g2] (gamma from the downward
// vertical) into the directions of that zone with an intensity that is constant over gamma
// inside the zone; over the azimuth C it is spread as the class model below says. A direction
// leaving a luminaire at height h above a plane meets the plane at the horizontal offset
// h tan(gamma) (cos C, sin C). A zone factor is the part of the zone's flux that lands inside
// the plane's rectangle, averaged over the luminaires of the array. The integrals are midpoint
// sums over 0.2 degree of gamma and 1 degree of C.
//
// Class models (the azimuthal spread of a zone's flux). Class 1: the same in every direction
// (a point-like, rotationally symmetric luminaire). Classes 2..5: a linear luminaire along
// C90-C270 whose intensity falls off along its axis as cos^(n-1) of the angle alpha out of the
// transverse plane C0-C180 (cos^2 alpha = 1 - sin^2 gamma sin^2 C) over a constant transverse
// curve. The lower-hemisphere flux of class n per unit transverse intensity is
// LinearClassRatio(n) (2 pi, pi^2/2, 4 pi/3, 3 pi^2/8, 16 pi/15).
//
// LiTG flux factors (10 room indices x 36 zones x 5 classes). The standard room has the plan
// 1.625 k x 2.6 k (so that k = X Y / (h (X + Y)) with h = 1), the work plane 1 below the
// luminaire plane and the ceiling 0.5 above it. The luminaires form a dense regular array: their
// positions are spread evenly over the plan set back 0.1 h from each wall, so the average over
// the array is the overlap of the plan with itself shifted by the landing offset, in closed
// form per axis. Lower zones land on the work plane, upper zones on the ceiling. The set-back
// is the one choice of the model: with 0.1 h the direct ratios of published files computed by
// other programs are met within 0.02.
//
// UGR floor factors (6 x 6 rooms x 18 zones): the CIE 190 standard arrangement. Room X x Y
// (multiples of H, X across the line of sight) with one luminaire per H x H cell at its centre
// (spacing-to-height ratio 1), the reference plane H below the luminaires. The factor of a zone
// is the part of its flux (class 1) that reaches the reference plane directly, averaged over
// the X Y luminaires.
//
// UGR reference tables (15 tables of 6 x 6, rooms as the uncorrected tables): BK00 is 20.0
// throughout; table n starts at v0 in the 2H x 2H room (BK01..BK12: 19.0 ... 8.0, BKBF 11.9,
// BKFF 12.7) and rises to 20.0 with the room index k = X Y / (X + Y):
// v(X, Y) = 20 - (20 - v0) max(0, ln(4.8 / k) / ln 4.8), smooth and monotone in X and in Y,
// 20.0 in the largest rooms (k >= 4.8: 8H x 12H, 12H x 8H, 12H x 12H).
//
// TM5 zonal multipliers (9 room indices x 9 SHR groups x 9 zones of 10 degrees): a square room
// of side 2 k h (room index k = 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4, 5) with a square array of
// n = 2 k / SHR luminaires per side (SHR group s: SHR 0.5 + 0.25 (s - 1)), each at the centre of
// its cell; class 1 zones on the work plane h below. Where n is not whole the multiplier is
// interpolated linearly between the arrays of floor(n) and floor(n) + 1 (at least 1), so that it
// changes smoothly with the room. Group 1 (n = 4 k, always whole) meets the compiled multipliers
// within 0.001.
//
// TM5 transfer factors (9 reflectance combinations x 9 room indices x 3): the three-surface room
// (calc/common/viewfactor.h) of the square room above, the flux falling on the work plane in all per
// unit flux first falling on it (t1), on the walls (t2), on the ceiling (t3). The combinations
// are ceiling 70, 50, 30 % x walls 50, 30, 10 %, floor cavity 20 %.
//
// BZ limits (9 room indices x 9): the direct ratios (direct flux over downward flux, SHR group
// 3 = 1.0) of the BZ standard distributions BZ1 cos^4, BZ2 cos^3, BZ3 cos^2, BZ4 cos^1.5, BZ5
// cos, BZ6 1 + 2 cos, BZ7 2 + cos, BZ8 1, BZ9 1 + sin, BZ10 sin (theta from the downward
// vertical); the limit of BZ n (n = 2 ... 10) is the mean of the direct ratios of BZ n - 1 and
// BZ n, so a luminaire is in the class whose direct ratio is nearest.
//
// Spacing ratio method A (9 steps x 9 angles and weights): the 4 x 4 array at the candidate SHR
// 0.5 + 0.25 (i - 1), spacing s, height 1. Columns 1..3: the luminaires seen from the middle of
// the central cell (horizontal distances sqrt(0.5), sqrt(2.5), sqrt(4.5) s; 4, 8 and 4 of them);
// columns 4..9: those seen from the point under a central luminaire (0, 1, sqrt 2, 2, sqrt 5,
// sqrt 8 s; 1, 4, 4, 2, 4, 1 of them). Angle = atan(distance), weight = count x cos^3(angle), so
// that the weighted sums of I(angle) are the illuminances at the two points.
//
// Spacing ratio method B (9 steps x 2 angles; 45 rows = 9 steps x 5 luminaire rows, 7 columns):
// the same 4 x 4 array of linear luminaires, their axes along the array's y, the same two points
// (middle of the central cell, under a central luminaire). A line of luminaires along the axis at
// transverse distance d is seen under the transverse angle atan(d): from the middle of the cell
// the lines at 1.5 s and 0.5 s (two each; the angles alpha), from under the luminaire those at 0,
// s (two) and 2 s (one; the angles 0, atan s, atan 2 s of method A). The factor of a line is the
// illuminance of its four luminaires, sum of cos^n(a) / r^3 with a the angle out of the transverse
// plane (axial intensity cos^n a) and r the distance at height 1, times its count, over the same
// sum of the line above the point under the luminaire (so that factor x mean transverse intensity
// gives the illuminances relative to each other). Columns 1..6 are the axial classes of
// q = I(45, C90) / I(0, C90) = cos^n 45: each class is represented by the middle of its
// q-interval (0.325, 0.385, 0.46, 0.545, 0.65 bound them): 0.355, 0.4225, 0.5025, 0.5975 for
// classes 2..5; class 1 (open below) by 0.30, half a step of 0.05 below its bound (the steps
// grow upwards from 0.06), which meets the published first row within 0.001; class 6 (open above)
// by a cosine along the axis, q = cos 45 = 0.707. Column 7 is a continuous line (any axial
// distribution): the line integral gives count x cos^2(transverse angle), which meets the two
// compiled rows of the second maximum (SHR 2.75 and 3.0) within 0.001.
#pragma once

#include <array>

namespace brisel::tablegen {

constexpr int kLitgRoomIndices = 10;
constexpr double kLitgRoomIndex[kLitgRoomIndices] = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
constexpr int kLitgClasses = 5;
constexpr double kLitgWallSetBack = 0.1;
constexpr double kLitgCeilingHeight = 0.5;

constexpr int kUgrSizes = 6;
constexpr int kUgrSize[kUgrSizes] = {2, 3, 4, 6, 8, 12};
constexpr int kUgrReferenceCount = 15;

constexpr int kTm5RoomIndices = 9;
constexpr double kTm5RoomIndex[kTm5RoomIndices] = {0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
constexpr int kTm5ShrGroups = 9;
constexpr int kTm5Combinations = 9;
constexpr int kTm5Reflectances[kTm5Combinations][3] = {{70, 50, 20}, {70, 30, 20}, {70, 10, 20}, {50, 50, 20}, {50, 30, 20},
                                                       {50, 10, 20}, {30, 50, 20}, {30, 30, 20}, {30, 10, 20}};

// Part of the flux of 10-degree zone z (0..8) on the work plane, room index row r, SHR group s
// (both 0..8).
double Tm5ZonalMultiplier(int r, int s, int z);
// t1, t2, t3 of combination c and room index row r (both 0..8).
std::array<double, 3> Tm5TransferFactors(int c, int r);
// Direct ratio of BZ n (1..10) at room index row r.
double BzDirectRatio(int n, int r);
// The direct-ratio limit of BZ n (2..10) at room index row r.
double BzLimit(int n, int r);

// Angle (degrees) and weight of column j (0..8) of spacing step i (0..8).
double SpacingAngle(int i, int j);
double SpacingWeight(int i, int j);
// Method B, line j (0..4: at 1.5 s, 0.5 s, 0, s, 2 s) of step i (SHR 0.5 + 0.25 i, also beyond
// the nine table steps): its transverse angle (degrees) and its factor for the class column
// (0..5 the axial classes, 6 the continuous line).
constexpr int kSpacingClassColumns = 7;
double SpacingLineAngle(int i, int j);
double SpacingLineFactor(int i, int j, int column);

// Lower-hemisphere flux of class n (1..5) per unit transverse intensity.
double LinearClassRatio(int n);
// Part of zone z's flux (0..35, 5 degrees each) that reaches the work plane (z < 18) or the
// ceiling of the LiTG room with room index k, for class n.
double LitgZoneFactor(double k, int z, int n);
// Part of lower zone z's flux (0..17) that reaches the reference plane in the CIE 190 room X x Y.
double UgrFloorFactor(int x, int y, int z);
// Reference table n (0..14) at room (X, Y).
double UgrReferenceValue(int n, int x, int y);

}  // namespace brisel::tablegen
