// Illuminance and the luminance seen by the observers at points of the road: the sum over
// luminaires that the road calculation and the planning aid share.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/planes/roadluminaires.h"
#include "calc/road/roadsurface.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

struct RoadObserver {
    double x = 0, y = 0;
};

struct RoadLight {
    const PhotometricRecord &record;
    double factor;                // cd/klm to cd: flux / 1000 x maintenance factor
    const RoadSurface &surface;
    double luminanceScale;        // q0 / Q0 of the table
    double maintenanceFactor = 1; // the one in factor, for figures of the installation when new
};

// The luminaires around a field of the road and which of them each sum counts: bit 0 the
// illuminance, bit 1 + o the luminance seen by observer o.
struct RoadField {
    std::vector<RoadLuminaire> lums;
    std::vector<uint32_t> counted;  // one mask per luminaire
    std::vector<RoadObserver> observers;

    static constexpr uint32_t kIlluminance = 1;
    static constexpr uint32_t Seen(size_t observer) { return 2u << observer; }
};

// The middles of n equal parts of [0, length): the lines of a calculation grid.
std::vector<double> GridMiddles(double length, int n);

// The field [0, field] of a road of the arrangement's width with its two observers: observer 1
// 60 m before it at a quarter of the width, looking along the road, and observer 2 60 m after
// it at three quarters, looking back. Observer 1 and the illuminance count the luminaires from
// 4 h or 60 m before the field to 12 h or 60 m after it; observer 2 the same range mirrored
// to its direction of view, so that each sees the road lit alike.
RoadField FieldOf(const RoadArrangement &arrangement, double field);

// For every x of xs and y of ys (element i * ys.size() + j): E = sum I h / d^3 and, for each
// observer o, L = sum I / h^2 r(beta, tan gamma) q0 / Q0 into l[o]. e and any l[o] may be
// null; l may hold fewer grids than the field has observers.
void EvaluateRoadPoints(const RoadLight &light, const RoadField &field, const std::vector<double> &xs,
                        const std::vector<double> &ys, float *e, const std::vector<float *> &l);

// Angle beta at a point between the plane through the observer and the plane of light
// incidence from a luminaire foot: 0 within 5 mm of the foot and for a foot straight beyond
// the point.
double RoadBeta(double px, double py, double footX, double footY, const RoadObserver &observer);

}  // namespace brisel
