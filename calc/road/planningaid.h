// Road planning aid: a compact road calculation for 3 mounting heights x 3 road widths x 17
// spacings (153 runs) that keeps summary values for the planning-aid curves and tables.
//
// Each run evaluates a field of length F (the smallest multiple of the spacing that is at
// least 20 m) on 6 rows across and max(10, ceil(F / 5)) points along, with the observers at
// 60 m before and after the field. A height or width that the road calculation refuses, or a
// spacing range outside its limits, is refused as a whole (message, table left invalid).
// Ul along a line without light is kNoRoadValue.
//
// With the EN 13201-3 standard each run is that standard's calculation with the spacing as its
// field; observer 1 of the table is the observer of the first lane, observer 2 that of the last.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calc/road/planningaidsettings.h"
#include "calc/road/roadclasses.h"
#include "calc/road/roadsurface.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr int kPlanningHeights = 3;
constexpr int kPlanningWidths = 3;
constexpr int kPlanningSpacings = 17;
constexpr int kPlanningRuns = kPlanningHeights * kPlanningWidths * kPlanningSpacings;

struct PlanningAidResult {
    float Emin = 0, Emax = 0, Eav = 0;
    float Lav1 = 0, Lmin1 = 0, Lmax1 = 0, Ul1 = 0;
    float Lav2 = 0, Lmin2 = 0, Lmax2 = 0, Ul2 = 0;
};

struct PlanningAidTable {
    PlanningAidSettings settings;
    double flux = 1000.0;          // lm, TotalFlux of the lamp set shown
    int surface = kRoadSurfaceR3;  // surface used
    double q0 = 0.07;              // q0 used
    bool valid = false;            // the table holds a finished computation of these inputs
    std::string error;             // set when the inputs were refused
    int quantity = 0;              // shown: 0 Eav, 1 g1, 2 g2, 3 Lav, 4 Uo, 5 Ul
    int observer = 1;              // 1 or 2, for the luminance quantities
    PlanningAidResult results[kPlanningHeights][kPlanningWidths][kPlanningSpacings];
    // The figures each run is classed on: with EN 13201-3 all of them, with the DIN 5044
    // method only those of the C and P classes (it has no TI or REI).
    RoadFigures figures[kPlanningHeights][kPlanningWidths][kPlanningSpacings];

    // Spacing l (0-16) of the range of the settings.
    double Spacing(int l) const;
    // The shown quantity of result (j, k, l); a ratio over no light is kNoRoadValue.
    double Quantity(int j, int k, int l) const;
};

// Length of the field evaluated for a spacing: the smallest multiple of it that is at least 20 m.
double PlanningFieldLength(double spacing);

// A planning aid for the PLDIAG settings and a flux, the surface resolved.
PlanningAidTable MakePlanningAid(const PlanningAidSettings &settings, double flux);

// Called after each run with the runs done and kPlanningRuns; returning false cancels.
using PlanningProgress = std::function<bool(int done, int total)>;

// Fills the result table. False when the inputs are refused (error set) or the progress
// callback cancelled; the table is then not valid.
bool ComputePlanningAid(const PhotometricRecord &record, PlanningAidTable &aid, const PlanningProgress &progress = {});

// The largest spacing index l (0-16) of height j and width k whose run meets the lighting class
// (a name IsRoadClass accepts), -1 when none does.
int LargestSpacingMeeting(const PlanningAidTable &aid, int j, int k, std::string_view roadClass);

}  // namespace brisel
