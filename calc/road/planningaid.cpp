/*
 * Fills the planning-aid table by running, for each mounting height, road width and spacing,
 * either the EN 13201-3 calculation or the compact grid method. Each run keeps summary illuminance
 * and luminance values, and the figures the lighting classes are tested on. Inputs are checked
 * once, before any run. Runs then go in height, width and spacing order, with progress reported
 * after each one. Quantity reads the shown value from the stored results, and
 * LargestSpacingMeeting searches the stored figures.
 */
#include "calc/road/planningaid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/road/en13201road.h"
#include "calc/road/roadcalc.h"
#include "calc/road/roadpoints.h"

namespace brisel {

namespace {

constexpr int kRowsAcross = 6;

std::string RefusedInputs(const PlanningAidTable &aid)
{
    const PlanningAidSettings &s = aid.settings;
    for (int j = 0; j < kPlanningHeights; ++j) {
        for (int k = 0; k < kPlanningWidths; ++k) {
            // Only the first and last spacing are checked. Spacing is linear in l, so every
            // spacing in between lies within their bounds.
            for (int l : {0, kPlanningSpacings - 1}) {
                std::string message = RoadGeometryError(s.mountingHeights[j], aid.Spacing(l), s.roadWidths[k]);
                if (!message.empty())
                    return message;
            }
        }
    }
    return {};
}

struct RunResult {
    PlanningAidResult table;
    RoadFigures figures;
};

RunResult RunEn13201(const RoadLight &light, const RoadArrangement &arrangement, int lanes)
{
    const En13201Result r = ComputeEn13201(light, arrangement, lanes);
    // Table observer 1 is the first lane's observer and observer 2 the last lane's. With one lane
    // they coincide.
    const En13201Lane &first = r.lanes.front(), &last = r.lanes.back();
    return {{float(r.emin), float(r.emax), float(r.eav), float(first.lav), float(first.lmin), float(first.lmax),
             float(first.ul), float(last.lav), float(last.lmin), float(last.lmax), float(last.ul)},
            r.Figures()};
}

RunResult Run(const PhotometricRecord &record, const PlanningAidTable &aid, const RoadSurface &surface, double h,
              double w, double spacing)
{
    const PlanningAidSettings &s = aid.settings;
    const RoadArrangement arrangement = ArrangementOf(s, record, h, w, spacing);
    const RoadLight light{record, aid.flux / 1000.0 * s.maintenanceFactor, surface, aid.q0 / surface.ReferenceQ0(),
                          s.maintenanceFactor};
    // Any standard other than EN 13201 takes the compact grid method below.
    if (s.standard == kRoadStandardEn13201)
        return RunEn13201(light, arrangement, s.lanes);
    // A 7 m spacing gives a 21 m field.
    const double field = PlanningFieldLength(spacing);
    const RoadField roadField = FieldOf(arrangement, field);
    // A 21 m field gives 10 points along; a 60 m field gives 12.
    const int n = std::max(10, int(std::ceil(field / 5.0)));
    const std::vector<double> xs = GridMiddles(field, n), ys = GridMiddles(w, kRowsAcross);
    const size_t count = xs.size() * ys.size();
    std::vector<float> e(count), l1(count), l2(count);
    // One pass fills E and both observers' luminance grids. Each is along-major with six values
    // per along point.
    EvaluateRoadPoints(light, roadField, xs, ys, e.data(), {l1.data(), l2.data()});

    struct Summary {
        float average, minimum, maximum;
    };
    auto summarise = [&](const std::vector<float> &v) {
        double sum = 0.0;
        float minimum = 1e10f, maximum = 0.0f;
        for (float x : v) {
            sum += x;
            minimum = std::min(minimum, x);
            maximum = std::max(maximum, x);
        }
        return Summary{float(sum / double(count)), minimum, maximum};
    };
    // Longitudinal uniformity along row 1 (W / 4) or 4 (3 W / 4).
    auto along = [&](const std::vector<float> &v, int row) {
        float minimum = 1e10f, maximum = 0.0f;
        for (int i = 0; i < n; ++i) {
            // Of six rows across, row 1's middle lies at 1.5 / 6 = W / 4 and row 4's at 4.5 / 6 =
            // 3 W / 4.
            const float x = v[size_t(i) * kRowsAcross + size_t(row)];
            minimum = std::min(minimum, x);
            maximum = std::max(maximum, x);
        }
        return maximum > 0.0f ? minimum / maximum : float(kNoRoadValue);
    };
    const Summary se = summarise(e), s1 = summarise(l1), s2 = summarise(l2);
    const double none = kNoRoadValue;
    // This method yields only illuminance figures, so luminance, Uo, Ul, TI and REI stay no-value.
    // uoE is no-value when the minimum illuminance is zero.
    const RoadFigures figures{none, none, none, none, none, se.average,
                              se.minimum > 0.0f ? se.minimum / se.average : none, se.minimum};
    return {{se.minimum, se.maximum, se.average, s1.average, s1.minimum, s1.maximum, along(l1, 1), s2.average,
             s2.minimum, s2.maximum, along(l2, 4)},
            figures};
}

}  // namespace

double PlanningFieldLength(double spacing)
{
    // A 7 m spacing gives 3 × 7 = 21 m. A 25 m spacing gives max(1, 1) × 25 = 25 m. The 1e-9 stops
    // a quotient a hair above a whole number from adding a spacing.
    return std::max(1.0, std::ceil(20.0 / spacing - 1e-9)) * spacing;
}

double PlanningAidTable::Spacing(int l) const
{
    double start = 0, end = 0;
    PlanningAidSpacing(settings, start, end);
    // The 17 values are evenly spaced. The range 5-25 steps by 1.25 m, so l = 4 is 10 m.
    return start + l * (end - start) / (kPlanningSpacings - 1);
}

double PlanningAidTable::Quantity(int j, int k, int l) const
{
    const PlanningAidResult &r = results[j][k][l];
    auto ratio = [](double a, double b) { return b > 0.0 ? a / b : kNoRoadValue; };
    // Only observer 2 selects the second set; any other value reads observer 1.
    const bool second = observer == 2;
    switch (quantity) {
    // Codes 1 and 2 are g1 and g2. Code 0, and any unknown code, returns Eav.
    case 1: return ratio(r.Emin, r.Eav);
    case 2: return ratio(r.Emin, r.Emax);
    case 3: return second ? r.Lav2 : r.Lav1;
    case 4: return second ? ratio(r.Lmin2, r.Lav2) : ratio(r.Lmin1, r.Lav1);
    case 5: return second ? r.Ul2 : r.Ul1;
    default: return r.Eav;
    }
}

PlanningAidTable MakePlanningAid(const PlanningAidSettings &settings, double flux)
{
    PlanningAidTable aid;
    aid.settings = settings;
    aid.flux = flux;
    const RoadSurfaceChoice choice = ResolveRoadSurface(settings.surface, settings.q0);
    aid.surface = choice.surface;
    aid.q0 = choice.q0;
    return aid;
}

bool ComputePlanningAid(const PhotometricRecord &record, PlanningAidTable &aid, const PlanningProgress &progress)
{
    // valid is cleared first, so a refusal or a cancel leaves the table marked invalid even though
    // runs already done stay written.
    aid.valid = false;
    aid.error = RefusedInputs(aid);
    if (!aid.error.empty())
        return false;
    RoadSurface surface;
    surface.SelectSurface(aid.surface);
    int done = 0;
    for (int j = 0; j < kPlanningHeights; ++j) {
        for (int k = 0; k < kPlanningWidths; ++k) {
            for (int l = 0; l < kPlanningSpacings; ++l) {
                const RunResult run = Run(record, aid, surface, aid.settings.mountingHeights[j], aid.settings.roadWidths[k], aid.Spacing(l));
                aid.results[j][k][l] = run.table;
                aid.figures[j][k][l] = run.figures;
                // done counts finished runs, from 1 to kPlanningRuns. A false return stops at
                // once.
                if (progress && !progress(++done, kPlanningRuns))
                    return false;
            }
        }
    }
    aid.valid = true;
    return true;
}

int LargestSpacingMeeting(const PlanningAidTable &aid, int j, int k, std::string_view roadClass)
{
    // The search runs from the largest spacing down, so the first run that meets the class is the
    // answer.
    for (int l = kPlanningSpacings - 1; l >= 0; --l)
        if (MeetsRoadClass(aid.figures[j][k][l], roadClass))
            return l;
    return -1;
}

}  // namespace brisel
