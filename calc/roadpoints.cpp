#include "calc/roadpoints.h"

#include <algorithm>
#include <cmath>

#include "photometry/mathutil.h"

namespace brisel {

std::vector<double> GridMiddles(double length, int n)
{
    std::vector<double> at(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = length * (i + 0.5) / n;
    return at;
}

std::vector<troadlum> FieldLuminaires(const RoadArrangement &arrangement, double field)
{
    const double h = arrangement.height;
    return BuildLuminaireRows(arrangement, -std::max(4.0 * h, 60.0), std::max(field + 12.0 * h, field + 60.0));
}

std::array<RoadObserver, 2> FieldObservers(double field, double width)
{
    return {RoadObserver{-60.0, width / 4.0}, RoadObserver{field + 60.0, 3.0 * width / 4.0}};
}

double RoadBeta(double px, double py, double footX, double footY, const RoadObserver &observer)
{
    const double p = std::hypot(px - footX, py - footY);
    if (RoundEven(100.0 * p) == 0)
        return 0.0;
    const double q = std::hypot(px - observer.x, py - observer.y);
    if (q == 0.0)
        return 0.0;
    const double u2 = (footX - observer.x) * (footX - observer.x) + (footY - observer.y) * (footY - observer.y);
    const double cosine = std::clamp((q * q + p * p - u2) / (2.0 * p * q), -1.0, 1.0);
    return 180.0 - std::acos(cosine) / kDegToRad;
}

void EvaluateRoadPoints(const RoadLight &light, const std::vector<troadlum> &lums,
                        const std::vector<double> &xs, const std::vector<double> &ys,
                        const RoadObserver observers[2], float *e, float *l1, float *l2)
{
    std::vector<LuminaireFrame> frames;
    frames.reserve(lums.size());
    for (const troadlum &lum : lums)
        frames.emplace_back(lum.tilt, lum.swivel, lum.orientation);
    const size_t ny = ys.size();
    for (size_t i = 0; i < xs.size(); ++i) {
        for (size_t j = 0; j < ny; ++j) {
            double sumE = 0.0, sum1 = 0.0, sum2 = 0.0;
            for (size_t k = 0; k < lums.size(); ++k) {
                const troadlum &lum = lums[k];
                const double dx = xs[i] - lum.x, dy = ys[j] - lum.y, h = lum.h;
                const LuminaireFrame::Direction d = frames[k].Toward(dx, dy, h);
                const double intensity = light.record.Lookup(float(d.gamma), float(d.c)) * light.factor;
                if (intensity == 0.0)
                    continue;
                sumE += intensity * h / (d.d2 * std::sqrt(d.d2));
                const double t = std::hypot(dx, dy) / h;
                const double base = intensity / (h * h) * light.luminanceScale;
                if (l1)
                    sum1 += base * light.surface.Coefficient(RoadBeta(xs[i], ys[j], lum.x, lum.y, observers[0]), t);
                if (l2)
                    sum2 += base * light.surface.Coefficient(RoadBeta(xs[i], ys[j], lum.x, lum.y, observers[1]), t);
            }
            const size_t at = i * ny + j;
            if (e)
                e[at] = float(sumE);
            if (l1)
                l1[at] = float(sum1);
            if (l2)
                l2[at] = float(sum2);
        }
    }
}

}  // namespace brisel
