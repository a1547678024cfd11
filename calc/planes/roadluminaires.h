// Luminaires of the road calculations: their placement in rows along the road and the
// direction of a point in a luminaire's own frame.
//
// Road coordinates: x along the road, y across it (y = 0 the edge on the side of the first
// row, y = W the far edge), z down from the luminaire. Lengths in m, angles in degrees.
#pragma once

#include <vector>

#include "calc/planes/planeilluminance.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

// One placed luminaire: position of its foot, mounting height and aiming.
struct RoadLuminaire {
    double x = 0, y = 0, h = 0;
    double tilt = 0, swivel = 0, orientation = 0;
};

// The frame of a tilted, swivelled and turned luminaire. Without rotation C = 0 points along
// +x and C = 90 across the road towards +y; a positive tilt turns the downward axis towards
// +y; orientation + 180 turns the luminaire round.
class LuminaireFrame {
public:
    LuminaireFrame(double tilt, double swivel, double orientation);

    struct Direction {
        double c;      // [0, 360), 0 straight down or up
        double gamma;  // [0, 180]: atan2, so directions above the horizontal keep their light
        double d2;     // squared length of the vector
    };
    // The direction of the vector (vx, vy, vz), vz pointing down, from the luminaire.
    Direction Toward(double vx, double vy, double vz) const;

private:
    double mRow[3][3];
};

// Flux in lm of lamp set k (0-4) of a record; 1000 lm, the intensities taken as they stand,
// when the set has none.
inline double LampSetFlux(const PhotometricRecord &record, int k)
{
    const double flux = k >= 0 && k < 5 ? record.LampSets[k].TotalFlux : 0.0;
    return flux > 0.0 ? flux : 1000.0;
}

// The arrangement shared by the road calculation and the planning aid.
struct RoadArrangement {
    double height = 6.0;      // mounting height h
    double width = 8.0;       // road width W
    double spacing = 25.0;    // S
    double tilt = 0.0;        // tilt used (0 when the file's own tilt counts)
    double swivel = 0.0;
    double orientation = 0.0;
    bool center = false;      // luminaires over the road centre
    bool twin = false;        // double luminaire (with center only)
    double twinDistance = 0;  // distance of each twin from the mast
    int posMode = 0;          // 0 one side, 1 both sides opposite, 2 both sides staggered
    double overhang = 0.0;    // y of the first row
    double farOverhang = 0.0; // distance of the second row from the far edge
};

// The arrangement of a settings section (road calculation or planning aid) at one geometry;
// the far row follows the overhang.
template <class Settings>
RoadArrangement ArrangementOf(const Settings &s, const PhotometricRecord &record, double height, double width,
                              double spacing)
{
    RoadArrangement a;
    a.height = height;
    a.width = width;
    a.spacing = spacing;
    a.tilt = AppliedTilt(record, s.useFileTilt, s.tilt);
    a.swivel = s.swivel;
    a.orientation = s.orientation;
    a.center = s.centred;
    a.twin = s.centred && s.twinLuminaire;
    a.twinDistance = s.twinDistance;
    a.posMode = s.arrangement;
    a.overhang = s.overhang;
    a.farOverhang = s.overhang;
    return a;
}

// The luminaires whose feet lie in [xmin, xmax] (staggered far-row luminaires at x + S / 2
// only while that lies inside xmax). Rows start at a multiple of S at or right of xmin.
std::vector<RoadLuminaire> BuildLuminaireRows(const RoadArrangement &a, double xmin, double xmax);

}  // namespace brisel
