/*
 * Holds the table of diagram kinds: per kind its command-line name, tab caption, batch and file
 * suffixes, frame size, draw routine, settings page, availability rule and data sheet entry.
 * Lookups by kind index the table directly, which a compile-time check backs. Lookups by name or
 * tab scan it. Draw routines are adapters that pass one section of DiagramSettings to the matching
 * drawing function, and some prepare or change that section first.
 */
#include "output/diagrams/diagramkinds.h"

#include "calc/planes/cone.h"
#include "calc/planes/roadluminaires.h"
#include "calc/glare/ugr.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/diagrams/intensitytable.h"
#include "output/diagrams/planediagrams.h"
#include "output/diagrams/planningaiddiagrams.h"
#include "output/diagrams/roaddiagram.h"
#include "output/diagrams/ugrtable.h"
#include "output/diagrams/utilisationtable.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

#include <algorithm>

namespace brisel {

namespace {

// Adapters: each routine gets its own section of the settings.

void Polar(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    // Polar, catalogue polar, cartesian and thumbnail all draw from the same s.polar section.
    DrawPolarDiagram(r, dc, page, m, p, s.polar, f);
}

void CatalogPolar(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawCatalogPolarDiagram(r, dc, page, m, p, s.polar, f);
}

void Table(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawIntensityTable(r, dc, page, m, p, s.table, f);
}

void Cartesian(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawCartesianDiagram(r, dc, page, m, p, s.polar, f);
}

void Thumbnail(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawPolarThumbnail(r, dc, page, m, p, s.polar, f);
}

// The planning aid of the settings, computed for the record when it is not yet.
PlanningAidTable &PlanningAid(PhotometricRecord &r, DiagramSettings &s)
{
    // The planning aid is computed, with lamp set 0 flux, only while valid is false; otherwise the
    // cached table is returned.
    if (!s.planning.valid) {
        s.planning.flux = LampSetFlux(r, 0);
        ComputePlanningAid(r, s.planning);
    }
    return s.planning;
}

void PlanningDiagramOf(DiagramKind kind, PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p,
                       DiagramSettings &s, Rect &f)
{
    // A copy: the quantity shown stays that of the settings for the pages that follow.
    PlanningAidTable aid = PlanningAid(r, s);
    // Only the copy's quantity changes. An illuminance kind keeps quantities below 3 and a
    // luminance kind keeps those of 3 or more.
    aid.quantity = PlanningQuantityFor(kind, aid.quantity);
    DrawPlanningAidDiagram(r, dc, page, m, p, aid, f);
}

void PlanningDiagramE(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    PlanningDiagramOf(DiagramKind::PlanningAidIlluminance, r, dc, page, m, p, s, f);
}

void PlanningDiagramL(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    PlanningDiagramOf(DiagramKind::PlanningAidLuminance, r, dc, page, m, p, s, f);
}

void PlanningTable(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawPlanningAidTable(r, dc, page, m, p, PlanningAid(r, s), f);
}

// The road diagram of the settings for the record's first lamp set.
void Road(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f, int mode,
          int observer)
{
    // A roadLane above 0 overrides the observer passed in by RoadL1 and RoadL2.
    RoadCalculation calc = MakeRoadCalc(s.road, LampSetFlux(r, 0));
    calc.mode = mode;
    calc.observer = s.roadLane > 0 ? s.roadLane : observer;
    DrawRoadDiagram(r, dc, page, m, p, calc, s.isolux, f);
}

void RoadE(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    Road(r, dc, page, m, p, s, f, kRoadIlluminance, 1);
}

void RoadL1(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    Road(r, dc, page, m, p, s, f, kRoadLuminance, 1);
}

void RoadL2(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    Road(r, dc, page, m, p, s, f, kRoadLuminance, 2);
}

void Isolux(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawIsoluxDiagram(r, dc, page, m, p, s.isolux, f);
}

void Floor(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawFloorCurves(r, dc, page, m, p, s.floor, f);
}

void Cone(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawConeDiagram(r, dc, page, m, p, s.cone, f);
}

void Soellner(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &, Rect &f)
{
    // The settings are not used; a default SoellnerSettings is drawn.
    SoellnerSettings none;
    DrawSoellnerDiagram(r, dc, page, m, p, none, f);
}

// Drawn only with a luminous area, always at 55°, 65° and 75°.
void Luminance(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    if (!LuminanceAvailable(r))
        return;
    // These writes go into the caller's settings, so s.polar keeps the three curves after this
    // call.
    s.polar.LumCurves = 3;
    s.polar.LumAngles[0] = 55;
    s.polar.LumAngles[1] = 65;
    s.polar.LumAngles[2] = 75;
    DrawLuminanceDiagram(r, dc, page, m, p, s.polar, f);
}

void Ugr(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &s, Rect &f)
{
    DrawUgrTable(r, dc, page, m, p, s.ugr, f);
}

void Utilisation(PhotometricRecord &r, DeviceContext &dc, const Rect &page, bool m, bool p, DiagramSettings &, Rect &f)
{
    // The utilisation table takes no settings section.
    DrawUtilisationTable(r, dc, page, m, p, f);
}

// Enabling rules.

// The cone diagram needs a rotationally symmetric distribution or one symmetric to both planes.
DiagramAvailability ConeSymmetry(PhotometricRecord &r)
{
    // Unavailable cones are disabled, not greyed.
    return r.Valid && ConeApplies(r) ? DiagramAvailability::Enabled : DiagramAvailability::Disabled;
}

// The glare diagrams can be chosen without luminance data, but say so with a grey caption.
DiagramAvailability LuminanceData(PhotometricRecord &r)
{
    // A record that is not Valid is greyed too.
    return r.Valid && LuminanceAvailable(r) ? DiagramAvailability::Enabled : DiagramAvailability::Grey;
}

constexpr Size kLandscape{8640, 6194};
constexpr Size kCatalogue = kCatalogPolarFileFrame;
constexpr Size kPortrait{6194, 8640};
// A zero size, used only by the intensity table row.
constexpr Size kMeasured{};

using K = DiagramKind;
using S = DiagramSettingsPage;

// clang-format off
constexpr DiagramKindRow kDiagramKinds[] = {
//   kind                        cliName             tabCaption                    tabKey batch   batchSuffix       tabSuffix         frame          draw           settingsPage     availability  sheet (data sheet page)
    {K::Polar,                   "polar",            "polar diagram",               0,    1,      "_POLAR.WMF",     "_POLAR.WMF",     kLandscape,    Polar,         S::Polar,        nullptr, {1, "PDMsg", "polar diagram"}},
    {K::CatalogPolar,            "polar-catalogue",  "polar diagram catalog",       1,    2,      "_POLAR_2.WMF",   "_POLAR2.WMF",    kCatalogue,    CatalogPolar,  S::Polar,        nullptr, {}},
    {K::Isolux,                  "isolux",           "isolux diagram",              2,    4,      "_ISOLUX.WMF",    "_ISOLUX.WMF",    kLandscape,    Isolux,        S::Isolux,       nullptr, {4, "IDMSG", "Isolux diagram"}},
    {K::IntensityTable,          "table",            "intensity table",             3,    3,      "_TABLE.WMF",     "_TABLE.WMF",     kMeasured,     Table,         S::Table,        nullptr, {5, "ITMsg", "Intensity table"}},
    {K::FloorIlluminance,        "floor",            "illuminance distribution",    4,    5,      "_FLOORLUX.WMF",  "_FLOORLUX.WMF",  kLandscape,    Floor,         S::FloorCurve,   nullptr, {6, "BKDMSG", "Floor illuminance"}},
    {K::Cartesian,               "cartesian",        "cartesian diagram",           5,    0,      nullptr,          "_CART.WMF",      kLandscape,    Cartesian,     S::Polar,        nullptr, {3, "KLDMsg", "cartesian diagram"}},
    {K::Cone,                    "cone",             "cone diagram",                6,    7,      "_CONE.WMF",      "_CONE.WMF",      kLandscape,    Cone,          S::Cone,         ConeSymmetry, {2, "KDMsg", "cone diagram"}},
    {K::UtilisationFactors,      "uf",               "utilization factors",         7,    6,      "_UTF.WMF",       "_UTF.WMF",       kLandscape,    Utilisation,   S::None,         nullptr, {12, "UTFMSG", "utilization factors"}},
    {K::Soellner,                "soellner",         "glare / Soellner",            8,    8,      "_SOELLNER.WMF",  "_SOELLNER.WMF",  kLandscape,    Soellner,      S::None,         LuminanceData, {13, "GLSMSG", "glare rating / Soellner"}},
    {K::Ugr,                     "ugr",              "glare / UGR",                 9,    9,      "_UGR.WMF",       "_UGR.WMF",       kPortrait,     Ugr,           S::Ugr,          LuminanceData, {14, "GLUMSG", "glare rating / UGR"}},
    {K::Luminance,               "luminance",        "luminance diagram",           10,   0,      nullptr,          "_LUMINANCE.WMF", kLandscape,    Luminance,     S::None,         LuminanceData, {15, "GLUDMSG", "luminance distribution"}},
    {K::RoadLuminance,           "road-l1",          "road calculation L",          12,   0,      nullptr,          "_ROADL.WMF",     kLandscape,    RoadL1,        S::Road,         nullptr, {8, "LVMSG", "Luminance distribution", "luminance distribution"}},
    {K::RoadIlluminance,         "road-e",           "road calculation E",          11,   0,      nullptr,          "_ROADE.WMF",     kLandscape,    RoadE,         S::Road,         nullptr, {7, "EVMSG", "illuminance distribution"}},
    {K::PlanningAidIlluminance,  "planning-aid",     "planning aid E",              14,   0,      nullptr,          "_PLANAID.WMF",   kLandscape,    PlanningDiagramE, S::PlanningAid, nullptr, {9, "EMMSG", "average illuminance"}},
    {K::PlanningAidLuminance,    "planning-aid-l",   "planning aid L",              15,   0,      nullptr,          "_PLANAIDL.WMF",  kLandscape,    PlanningDiagramL, S::PlanningAid, nullptr, {10, "LMMSG", "average luminance"}},
    {K::Thumbnail,               "thumbnail",        nullptr,                       -1,   0,      nullptr,          nullptr,          {1440, 1440},  Thumbnail,     S::None,         nullptr, {}},
    {K::PlanningAidTable,        "planning-table",   nullptr,                       -1,   0,      nullptr,          "_PLANTAB.WMF",   kLandscape,    PlanningTable, S::None,         nullptr, {11, "EMMSG", "average illuminance"}},
    {K::RoadLuminanceObserver2,  "road-l2",          nullptr,                       -1,   0,      nullptr,          "_ROADL2.WMF",    kLandscape,    RoadL2,        S::None,         nullptr, {0, "LVMSG", "Luminance distribution", "luminance distribution"}},
};
// clang-format on

constexpr bool RowsFollowKinds()
{
    // Each row's kind must equal its index, and the count must equal kDiagramKindCount. The
    // static_assert turns any mismatch into a compile error, which the direct indexing in
    // DiagramKindRowOf relies on.
    for (std::size_t i = 0; i < std::size(kDiagramKinds); ++i)
        if (kDiagramKinds[i].kind != DiagramKind(i))
            return false;
    return std::size(kDiagramKinds) == kDiagramKindCount;
}
static_assert(RowsFollowKinds(), "kDiagramKinds needs one row per DiagramKind, in the order of the values");

}  // namespace

std::span<const DiagramKindRow> DiagramKindRows()
{
    return kDiagramKinds;
}

const DiagramKindRow &DiagramKindRowOf(DiagramKind kind)
{
    // There is no bounds check, so kind must be a real enumerator.
    return kDiagramKinds[std::size_t(kind)];
}

int PlanningQuantityFor(DiagramKind kind, int shown)
{
    // Quantities below 3 are illuminances and those from 3 up are luminances. A luminance kind
    // with 1 gives 3, an illuminance kind with 4 gives 0, and other kinds keep the value shown.
    constexpr int kFirstLuminanceQuantity = 3;
    if (kind == DiagramKind::PlanningAidLuminance)
        return shown >= kFirstLuminanceQuantity ? shown : kFirstLuminanceQuantity;
    if (kind == DiagramKind::PlanningAidIlluminance)
        return shown < kFirstLuminanceQuantity ? shown : 0;
    return shown;
}

std::optional<DiagramKind> DiagramKindNamed(std::string_view name)
{
    // The first exact name match wins; rows without a cliName are skipped, and an unknown name
    // gives nullopt.
    for (const DiagramKindRow &row : kDiagramKinds)
        if (row.cliName && row.cliName == name)
            return row.kind;
    return std::nullopt;
}

std::optional<DiagramKind> DiagramKindOfTab(int tab)
{
    // Tabs count only rows with a caption, in table order, not by the tabKey column. Tab 0 is
    // Polar. Tabs 15 and up, or negative ones, give nullopt.
    int index = 0;
    for (const DiagramKindRow &row : kDiagramKinds) {
        if (!row.tabCaption)
            continue;
        if (index++ == tab)
            return row.kind;
    }
    return std::nullopt;
}

int DiagramTabOf(DiagramKind kind)
{
    // The inverse of DiagramKindOfTab: captioned rows before the kind, or −1 for a kind without a
    // tab.
    if (!DiagramKindRowOf(kind).tabCaption)
        return -1;
    return int(std::count_if(kDiagramKinds, kDiagramKinds + std::size_t(kind),
                             [](const DiagramKindRow &row) { return row.tabCaption != nullptr; }));
}

DiagramAvailability DiagramAvailabilityOf(DiagramKind kind, PhotometricRecord &record)
{
    const auto rule = DiagramKindRowOf(kind).availability;
    // A kind without a rule is always enabled.
    return rule ? rule(record) : DiagramAvailability::Enabled;
}

std::string NothingToDraw(DiagramKind kind, PhotometricRecord &record)
{
    // An empty string means there is something to draw. Only cone, UGR and luminance are checked,
    // and the cone message names the record's Isym.
    switch (kind) {
    case K::Cone:
        if (!ConeApplies(record))
            return DiagramMessage("KEG_TXT", "Keg6",
                                  QStringLiteral("no cone diagram for symmetry %1; it is made for rotationally symmetric "
                                                 "distributions (1) and those symmetric to both planes (4)"))
                .arg(int(record.Isym))
                .toStdString();
        break;
    case K::Ugr:
        if (!UgrAvailable(record))
            return "no UGR table (no downward light or no luminous area)";
        break;
    case K::Luminance:
        if (!LuminanceAvailable(record))
            return "no luminance diagram (no downward light or no luminous area)";
        break;
    default:
        break;
    }
    return {};
}

}  // namespace brisel
