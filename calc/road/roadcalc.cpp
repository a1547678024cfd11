/*
 * Implements the road calculation: geometry checks, grid sizing, evaluation of the illuminance
 * grid and both observers' luminance grids, their statistics, the surround ratio and the threshold
 * increment. Each Compute function first refuses a bad geometry, clearing earlier results.
 * RoadStatistics in luminance mode stores Lav1 and Lav2. ComputeThresholdIncrement divides by
 * those averages, so that call has to come before it.
 */
#include "calc/road/roadcalc.h"

#include <algorithm>
#include <cmath>

#include "calc/road/roadpoints.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

constexpr double kEyeHeight = 1.5;
// The luminaires that glare an eye stand at most this far ahead of it, m (CIE 140).
constexpr double kGlareReach = 500.0;

// Both bounds are inclusive.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

bool Refuse(RoadCalculation &calc)
{
    const RoadCalcSettings &s = calc.settings;
    calc.error = RoadGeometryError(s.mountingHeight, s.spacing, s.width);
    if (calc.error.empty())
        return false;
    // Clears every grid and derived value, so no earlier result remains beside the error.
    calc.nx0 = calc.rows2 = calc.columns = calc.rows = 0;
    calc.E = calc.L1 = calc.L2 = RoadGrid();
    calc.SR = calc.Lav1 = calc.Lav2 = calc.TI1 = calc.TI2 = 0.0;
    return true;
}

RoadArrangement Arrangement(const PhotometricRecord &record, const RoadCalculation &calc)
{
    const RoadCalcSettings &s = calc.settings;
    return ArrangementOf(s, record, s.mountingHeight, s.width, s.spacing);
}

// cd/klm become cd at the set flux, maintained, so 10000 lm with MF 0.8 gives 8.
double Factor(const RoadCalculation &calc) { return calc.flux / 1000.0 * calc.settings.maintenanceFactor; }

}  // namespace

std::string RoadGeometryError(double height, double spacing, double width)
{
    auto range = [](const char *what, double value, double low, double high) -> std::string {
        // A value must also be above 0 when low is 0, so a 0 m width fails.
        if (value > 0.0 && Within(value, low, high))
            return {};
        const auto text = [](double v) {
            // Trailing zeros and a bare point are trimmed, so 7.5 prints as "7.5" rather than
            // "7.500000", and 20.0 prints as "20".
            std::string t = std::to_string(v);
            t.erase(t.find_last_not_of('0') + 1);
            if (!t.empty() && t.back() == '.')
                t.pop_back();
            return t;
        };
        // The bound that is crossed; a length is always above 0.
        const std::string bound = value > high ? "above " + text(high) : low > 0.0 ? "below " + text(low) : "not above 0";
        return std::string(what) + " " + text(value) + " m is " + bound + " m; nothing is computed.";
    };
    // The checks run in the order height, spacing, width, and only the first failure is reported.
    for (const std::string &message :
         {range("Mounting height", height, 0.0, kRoadMaxHeight),
          range("Spacing", spacing, kRoadMinSpacing, kRoadMaxSpacing),
          range("Road width", width, 0.0, kRoadMaxWidth)}) {
        if (!message.empty())
            return message;
    }
    return {};
}

RoadGridSize RoadGridSizeFor(double spacing, double width)
{
    RoadGridSize size;
    // S = 30 and W = 7 give nx0 = 10 and ny0 = 3. W = 10 gives ny0 = 4, which is made odd as 5.
    size.nx0 = std::max(int(std::ceil(spacing / 3.0)), 10);
    size.ny0 = std::max(int(std::ceil(width / 3.0)), 3);
    if (size.ny0 % 2 == 0)
        ++size.ny0;
    return size;
}

RoadCalculation MakeRoadCalc(const RoadCalcSettings &settings, double flux)
{
    RoadCalculation calc;
    calc.settings = settings;
    calc.flux = flux;
    const RoadSurfaceChoice choice = ResolveRoadSurface(settings.surface, settings.q0);
    calc.surface = choice.surface;
    calc.q0 = choice.q0;
    return calc;
}

bool ComputeRoadGrids(const PhotometricRecord &record, RoadCalculation &calc)
{
    if (Refuse(calc))
        return false;
    RoadCalcSettings &s = calc.settings;
    const double w = s.width, field = s.spacing;
    const RoadGridSize size = RoadGridSizeFor(field, w);
    calc.nx0 = size.nx0;
    // The grid is three times finer along and six times finer across than the standard grid of nx0
    // by 2 ny0 points. S = 30 and W = 7 give 30 columns by 18 rows.
    calc.rows2 = 2 * size.ny0;
    calc.columns = 3 * size.nx0;
    calc.rows = 6 * size.ny0;
    calc.fieldLength = field;
    s.origin = 1;

    RoadSurface surface;
    surface.SelectSurface(calc.surface);
    const RoadLight light{record, Factor(calc), surface, calc.q0 / surface.ReferenceQ0()};
    calc.E.Resize(calc.columns, calc.rows);
    calc.L1.Resize(calc.columns, calc.rows);
    calc.L2.Resize(calc.columns, calc.rows);
    EvaluateRoadPoints(light, FieldOf(Arrangement(record, calc), field), GridMiddles(field, calc.columns),
                       GridMiddles(w, calc.rows), calc.E.values.data(), {calc.L1.values.data(), calc.L2.values.data()});
    return true;
}

bool ComputeSurroundRatio(const PhotometricRecord &record, RoadCalculation &calc)
{
    if (Refuse(calc))
        return false;
    const RoadCalcSettings &s = calc.settings;
    const double w = s.width, field = s.spacing;
    const RoadGridSize size = RoadGridSizeFor(field, w);
    // This equals min(5, W / 2); W = 7 gives 3.5 m strips.
    const double strip = w >= 10.0 ? 5.0 : w / 2.0;
    const std::vector<double> offsets = GridMiddles(strip, size.ny0);
    // Strips: inside near, outside near, inside far, outside far.
    std::vector<double> ys;
    for (double sign : {1.0, -1.0})
        for (double o : offsets)
            ys.push_back(sign * o);
    for (double sign : {-1.0, 1.0})
        for (double o : offsets)
            ys.push_back(w + sign * o);

    RoadSurface surface;
    // Only illuminance is requested here, so the default surface and a q0 factor of 1 are passed.
    const RoadLight light{record, Factor(calc), surface, 1.0};
    const std::vector<double> xs = GridMiddles(field, size.nx0);
    std::vector<float> e(xs.size() * ys.size());
    EvaluateRoadPoints(light, FieldOf(Arrangement(record, calc), field), xs, ys, e.data(), {});
    double strips[4] = {};
    for (size_t i = 0; i < xs.size(); ++i)
        for (size_t j = 0; j < ys.size(); ++j)
            strips[j / offsets.size()] += e[i * ys.size() + j];
    const double inside = strips[0] + strips[2];
    // Both edges are pooled. Inside sums of 100 and 60 with outside sums of 40 and 20 give 60 /
    // 160 = 0.375.
    calc.SR = inside > 0.0 ? (strips[1] + strips[3]) / inside : kNoRoadValue;
    return true;
}

RoadStats RoadStatistics(RoadCalculation &calc, int mode, int observer)
{
    // Without computed grids, the statistics are all zero.
    if (calc.columns == 0 || calc.rows == 0)
        return {};
    const int nx0 = calc.nx0, rows2 = calc.rows2, ny0 = calc.ny0();
    auto scan = [&](const RoadGrid &grid) {
        RoadStats s;
        double sum = 0.0;
        s.minimum = 1e30;
        for (int k = 0; k < nx0; ++k) {
            for (int p = 0; p < rows2; ++p) {
                // Point (3k + 1, 3p + 1) is the centre of standard cell (k, p) in the finer grid.
                const double v = grid.At(3 * k + 1, 3 * p + 1);
                sum += v;
                s.minimum = std::min(s.minimum, v);
                s.maximum = std::max(s.maximum, v);
            }
        }
        // The average is taken over the nx0 × 2 ny0 standard points only.
        s.average = sum / (double(nx0) * rows2);
        return s;
    };
    if (mode != kRoadLuminance) {
        RoadStats stats = scan(calc.E);
        stats.g1 = stats.minimum > 0.0 ? stats.minimum / stats.average : kNoRoadValue;
        // g1 is min / average and g2 is min / max. A zero minimum makes both no-value.
        stats.g2 = stats.maximum > 0.0 ? stats.minimum / stats.maximum : kNoRoadValue;
        return stats;
    }
    const RoadStats seen1 = scan(calc.L1), seen2 = scan(calc.L2);
    // Stored on calc for ComputeThresholdIncrement, whichever observer is asked for.
    calc.Lav1 = seen1.average;
    calc.Lav2 = seen2.average;
    RoadStats stats = observer == 2 ? seen2 : seen1;
    const RoadGrid &grid = observer == 2 ? calc.L2 : calc.L1;
    stats.uo = stats.average > 0.0 ? stats.minimum / stats.average : kNoRoadValue;
    // The observer's own line: standard row P at W / 4 (O1) or 3 W / 4 (O2).
    const int p = observer == 2 ? (3 * ny0 - 1) / 2 : (ny0 - 1) / 2;
    double lineMin = 1e30, lineMax = 0.0;
    for (int k = 0; k < nx0; ++k) {
        const double v = grid.At(3 * k + 1, 3 * p + 1);
        lineMin = std::min(lineMin, v);
        lineMax = std::max(lineMax, v);
    }
    stats.ul = lineMax > 0.0 ? lineMin / lineMax : kNoRoadValue;
    return stats;
}

double ThresholdIncrement(double veiling, double average)
{
    // The negated test also turns a NaN average into no-value.
    if (!(average > 0.0))
        return kNoRoadValue;
    // Lv = 0.3 with Lav = 1 gives 65 × 0.3 = 19.5 per cent. Above 5 cd/m2 the steeper formula
    // applies.
    return average <= 5.0 ? 65.0 * veiling / std::pow(average, 0.8) : 95.0 * veiling / std::pow(average, 1.05);
}

double VeilingLuminance(const PhotometricRecord &record, const std::vector<RoadLuminaire> &lums, double x, double y,
                        int direction, double factor)
{
    double sum = 0.0;
    for (const RoadLuminaire &lum : lums) {
        // direction 1 looks toward +x and -1 toward -x. Only luminaires ahead, and at most
        // kGlareReach away, count.
        const double ahead = direction * (lum.x - x);
        if (ahead <= 0.0 || ahead > kGlareReach)
            continue;
        const double g = lum.h - kEyeHeight;
        const double theta = std::atan2(g, ahead) / kDegToRad;
        // Luminaires more than 20 degrees above the eye's horizon are left out.
        if (theta > 20.0)
            continue;
        const double dy = y - lum.y;
        // The vector from the luminaire to the eye, in the luminaire's own frame.
        const LuminaireFrame frame(lum.tilt, lum.swivel, lum.orientation);
        const LuminaireFrame::Direction d = frame.Toward(x - lum.x, dy, g);
        const double intensity = record.Lookup(float(d.gamma), float(d.c)) * factor;
        // The glare angle combines the vertical angle taken at theta + 1 degrees with the sideways
        // angle dy / ahead.
        const double tanSight = std::tan((theta + 1.0) * kDegToRad);
        const double tanSide = dy / ahead;
        const double glare = std::atan(std::sqrt(tanSight * tanSight + tanSide * tanSide)) / kDegToRad;
        if (glare <= 0.0 || d.d2 == 0.0)
            continue;
        // Each luminaire adds its illuminance at the eye times cos(angle) / angle², with the angle
        // in degrees; the total is scaled by 10.
        sum += std::cos(glare * kDegToRad) * (intensity / d.d2) / (glare * glare);
    }
    return 10.0 * sum;
}

bool ComputeThresholdIncrement(const PhotometricRecord &record, RoadCalculation &calc)
{
    if (Refuse(calc))
        return false;
    const RoadCalcSettings &s = calc.settings;
    const double w = s.width, field = s.spacing, h = s.mountingHeight;
    const int nx0 = RoadGridSizeFor(field, w).nx0;
    const std::vector<RoadLuminaire> lums =
        BuildLuminaireRows(Arrangement(record, calc), -(field + 500.0), field + 500.0);
    // For h = 10 and S = 30, nx0 = 10, so the eye starts 23.375 m before the field and steps 3 m.
    const double factor = Factor(calc), step = field / nx0, start = 2.75 * (h - kEyeHeight);
    double worst1 = 0.0, worst2 = 0.0;
    for (int i = 0; i < nx0; ++i) {
        // Observer 1 at W / 4 looks along +x from before the field. Observer 2 at 3 W / 4 looks
        // back along -x from beyond the field's end.
        worst1 = std::max(worst1, VeilingLuminance(record, lums, -start + i * step, w / 4.0, 1, factor));
        worst2 = std::max(worst2, VeilingLuminance(record, lums, field + start - i * step, 3.0 * w / 4.0, -1, factor));
    }
    // Lav1 and Lav2 are those that RoadStatistics last stored; Refuse resets them to 0.
    calc.TI1 = ThresholdIncrement(worst1, calc.Lav1);
    calc.TI2 = ThresholdIncrement(worst2, calc.Lav2);
    return true;
}

}  // namespace brisel
