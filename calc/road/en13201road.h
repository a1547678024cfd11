// Road lighting of one geometry after EN 13201-3 (with CIE 140-2000, which it follows), as the
// second calculation standard beside the road calculation of roadcalc.h.
//
// Rules and where they come from (public descriptions of EN 13201-3 / CIE 140; the clause
// numbers of the standard itself could not be checked and are not named):
// - Field: between two luminaires of one row, length S, the whole carriageway across.
// - Grid along: N = 10 points for S <= 30 m, else the fewest with a spacing D = S / N <= 3 m;
//   the first D / 2 into the field. Across, for the luminance: three points per lane, the first
//   a sixth of the lane width in from its edge (the points sit at lane width / 3 spacing); for
//   the illuminance: over the whole carriageway at most 1.5 m apart, at least three, the first
//   half a spacing in from the edge (5 across 7 m where the luminance has 6).
// - Observers: one per lane, at its centre line, 60 m before the field, eye 1.5 m high, all
//   looking along the road. Lav and Uo over the whole carriageway for each observer; Ul along
//   the centre line of each lane, seen by that lane's observer. The worst figure counts.
// - Luminaires counted for E and L: those from max(4 h, 60 m) before the field to
//   max(12 h, 60 m) beyond it (the road calculation's range, which holds every luminaire
//   within 5 h of a grid point).
// - TI (CIE 140): per lane observer, eye positions from 2.75 (h - 1.5) before the field on in
//   steps of D, N of them; luminaires at most 500 m ahead and at most 20 degrees above the
//   eye's horizon; 65 Lv / Lav^0.8 up to Lav = 5 cd/m2, 95 Lv / Lav^1.05 above; the largest.
//   Lv and Lav are those of the installation when new, with the initial flux and without the
//   maintenance factor, as EN 13201-3:2015 defines both for TI (a public copy of the standard:
//   pdfcoffee.com/download/en-132011-3-2015-2019pdf-4-pdf-free.html).
// - REI: average E on a strip outside each carriageway edge over that on the strip inside,
//   strips min(5 m, W / 2) wide with three points across; the lower of the two edges.
#pragma once

#include <vector>

#include "calc/road/roadclasses.h"
#include "calc/planes/roadluminaires.h"
#include "calc/road/roadpoints.h"

namespace brisel {

// The calculation points of a field of length S on a carriageway of `lanes` equal lanes.
struct En13201Grid {
    std::vector<double> xs;   // along, shared by both grids
    std::vector<double> ys;   // luminance, lane by lane, three per lane
    std::vector<double> eys;  // illuminance, across the whole carriageway
    int lanes = 0;
};
En13201Grid En13201GridFor(double spacing, double width, int lanes);

// The observers of the lanes, 60 m before the field at each lane's centre.
std::vector<RoadObserver> En13201Observers(double width, int lanes);

struct En13201Lane {
    double lav = 0, lmin = 0, lmax = 0, uo = 0;  // over the carriageway, seen from this lane
    double ul = 0;                     // along this lane's centre line
    double ti = 0;                     // per cent, with the initial flux
};

struct En13201Result {
    En13201Grid grid;
    std::vector<float> e;               // element i * eys.size() + j
    std::vector<std::vector<float>> l;  // per lane observer, element i * ys.size() + j
    std::vector<En13201Lane> lanes;
    double eav = 0, emin = 0, emax = 0, uoE = 0;  // illuminance over the carriageway
    double rei = 0;

    // The figures the lighting classes are judged on: the worst lane for L, Uo, Ul and TI.
    RoadFigures Figures() const;
};

// One geometry: light (record, cd/klm to cd with the maintenance factor, surface) on the
// arrangement's road with its spacing as field length.
En13201Result ComputeEn13201(const RoadLight &light, const RoadArrangement &arrangement, int lanes);

// The geometry of a road calculation's settings (SGLCALC) with its flux, surface and q0;
// `error` of calc set and false when the geometry is refused.
struct RoadCalculation;
bool ComputeEn13201(const PhotometricRecord &record, RoadCalculation &calc, En13201Result &result);

}  // namespace brisel
