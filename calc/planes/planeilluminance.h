// Horizontal illuminance that one luminaire gives on a plane below it: the point value, the
// isolux cell grid and the floor illuminance curves. Results in lx.
//
// Plane coordinates: x along the plane's width, y along its depth, metres. The luminaire stands
// at height h above plane point (x, y). Orientation o turns its C = 0° half-plane from +x
// (o = 0°) towards +y (o = 90°); C grows counter-clockwise seen from above. A tilt a > 0 turns
// its downward axis towards its C = 270° half-plane, a swivel towards C = 0°.
#pragma once

#include <array>
#include <vector>

#include "calc/planes/floorcurvesettings.h"
#include "calc/planes/isoobject.h"
#include "calc/common/matrix4.h"
#include "calc/planes/roadluminaires.h"  // LampSetFlux
#include "calc/common/scaledivisions.h"

namespace brisel {

class PhotometricRecord;

struct LuminairePlacement {
    double x = 0, y = 0, h = 0;  // position above the plane, m
    double tilt = 0;             // degrees
    double swivel = 0;
    double orientation = 0;
};

// Maps plane points to the luminaire's directions; built once per placement.
class PlaneLuminaire {
public:
    // factor: intensity scale from cd/klm to cd (lamp flux / 1000 x maintenance factor).
    PlaneLuminaire(const PhotometricRecord &record, const LuminairePlacement &placement, double factor);

    // Horizontal illuminance at plane point (x, y). Every direction gets its intensity, also
    // one above the luminaire's horizontal plane (a tilted luminaire).
    double Illuminance(double x, double y) const;
    // The luminaire's (gamma, C) towards plane point (x, y), degrees.
    void Direction(double x, double y, double &gamma, double &c) const;

private:
    const PhotometricRecord &mRecord;
    LuminairePlacement mPlacement;
    double mFactor;
    Matrix4 mToLuminaire;
};

// The tilt the calculations apply: 0 when the file's own tilt is used (the distribution is
// measured tilted already), else the wanted tilt less the file's.
double AppliedTilt(const PhotometricRecord &record, bool useFileTilt, double wantedTilt);

// Fills the cells of iso (after SetGrid) with the illuminance at each cell centre. A cell whose
// value cannot be computed (not finite) stays 0; returns how many did.
int ComputePlane(const PhotometricRecord &record, IsoObject &iso, const LuminairePlacement &placement, double factor);

// Floor illuminance curves: illuminance along the plane's x axis through the point below the
// luminaire, one curve per mounting height.
struct FloorCurves {
    int Points = 0;  // per curve
    double XMin = 0, XMax = 0;
    int Count = 0;   // curves computed (0..3); a curve whose height is not positive stays empty
    std::array<std::vector<float>, 3> Values;
    std::array<double, 3> Heights{};
    std::array<float, 3> Min{}, Max{}, Average{};
    // Largest maximum of all curves.
    float Emax() const;
};

// n = round(4 (end - start)) + 1 points (at least 301) from XMin to XMax of the settings (see
// FloorCurveRange), heights H[0..NUMHGT-1], flux in lm, the settings' tilt, swivel, orientation
// and maintenance factor.
FloorCurves ComputeFloorCurves(const PhotometricRecord &record, const FloorCurveSettings &settings, double flux);

// The illuminance axis of the floor curves: 10, 20, 30, 50 or 100 times a power of ten at or
// above emax, in 5, 4, 6, 5, 5 divisions; 1 in 5 when emax is not positive.
ScaleDivisions FloorCurveScale(double emax);

}  // namespace brisel
