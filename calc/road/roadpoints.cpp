#include "calc/road/roadpoints.h"

#include <algorithm>
#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

std::vector<double> GridMiddles(double length, int n)
{
    std::vector<double> at(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = length * (i + 0.5) / n;
    return at;
}

RoadField FieldOf(const RoadArrangement &arrangement, double field)
{
    const double h = arrangement.height;
    // h 6 m: before = max(24, 60) = 60 and after = max(72, 60) = 72.
    const double before = std::max(4.0 * h, 60.0), after = std::max(12.0 * h, 60.0);
    RoadField f;
    f.observers = {RoadObserver{-60.0, arrangement.width / 4.0}, RoadObserver{field + 60.0, 3.0 * arrangement.width / 4.0}};
    f.lums = BuildLuminaireRows(arrangement, -before, field + after);
    f.counted.assign(f.lums.size(), RoadField::kIlluminance | RoadField::Seen(0));
    for (const RoadLuminaire &lum : BuildLuminaireRows(arrangement, -after, field + before)) {
        // An exact match in x, y and orientation only gains observer 1's bit; other luminaires are
        // appended for observer 1 alone, outside the illuminance.
        const auto same = std::find_if(f.lums.begin(), f.lums.end(), [&](const RoadLuminaire &other) {
            return other.x == lum.x && other.y == lum.y && other.orientation == lum.orientation;
        });
        if (same != f.lums.end()) {
            f.counted[size_t(same - f.lums.begin())] |= RoadField::Seen(1);
            continue;
        }
        f.lums.push_back(lum);
        f.counted.push_back(RoadField::Seen(1));
    }
    return f;
}

double RoadBeta(double px, double py, double footX, double footY, const RoadObserver &observer)
{
    const double p = std::hypot(px - footX, py - footY);
    // A p of 5 mm or less rounds to 0 hundredths, meaning the point lies at the foot.
    if (RoundEven(100.0 * p) == 0)
        return 0.0;
    const double q = std::hypot(px - observer.x, py - observer.y);
    if (q == 0.0)
        return 0.0;
    const double u2 = (footX - observer.x) * (footX - observer.x) + (footY - observer.y) * (footY - observer.y);
    // Law of cosines for the angle at the point between foot and observer. Observer (0,0), point
    // (10,0), foot (10,5): p 5, q 10, u2 125, cosine 0, beta 90; foot (20,0): cosine -1, beta 0.
    const double cosine = std::clamp((q * q + p * p - u2) / (2.0 * p * q), -1.0, 1.0);
    return 180.0 - std::acos(cosine) / kDegToRad;
}

void EvaluateRoadPoints(const RoadLight &light, const RoadField &field, const std::vector<double> &xs,
                        const std::vector<double> &ys, float *e, const std::vector<float *> &l)
{
    const std::vector<RoadLuminaire> &lums = field.lums;
    std::vector<LuminaireFrame> frames;
    frames.reserve(lums.size());
    for (const RoadLuminaire &lum : lums)
        frames.emplace_back(lum.tilt, lum.swivel, lum.orientation);
    // Only observers that have both a position and an output grid are summed.
    const size_t ny = ys.size(), seen = std::min(l.size(), field.observers.size());
    std::vector<double> sums(seen);
    for (size_t i = 0; i < xs.size(); ++i) {
        for (size_t j = 0; j < ny; ++j) {
            double sumE = 0.0;
            std::fill(sums.begin(), sums.end(), 0.0);
            for (size_t k = 0; k < lums.size(); ++k) {
                const RoadLuminaire &lum = lums[k];
                const double dx = xs[i] - lum.x, dy = ys[j] - lum.y, h = lum.h;
                const LuminaireFrame::Direction d = frames[k].Toward(dx, dy, h);
                const double intensity = light.record.Lookup(float(d.gamma), float(d.c)) * light.factor;
                // No light in that direction, so neither E nor any L gets a share.
                if (intensity == 0.0)
                    continue;
                const uint32_t counted = field.counted[k];
                if (counted & RoadField::kIlluminance)
                    sumE += intensity * h / (d.d2 * std::sqrt(d.d2));
                // t is tan gamma, the horizontal distance over the height, and is the row key of
                // the r-table.
                const double t = std::hypot(dx, dy) / h;
                const double base = intensity / (h * h) * light.luminanceScale;
                for (size_t o = 0; o < seen; ++o) {
                    if (l[o] && (counted & RoadField::Seen(o)))
                        sums[o] += base * light.surface.Coefficient(RoadBeta(xs[i], ys[j], lum.x, lum.y, field.observers[o]), t);
                }
            }
            const size_t at = i * ny + j;
            if (e)
                e[at] = float(sumE);
            for (size_t o = 0; o < seen; ++o) {
                if (l[o])
                    l[o][at] = float(sums[o]);
            }
        }
    }
}

}  // namespace brisel
