/*
 * Builds the rows of the conversion options from a fixed table of formats and turns a call into
 * ConvertSettings. The --to value is looked up by exact name in kFormats. The two step options are
 * matched against the allowed step arrays, --symmetry is checked to lie in 0..4, and --c360 is
 * accepted only together with --unformatted. ParseConvertOptions fills settings as it goes and
 * returns the first error text, so a failed parse can leave settings partly filled.
 */
#include "cli/convertoptions.h"
#include "cli/interpolationoption.h"

#include "photometry/formats/ies.h"
#include "photometry/formats/inr.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

namespace brisel::cli {

namespace {

// The order of the rows is the order of the names in the --to help text. ies2002 and ies2019 share
// lfIes95 and differ only in their second member, a writer instantiated with the year.
constexpr CliExchangeFormat kFormats[] = {
    {"ldt", {lfEulumdat, nullptr}},
    {"tm14", {lfTm14, nullptr}},
    {"ies86", {lfIes86, nullptr}},
    {"ies91", {lfIes91, nullptr}},
    {"ies95", {lfIes95, nullptr}},
    {"ies2002", {lfIes95, &WriteIesIn<2002>}},
    {"ies2019", {lfIes95, &WriteIesIn<2019>}},
    {"inr", {lfInr, WriteInr}},
    {"bin", {lfBinary, nullptr}},
};

// One of the steps the conversion offers; false for any other value.
template <size_t N>
bool ParseStep(std::string_view text, const float (&steps)[N], float &step)
{
    const auto value = ParseDouble(text);
    for (const float s : steps) {
        // Both sides are compared in hundredths after rounding. "22.50" gives 2250 and matches
        // 22.5; "22.504" also rounds to 2250. Either way step takes the table's value, not the
        // text's. A text that is not a number never matches.
        if (value && RoundEven(100 * *value) == RoundEven(100.0 * s)) {
            step = s;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CliOption> ConvertOptions()
{
    std::string names;
    // The names are joined with bars, giving "ldt|tm14|...|bin".
    for (const CliExchangeFormat &format : kFormats)
        names += (names.empty() ? "" : "|") + std::string(format.name);
    return {{"--to", names, "the format written", true},
            {"--c-step", "2.5|5|15|22.5|30|45|90", "C planes at this step (degrees)"},
            {"--gamma-step", "1|2.5|5|10", "gamma angles at this step (degrees)"},
            {"--symmetry", "0..4", "0 none, 1 rotational, 2 C0-C180, 3 C90-C270, 4 both planes"},
            {"--turn90", {}, "turn the distribution by 90 degrees"},
            {"--unformatted", {}, "IES: each list on one line, not in columns"},
            {"--c360", {}, "IES: a copy of the C0 plane as C360 (with --unformatted)"},
            kInterpolationOption,
            kQuadraticOption};
}

std::string ParseConvertOptions(const CliCall &call, ConvertSettings &settings)
{
    // The flags are set before any check, so they are filled even when a later option fails.
    settings.options.Turn90 = call.Has("--turn90");
    settings.options.IesUnformatted = call.Has("--unformatted");
    settings.options.IesCPlaneDoubled = call.Has("--c360");
    settings.quadratic = QuadraticInterpolation(call);
    const std::string to = *call.Value("--to");
    // The loop does not stop at a match; the names in kFormats are distinct, so at most one row
    // matches. The pointer refers to the static table and stays valid after the call.
    for (const CliExchangeFormat &format : kFormats)
        if (format.name == to)
            settings.destination = &format;
    if (!settings.destination)
        return "no writer for '" + to + "'";
    // When the option is absent, CStep keeps the default that ConversionOptions gives it.
    if (const auto step = call.Value("--c-step"); step && !ParseStep(*step, kConversionCSteps, settings.options.CStep))
        return "--c-step must be one of 2.5 5 15 22.5 30 45 90";
    if (const auto step = call.Value("--gamma-step");
        step && !ParseStep(*step, kConversionGammaSteps, settings.options.GammaStep))
        return "--gamma-step must be one of 1 2.5 5 10";
    if (const auto symmetry = call.Value("--symmetry")) {
        const auto code = ParseInt(*symmetry);
        if (!code || *code < 0 || *code > 4)
            return "--symmetry must be 0 (none), 1 (rotational), 2 (C0-C180), 3 (C90-C270) or 4 (both)";
        settings.options.Symmetry = int(*code);
    }
    // This check runs after all parsing, so the order of the options on the command line does not
    // matter.
    if (settings.options.IesCPlaneDoubled && !settings.options.IesUnformatted)
        return "--c360 needs --unformatted";
    return {};
}

}  // namespace brisel::cli
