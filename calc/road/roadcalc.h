// Road lighting calculation: illuminance E and the luminance L seen by two observers on a
// fine grid over one luminaire spacing, their statistics over the standard points, the
// surround ratio SR and the threshold increment TI of each observer.
//
// Input is the settings section SGLCALC with the flux of the lamp set shown; every function
// refuses a mounting height, spacing or width that is not a positive number within the
// limits below (message in `error`, results cleared) instead of computing.
// The grids are allocated for what they hold: columns = 3 nx0 along the road, rows = 6 ny0
// across, with nx0 = max(ceil(S / 3), 10) and ny0 = max(ceil(W / 3), 3) made odd.
//
// A figure that does not exist, a ratio over no light (g1, g2, Uo, Ul, SR, TI of a dark road),
// is kNoRoadValue (NaN), shown as "--".
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "calc/road/roadcalcsettings.h"
#include "calc/planes/roadluminaires.h"
#include "calc/road/roadsurface.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr double kNoRoadValue = std::numeric_limits<double>::quiet_NaN();

constexpr int kRoadIlluminance = 0;
constexpr int kRoadLuminance = 3;

// Largest geometry a calculation accepts (and the smallest spacing), in m.
constexpr double kRoadMaxHeight = 100.0;
constexpr double kRoadMaxWidth = 200.0;
constexpr double kRoadMaxSpacing = 1000.0;
constexpr double kRoadMinSpacing = 0.1;

// Empty when h, S and W can be computed, else the message saying which is refused.
std::string RoadGeometryError(double height, double spacing, double width);

// Values on a grid of columns (along the road) x rows (across); element (i, j).
struct RoadGrid {
    int columns = 0;
    int rows = 0;
    std::vector<float> values;

    void Resize(int c, int r) { columns = c; rows = r; values.assign(size_t(c) * size_t(r), 0.0f); }
    float At(int i, int j) const { return values[size_t(i) * size_t(rows) + size_t(j)]; }
    float &At(int i, int j) { return values[size_t(i) * size_t(rows) + size_t(j)]; }
};

struct RoadGridSize {
    int nx0 = 0;  // standard points along the road
    int ny0 = 0;  // standard points across half the road (odd)
};
RoadGridSize RoadGridSizeFor(double spacing, double width);

struct RoadCalculation {
    RoadCalcSettings settings;
    double flux = 1000.0;  // lm, TotalFlux of the lamp set shown
    int surface = kRoadSurfaceR3;  // surface used (after ResolveRoadSurface)
    double q0 = 0.07;              // q0 used
    int mode = kRoadIlluminance;   // what a drawing shows: kRoadIlluminance or kRoadLuminance
    int observer = 1;              // 1 or 2, for the luminance

    // Results of ComputeRoadGrids.
    int nx0 = 0, rows2 = 0, columns = 0, rows = 0;
    double fieldLength = 0;
    RoadGrid E, L1, L2;
    // Of ComputeSurroundRatio, RoadStatistics and ComputeThresholdIncrement.
    double SR = 0, Lav1 = 0, Lav2 = 0, TI1 = 0, TI2 = 0;
    std::string error;  // set when the geometry was refused

    int ny0() const { return rows2 / 2; }
};

// A calculation for a record with the SGLCALC settings and the flux of its first lamp set;
// the surface is resolved (message in `error` is not set for that: see ResolveRoadSurface).
RoadCalculation MakeRoadCalc(const RoadCalcSettings &settings, double flux);

// Luminaire rows, grid sizes, E, L1 and L2. False (grids empty, `error` set) when refused.
bool ComputeRoadGrids(const PhotometricRecord &record, RoadCalculation &calc);
// SR from four strips along the road edges, none when the inside strips get no light.
bool ComputeSurroundRatio(const PhotometricRecord &record, RoadCalculation &calc);

struct RoadStats {
    double average = 0, minimum = 0, maximum = 0;
    double g1 = 0, g2 = 0;  // illuminance: Emin / Eav (none when Emin is 0), Emin / Emax
    double uo = 0, ul = 0;  // luminance: Lmin / Lav and the longitudinal uniformity
};
// Over the standard points (the middles of the 3 x 3 blocks of the fine grid). Luminance
// mode stores Lav1 and Lav2 in calc. Needs ComputeRoadGrids first.
RoadStats RoadStatistics(RoadCalculation &calc, int mode, int observer);

// TI1 and TI2 in per cent, the worst of nx0 eye positions from 2.75 (h - 1.5) before the
// field on; needs Lav1 and Lav2 (RoadStatistics in luminance mode).
bool ComputeThresholdIncrement(const PhotometricRecord &record, RoadCalculation &calc);

// TI in per cent from the veiling luminance Lv and the average road luminance (CIE 140):
// 65 Lv / Lav^0.8 up to Lav = 5 cd/m2, 95 Lv / Lav^1.05 above; none when Lav is 0.
double ThresholdIncrement(double veiling, double average);

// Veiling luminance Lv = 10 sum E cos(theta) / theta^2 (theta in degrees) in cd/m2 at an eye
// at (x, y) 1.5 m above the road, looking along +x (direction 1) or -x (-1), from the
// luminaires at most 500 m ahead of it whose elevation is at most 20 degrees; the line of
// sight is 1 degree below the horizontal. factor scales cd/klm to cd.
double VeilingLuminance(const PhotometricRecord &record, const std::vector<RoadLuminaire> &lums, double x, double y,
                        int direction, double factor);

}  // namespace brisel
