// Illuminance and the luminance seen by two observers at points of the road: the sum over
// luminaires that the road calculation and the planning aid share.
#pragma once

#include <array>
#include <vector>

#include "calc/roadluminaires.h"
#include "calc/roadsurface.h"
#include "photometry/lum32.h"

namespace brisel {

struct RoadObserver {
    double x = 0, y = 0;
};

struct RoadLight {
    const TLUM32 &record;
    double factor;                // cd/klm to cd: flux / 1000 x maintenance factor
    const tRoadSurface &surface;
    double luminanceScale;        // q0 / Q0 of the table
};

// The middles of n equal parts of [0, length): the lines of a calculation grid.
std::vector<double> GridMiddles(double length, int n);

// The luminaires that light the field [0, field] of a road: from 4 h or 60 m before it to 12 h
// or 60 m after it.
std::vector<troadlum> FieldLuminaires(const RoadArrangement &arrangement, double field);

// The two observers of that field on a road of the given width: 60 m before it at a quarter of
// the width, and 60 m after it at three quarters.
std::array<RoadObserver, 2> FieldObservers(double field, double width);

// For every x of xs and y of ys (element i * ys.size() + j): E = sum I h / d^3 and, for each
// observer, L = sum I / h^2 r(beta, tan gamma) q0 / Q0. Any of e, l1, l2 may be null.
void EvaluateRoadPoints(const RoadLight &light, const std::vector<troadlum> &lums,
                        const std::vector<double> &xs, const std::vector<double> &ys,
                        const RoadObserver observers[2], float *e, float *l1, float *l2);

// Angle beta at a point between the plane through the observer and the plane of light
// incidence from a luminaire foot: 0 within 5 mm of the foot and for a foot straight beyond
// the point.
double RoadBeta(double px, double py, double footX, double footY, const RoadObserver &observer);

}  // namespace brisel
