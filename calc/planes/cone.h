// The cone diagram's numbers: half-value angles, the distance scale and, per distance, the
// beam diameters and the illuminances on a plane across the beam axis.
#pragma once

#include <vector>

#include "calc/planes/conesettings.h"
#include "calc/common/scaledivisions.h"

namespace brisel {

class PhotometricRecord;

// Half-value angles of the planes C0, C90, C180, C270, degrees (0.1 .. 90).
struct ConeAngles {
    float Theta0 = 0, Theta90 = 0, Theta180 = 0, Theta270 = 0;
};

// Searching from 90° down, the largest gamma whose intensity reaches half the maximum of the
// plane pair (C0/C180 or C90/C270) in the lower hemisphere, the crossing interpolated between
// the 0.1° steps of the search; 0.1° when none does above it. The maximum is that of the lower
// hemisphere, not the record's: a mostly indirect luminaire gets the angles of its downlight.
ConeAngles HalfValueAngles(const PhotometricRecord &record);
// The same for another share of the maximum (0.1: the field angles); upward: about gamma 180
// in the upper hemisphere, the angles counted from the zenith.
ConeAngles ValueAngles(const PhotometricRecord &record, float share, bool upward = false);

// A round maximum at or above x with its number of divisions (10, 12, 12.5 ... 90 times a
// power of ten). x <= 0: 1 in 5; above 90 times the power of ten: 100 in 5.
ScaleDivisions ConeScale(double x);

// One distance row of the cone diagram. Illuminances in lx on the plane at distance d across
// the axis: on the axis and at the cone edge, E = I(theta) cos^3(theta) / d^2 (the edge point
// lies d / cos(theta) away and the light falls on the plane at theta: cos^2 from the distance,
// one more cos from the incidence; I cos(theta) / d^2 would overstate it).
struct ConeRow {
    double Distance = 0;  // m
    double Diameter0 = 0, Diameter90 = 0;  // 2 d tan(theta), m; NaN without a cone
    double EAxis = 0, EEdge0 = 0, EEdge90 = 0;
};

struct ConeTable {
    ConeAngles Angles;
    bool Cone = false;           // both half-value angles below 90°: there is a cone to draw
    bool DownwardLight = false;  // some intensity below the horizontal in C0/C180 or C90/C270
    bool BothPlanes = false;     // Isym 4: the C90 values are shown too
    ScaleDivisions Scale;
    std::vector<ConeRow> Rows;   // d = i x maximum / divisions, i = 1 .. divisions
};

// flux: lamp flux in lm.
ConeTable ComputeCone(const PhotometricRecord &record, const ConeSettings &settings, double flux);

// True for the symmetries the cone diagram is made for (rotational, or both planes).
bool ConeApplies(const PhotometricRecord &record);

}  // namespace brisel
