// The isolux calculation: 60 x 45 cells of horizontal illuminance on a W x D floor area, the
// iso-lines of the automatic or the user's levels.
#pragma once

#include <vector>

#include "calc/planes/isoluxsettings.h"
#include "calc/planes/isoobject.h"

namespace brisel {

class PhotometricRecord;

constexpr int kIsoluxCellsX = 60;
constexpr int kIsoluxCellsY = 45;

// The luminaire's placement for the settings on a W x D area: above the centre (CP 0) or the
// lower left corner (CP 1), height LPZ, tilt (see AppliedTilt), swivel and orientation.
struct LuminairePlacement;
LuminairePlacement IsoluxPlacement(const PhotometricRecord &record, const IsoluxSettings &settings, double width,
                                   double depth);

// Fills, resamples and traces iso for a width x depth area with the lamp flux in lm. False
// (iso empty) when the area has no size. *failedCells (when given): cells that could not be
// computed and were left at 0.
bool ComputeIsolux(const PhotometricRecord &record, const IsoluxSettings &settings, double width, double depth,
                   double flux, IsoObject &iso, int *failedCells = nullptr);

// The illuminance the grid of ComputeIsolux samples, at plane point (x, y) of the width x depth
// area (metres from its lower left corner), in lx.
double IsoluxIlluminance(const PhotometricRecord &record, const IsoluxSettings &settings, double width, double depth,
                         double flux, double x, double y);
// Automatic levels: the values of 0.1, 0.2, 0.5, 1, 2, 5, ... 2,000,000 lx from the grid's
// minimum to its maximum (both included). User levels (MODE 1): those above the minimum.
std::vector<float> IsoluxLevels(const IsoluxSettings &settings, const GridStats &stats);

}  // namespace brisel
