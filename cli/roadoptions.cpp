/*
 * Reads the geometry and arrangement options of calc road and calc planning-aid into their
 * settings and declares those options for the parser. Number conversion does no checking of its
 * own, since values arrive already validated. Only the keyword options (arrangement, surface,
 * standard) are matched here and can return a usage error. ReadRoadOptions and ReadPlanningOptions
 * read their command's own numbers and then call ReadShared, which fills the fields both settings
 * types share.
 */
#include "cli/roadoptions.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "calc/road/roadsurface.h"
#include "cli/interpolationoption.h"

namespace brisel::cli {

namespace {

// The order in each table matters, because the found index is mapped to settings below:
// arrangement codes, kRoadSurfaceChoices and the standard.
constexpr std::string_view kArrangements[] = {"one-side", "opposite", "staggered", "centre", "double"};
constexpr std::string_view kSurfaces[] = {"R1", "R2", "R3", "R4", "C1", "C2"};
constexpr std::string_view kStandards[] = {"parts", "en13201"};

// The numbers of an option's value, "A" or "A,B,C" (the parser has checked their count and ranges).
template <std::size_t N>
void Numbers(std::string_view text, double (&values)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // Each pass parses up to the next comma or the end of the text. For "5,6,7" with N = 3 it
        // reads 5, then 6 from "6,7", then 7 from "7".
        const size_t comma = std::min(text.find(','), text.size());
        std::from_chars(text.data(), text.data() + comma, values[i]);
        text = text.substr(std::min(comma + 1, text.size()));
    }
}

void Number(std::string_view text, double &value)
{
    double values[1];
    Numbers(text, values);
    value = values[0];
}

// Options of both commands, on either settings section.
template <class Settings>
int ReadShared(const CliCall &call, Settings &s)
{
    if (const auto value = call.Value("--arrangement")) {
        const auto *at = std::find(std::begin(kArrangements), std::end(kArrangements), *value);
        if (at == std::end(kArrangements))
            return call.UsageError("--arrangement must be one-side, opposite, staggered, centre or double");
        const int i = int(at - std::begin(kArrangements));
        // Indices 0 to 2 (one-side, opposite, staggered) are stored as the arrangement. Centre and
        // double store 0 and set centred, and double also sets twinLuminaire.
        s.arrangement = uint8_t(i < 3 ? i : 0);
        s.centred = i >= 3;
        s.twinLuminaire = i == 4;
    }
    if (const auto value = call.Value("--surface")) {
        const auto *at = std::find(std::begin(kSurfaces), std::end(kSurfaces), *value);
        if (at == std::end(kSurfaces))
            return call.UsageError("--surface must be R1, R2, R3, R4, C1 or C2");
        // kSurfaces and kRoadSurfaceChoices must list surfaces in the same order. Choosing a
        // surface also resets q0 to that surface's own value.
        s.surface = kRoadSurfaceChoices[size_t(at - std::begin(kSurfaces))];
        s.q0 = RoadSurfaceQ0(s.surface);
    }
    struct Numeric {
        const char *option;
        double *target;
    };
    for (const Numeric &n : {Numeric{"--overhang", &s.overhang}, Numeric{"--twin-distance", &s.twinDistance},
                             Numeric{"--tilt", &s.tilt}, Numeric{"--mf", &s.maintenanceFactor}}) {
        if (const auto value = call.Value(n.option))
            Number(*value, *n.target);
    }
    // Giving --tilt turns off the file's own tilt, even when the value given is 0.
    if (call.Has("--tilt"))
        s.useFileTilt = false;
    if (const auto value = call.Value("--standard")) {
        const auto *at = std::find(std::begin(kStandards), std::end(kStandards), *value);
        if (at == std::end(kStandards))
            return call.UsageError("--standard must be parts or en13201");
        // parts maps to DIN 5044 and en13201 to EN 13201-3.
        s.standard = at == std::begin(kStandards) ? kRoadStandardDin5044 : kRoadStandardEn13201;
    }
    if (const auto value = call.Value("--lanes")) {
        double lanes = 0;
        Number(*value, lanes);
        // The value is read as a double and then truncated toward zero.
        s.lanes = int32_t(lanes);
    }
    return kExitOk;
}

}  // namespace

std::vector<CliOption> RoadCommandOptions(bool planning)
{
    std::vector<CliOption> options;
    if (planning) {
        options = {{"--heights", "H1,H2,H3", "the three mounting heights, m (default 5,6,7)", false, kMountingHeightRange},
                   {"--widths", "W1,W2,W3", "the three road widths, m (default 5,6,7)", false, kRoadWidthRange},
                   {"--spacing-range", "0..3", "spacings 5-25, 10-50, 20-100 or 50-250 m (default 0)", false,
                    ValueRange{0, 3}, true},
                   {"--spacing-start", "S", "spacings from S over 20 m instead", false, kSpacingStartRange},
                   {"--class", "M1..M6|C0..C5|P1..P6", "the largest spacing that meets this EN 13201-2 class"}};
    } else {
        options = {{"--width", "W", "road width, m (default 8)", false, kRoadWidthRange},
                   {"--spacing", "S", "luminaire spacing, m (default 25)", false, kPoleSpacingRange},
                   {"--height", "H", "mounting height, m (default 6)", false, kMountingHeightRange}};
    }
    const std::vector<CliOption> shared = {
        {"--arrangement", "one-side|opposite|staggered|centre|double", "luminaire rows (default one-side)"},
        {"--overhang", "O",
         "distance of the luminaires in from their road edge, m; below 0 set back behind the kerb (default 0)", false,
         kOverhangRange},
        {"--twin-distance", "D", "double luminaire: distance of each from the mast, m (default 0)", false,
         kTwinDistanceRange},
        {"--tilt", "T",
         "tilt of the luminaire, degrees: a positive tilt turns the downward axis towards the C90 half-plane, which "
         "faces the road (default: the file's own)",
         false, kTiltRange},
        {"--surface", "R1..R4|C1|C2", "road surface (default R3)"},
        {"--mf", "F", "maintenance factor (default 0.8)", false, kMaintenanceFactorRange},
        {"--standard", "parts|en13201", "calculation standard: DIN 5044 (default) or EN 13201-3"},
        {"--lanes", "N", "lanes of the carriageway, 1 to 6 (EN 13201-3 only, default 2)", false,
         kRoadLanesRange, true},
        kInterpolationOption,
        {"--json", {}, "JSON instead of text"}};
    // The command's own options come first, followed by the shared ones.
    options.insert(options.end(), shared.begin(), shared.end());
    return options;
}

int ReadRoadOptions(const CliCall &call, RoadCalcSettings &s)
{
    struct Numeric {
        const char *option;
        double *target;
    };
    for (const Numeric &n : {Numeric{"--width", &s.width}, Numeric{"--spacing", &s.spacing}, Numeric{"--height", &s.mountingHeight}}) {
        if (const auto value = call.Value(n.option))
            Number(*value, *n.target);
    }
    // The command's own numbers are read first. Any usage error from ReadShared's keyword options
    // is the only failure returned.
    return ReadShared(call, s);
}

int ReadPlanningOptions(const CliCall &call, PlanningAidSettings &s)
{
    for (const auto &[option, target] : {std::pair{"--heights", &s.mountingHeights}, std::pair{"--widths", &s.roadWidths}}) {
        if (const auto value = call.Value(option))
            Numbers(*value, *target);
    }
    double number = 0;
    if (const auto value = call.Value("--spacing-range")) {
        Number(*value, number);
        // rangeIndex 0 to 3 selects one of the four fixed spacing ranges. --spacing-start is read
        // afterwards and sets 4, so it wins when both options are given.
        s.rangeIndex = int32_t(number);
    }
    if (const auto value = call.Value("--spacing-start")) {
        Number(*value, s.spacingRangeStart);
        s.rangeIndex = 4;
    }
    return ReadShared(call, s);
}

}  // namespace brisel::cli
