/*
 * Computes the isolux diagram of one luminaire. IsoluxPlacement and IsoluxFactor turn the settings
 * and lamp flux into a PlaneLuminaire. ComputeIsolux fills a fixed 60 x 45 cell grid from it
 * before resampling and tracing. IsoluxIlluminance evaluates the same luminaire at a single point,
 * so its value matches the grid.
 */
#include "calc/planes/isoluxcalc.h"

#include "calc/planes/isolevels.h"
#include "calc/planes/planeilluminance.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

LuminairePlacement IsoluxPlacement(const PhotometricRecord &record, const IsoluxSettings &s, double width, double depth)
{
    LuminairePlacement p;
    // Origin 1 puts the luminaire above the lower left corner; any other value puts it above the
    // centre.
    p.x = s.origin == 1 ? 0 : width / 2;
    p.y = s.origin == 1 ? 0 : depth / 2;
    p.h = s.mountingHeight;
    p.tilt = AppliedTilt(record, s.useFileTilt, s.tilt);
    p.swivel = s.swivel;
    p.orientation = s.orientation;
    return p;
}

namespace {

// cd/klm to cd for the lamp flux in lm, with the maintenance factor.
double IsoluxFactor(const IsoluxSettings &s, double flux)
{
    // Example: 20000 lm with a maintenance factor of 0.8 gives 20 * 0.8 = 16.
    return flux / 1000 * s.maintenanceFactor;
}

}  // namespace

bool ComputeIsolux(const PhotometricRecord &record, const IsoluxSettings &s, double width, double depth, double flux,
                   IsoObject &iso, int *failedCells)
{
    // Cell sizes of depth / 45 and width / 60 make SetGrid round back to exactly 60 x 45 cells. A
    // width or depth that is not positive fails here and leaves iso emptied.
    if (!iso.SetGrid(depth / kIsoluxCellsY, width / kIsoluxCellsX, depth, width))
        return false;
    const int failed = ComputePlane(record, iso, IsoluxPlacement(record, s, width, depth), IsoluxFactor(s, flux));
    if (failedCells)
        *failedCells = failed;
    iso.PrepareGrid();
    // PrepareGrid must come first: the levels depend on the statistics it computes, and tracing
    // runs on the fine grid it builds.
    iso.TraceLevels(IsoluxLevels(s, iso.Stats()));
    return true;
}

double IsoluxIlluminance(const PhotometricRecord &record, const IsoluxSettings &s, double width, double depth, double flux,
                         double x, double y)
{
    return PlaneLuminaire(record, IsoluxPlacement(record, s, width, depth), IsoluxFactor(s, flux)).Illuminance(x, y);
}

std::vector<float> IsoluxLevels(const IsoluxSettings &s, const GridStats &stats)
{
    std::vector<float> levels;
    if (s.isoLineMode == 1) {
        for (const double v : s.isoLines)
            if (v > stats.Min)
                AddLevel(levels, float(v));
        return levels;
    }
    // The 1.001 margin lets the last decade, 1e6 reached by repeated multiplication, pass despite
    // rounding. Example Min 3, Max 60: the levels are 5, 10, 20 and 50.
    for (double decade = 0.1; decade <= 1e6 * 1.001; decade *= 10)
        for (const double m : {1.0, 2.0, 5.0}) {
            const float v = float(decade * m);
            if (v <= 2e6f && v >= stats.Min && v <= stats.Max)
                AddLevel(levels, v);
        }
    return levels;
}

}  // namespace brisel
