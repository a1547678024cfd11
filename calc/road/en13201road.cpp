/*
 * Computes EN 13201-3 road lighting for one geometry. It builds the luminance and illuminance
 * grids and one observer per lane. It evaluates a luminance field for each observer and the
 * illuminance over the carriageway. From these it derives each lane's uniformities and threshold
 * increment, and the edge illuminance ratio. The settings overload checks the geometry, builds the
 * RoadLight and delegates to the arrangement overload. Figures folds the lanes into the worst
 * values that the classes are judged on.
 */
#include "calc/road/en13201road.h"

#include <algorithm>
#include <cmath>

#include "calc/road/roadcalc.h"

namespace brisel {

namespace {

constexpr int kPointsPerLane = 3;
constexpr double kEyeHeight = 1.5;
// The illuminance points across: at most this far apart, at least kPointsPerLane of them.
constexpr double kIlluminanceStep = 1.5;

// Up to 30 m there are 10 points. Beyond that there are ceil(S / 3) points, so the step stays at
// most 3 m; S = 40 gives 14. The 1e-9 stops a quotient that lands a hair above a whole number from
// adding one more point.
int PointsAlong(double spacing) { return spacing <= 30.0 ? 10 : int(std::ceil(spacing / 3.0 - 1e-9)); }

int IlluminancePointsAcross(double width)
{
    // A 7 m carriageway gives ceil(4.67) = 5 points. A 3 m carriageway gives 2, which is raised to
    // the minimum of 3.
    return std::max(kPointsPerLane, int(std::ceil(width / kIlluminanceStep - 1e-9)));
}

double Mean(const std::vector<float> &v)
{
    double sum = 0.0;
    for (float x : v)
        sum += x;
    // An empty vector yields 0 rather than a division by zero.
    return v.empty() ? 0.0 : sum / double(v.size());
}

// A zero or negative denominator gives the no-value marker instead of a quotient.
double Ratio(double a, double b) { return b > 0.0 ? a / b : kNoRoadValue; }

}  // namespace

En13201Grid En13201GridFor(double spacing, double width, int lanes)
{
    En13201Grid grid;
    // At least one lane, so a zero or negative count still yields a grid and an observer.
    grid.lanes = std::max(lanes, 1);
    grid.xs = GridMiddles(spacing, PointsAlong(spacing));
    // Each lane's three rows are shifted by the lane's start. For 7 m and 2 lanes, the rows sit at
    // 0.58, 1.75 and 2.92, then at 4.08, 5.25 and 6.42.
    const double lane = width / grid.lanes;
    for (int k = 0; k < grid.lanes; ++k)
        for (double y : GridMiddles(lane, kPointsPerLane))
            grid.ys.push_back(k * lane + y);
    grid.eys = GridMiddles(width, IlluminancePointsAcross(width));
    return grid;
}

std::vector<RoadObserver> En13201Observers(double width, int lanes)
{
    std::vector<RoadObserver> observers;
    const int n = std::max(lanes, 1);
    for (int k = 0; k < n; ++k)
        observers.push_back({-60.0, width * (k + 0.5) / n});
    return observers;
}

RoadFigures En13201Result::Figures() const
{
    // The four luminance figures start as no-value and are filled from the lanes. REI and the
    // illuminance figures come straight from the whole carriageway.
    RoadFigures f{kNoRoadValue, kNoRoadValue, kNoRoadValue, kNoRoadValue, rei, eav, uoE, emin};
    // The worst lane; a lane without the figure (no light) leaves the carriageway without it.
    auto worse = [](double a, double b, bool larger) {
        if (std::isnan(a) || std::isnan(b))
            return kNoRoadValue;
        // Lower luminance and uniformity are worse; higher TI is worse.
        return larger ? std::max(a, b) : std::min(a, b);
    };
    for (size_t k = 0; k < lanes.size(); ++k) {
        const En13201Lane &lane = lanes[k];
        // The first lane seeds the figures. With no lanes, all four stay no-value.
        if (k == 0) {
            f.luminance = lane.lav;
            f.uo = lane.uo;
            f.ul = lane.ul;
            f.ti = lane.ti;
            continue;
        }
        f.luminance = worse(f.luminance, lane.lav, false);
        f.uo = worse(f.uo, lane.uo, false);
        f.ul = worse(f.ul, lane.ul, false);
        f.ti = worse(f.ti, lane.ti, true);
    }
    return f;
}

En13201Result ComputeEn13201(const RoadLight &light, const RoadArrangement &a, int lanes)
{
    En13201Result r;
    const double s = a.spacing, w = a.width, h = a.height;
    r.grid = En13201GridFor(s, w, lanes);
    const std::vector<double> &xs = r.grid.xs, &ys = r.grid.ys;
    // Each observer's luminance grid holds count values, stored along-major at i * ny + j.
    const size_t ny = ys.size(), count = xs.size() * ny;

    RoadField field;
    field.observers = En13201Observers(w, r.grid.lanes);
    // For h = 10 the luminaire range runs from 60 m before the field to 120 m beyond its end.
    field.lums = BuildLuminaireRows(a, -std::max(4.0 * h, 60.0), s + std::max(12.0 * h, 60.0));
    field.counted.assign(field.lums.size(), ~0u);

    r.l.assign(field.observers.size(), std::vector<float>(count, 0.0f));
    std::vector<float *> l;
    // The raw pointers are filled in place, so r.l must not be resized after this point.
    for (std::vector<float> &grid : r.l)
        l.push_back(grid.data());
    // A null illuminance target means only luminance is evaluated here. The next call does the
    // reverse, with no luminance targets.
    EvaluateRoadPoints(light, field, xs, ys, nullptr, l);
    r.e.assign(xs.size() * r.grid.eys.size(), 0.0f);
    EvaluateRoadPoints(light, field, xs, r.grid.eys, r.e.data(), {});

    r.eav = Mean(r.e);
    r.emin = *std::min_element(r.e.begin(), r.e.end());
    r.emax = *std::max_element(r.e.begin(), r.e.end());
    r.uoE = Ratio(r.emin, r.eav);

    // TI of the installation when new: veiling and road luminance without the maintenance factor.
    const double initial = 1.0 / light.maintenanceFactor;
    const std::vector<RoadLuminaire> glaring = BuildLuminaireRows(a, -(s + 500.0), s + 500.0);
    // For h = 10 the eye starts 23.375 m before the field. With S = 30 it then takes ten steps of
    // 3 m.
    const double step = s / double(xs.size()), start = 2.75 * (h - kEyeHeight);
    for (size_t k = 0; k < field.observers.size(); ++k) {
        const std::vector<float> &seen = r.l[k];
        En13201Lane lane;
        lane.lav = Mean(seen);
        lane.lmin = *std::min_element(seen.begin(), seen.end());
        lane.lmax = *std::max_element(seen.begin(), seen.end());
        lane.uo = Ratio(lane.lmin, lane.lav);
        // The lane's centre line: the middle of its three rows.
        const size_t row = k * kPointsPerLane + kPointsPerLane / 2;
        // lineMax starts at 0, so an unlit line makes Ratio return no-value.
        double lineMin = 1e30, lineMax = 0.0;
        for (size_t i = 0; i < xs.size(); ++i) {
            lineMin = std::min(lineMin, double(seen[i * ny + row]));
            lineMax = std::max(lineMax, double(seen[i * ny + row]));
        }
        lane.ul = Ratio(lineMin, lineMax);
        double veiling = 0.0;
        for (size_t i = 0; i < xs.size(); ++i)
            veiling = std::max(veiling, VeilingLuminance(light.record, glaring, -start + double(i) * step,
                                                         field.observers[k].y, 1, light.factor * initial));
        // Returns no-value when the new average luminance is not above zero.
        lane.ti = ThresholdIncrement(veiling, lane.lav * initial);
        r.lanes.push_back(lane);
    }

    // The four strips in one sum: near inside, near outside, far inside, far outside.
    const double strip = std::min(5.0, w / 2.0);
    const std::vector<double> offsets = GridMiddles(strip, kPointsPerLane);
    std::vector<double> strips;
    // Points 0-2 lie inside the near edge, 3-5 outside it, 6-8 inside the far edge and 9-11
    // outside it. So j / 3 picks the strip's sum.
    for (const auto &[edge, sign] : {std::pair{0.0, 1.0}, std::pair{0.0, -1.0}, std::pair{w, -1.0}, std::pair{w, 1.0}})
        for (double o : offsets)
            strips.push_back(edge + sign * o);
    std::vector<float> e(xs.size() * strips.size());
    EvaluateRoadPoints(light, field, xs, strips, e.data(), {});
    double sums[4] = {};
    for (size_t i = 0; i < xs.size(); ++i)
        for (size_t j = 0; j < strips.size(); ++j)
            sums[j / offsets.size()] += e[i * strips.size() + j];
    const double nearRatio = Ratio(sums[1], sums[0]), farRatio = Ratio(sums[3], sums[2]);
    // The lower edge ratio is REI. If either ratio is NaN, REI is no-value.
    r.rei = std::isnan(nearRatio) || std::isnan(farRatio) ? kNoRoadValue : std::min(nearRatio, farRatio);
    return r;
}

bool ComputeEn13201(const PhotometricRecord &record, RoadCalculation &calc, En13201Result &result)
{
    const RoadCalcSettings &s = calc.settings;
    calc.error = RoadGeometryError(s.mountingHeight, s.spacing, s.width);
    // A refused geometry leaves result untouched.
    if (!calc.error.empty())
        return false;
    RoadSurface surface;
    surface.SelectSurface(calc.surface);
    // cd/klm are scaled to the lamp flux and maintained, so 20000 lm with MF 0.8 gives 16. q0 is
    // taken relative to the surface's reference value.
    const RoadLight light{record, calc.flux / 1000.0 * s.maintenanceFactor, surface, calc.q0 / surface.ReferenceQ0(),
                          s.maintenanceFactor};
    result = ComputeEn13201(light, ArrangementOf(s, record, s.mountingHeight, s.width, s.spacing), s.lanes);
    return true;
}

}  // namespace brisel
