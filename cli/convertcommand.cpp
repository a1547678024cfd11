// brisel-cli convert FILE... --to FORMAT -o OUT [options]: reads photometric files and writes
// them in an exchange format, prepared as the conversion of catalogue products prepares them
// (B/A to C for EULUMDAT, steps, turn, symmetry, IES gamma range). With several files OUT is
// a folder and each file is named after its source. Existing files stay unless --force.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/clicommand.h"
#include "calc/litgfluxsplit.h"
#include "cli/clisupport.h"
#include "photometry/conversion.h"
#include "photometry/ies.h"
#include "photometry/evaluation.h"
#include "photometry/inr.h"
#include "photometry/lum32.h"
#include "photometry/lvkformat.h"
#include "photometry/mathutil.h"
#include "photometry/numtext.h"

namespace brisel::cli {

namespace {

namespace fs = std::filesystem;

struct Destination {
    std::string_view name;
    int format;
    WriterFn writer;  // the format table's writer when null
};

constexpr Destination kDestinations[] = {
    {"ldt", lfEulumdat, nullptr}, {"tm14", lfTm14, nullptr},   {"ies86", lfIes86, nullptr},
    {"ies91", lfIes91, nullptr},  {"ies95", lfIes95, nullptr}, {"inr", lfInr, WriteInr},
    {"bin", lfBinary, nullptr},   {"ies2002", lfIes95, &WriteIesIn<2002>}, {"ies2019", lfIes95, &WriteIesIn<2019>},
};

struct ConvertCall {
    std::vector<std::string> inputs;
    std::string output;
    const Destination *destination = nullptr;
    TConversionOptions options;
    bool quadratic = false;
    bool force = false;
};

// One of the steps the conversion offers; false for any other value.
template <size_t N>
bool ParseStep(std::string_view text, const float (&steps)[N], float &step)
{
    const auto value = ParseDouble(text);
    for (const float s : steps) {
        if (value && RoundEven(100 * *value) == RoundEven(100.0 * s)) {
            step = s;
            return true;
        }
    }
    return false;
}

// The checked command line into convert; an error text when a value is wrong.
std::string Parse(const CliCall &call, ConvertCall &convert)
{
    convert.inputs = call.Operands();
    convert.output = *call.Value("-o");
    convert.options.Turn90 = call.Has("--turn90");
    convert.options.IesUnformatted = call.Has("--unformatted");
    convert.options.IesCPlaneDoubled = call.Has("--c360");
    convert.quadratic = call.Has("--quadratic");
    convert.force = call.Has("--force");
    const std::string to = *call.Value("--to");
    for (const Destination &d : kDestinations)
        if (d.name == to)
            convert.destination = &d;
    if (!convert.destination)
        return "no writer for '" + to + "'";
    if (const auto step = call.Value("--c-step"); step && !ParseStep(*step, kConversionCSteps, convert.options.CStep))
        return "--c-step must be one of 2.5 5 15 22.5 30 45 90";
    if (const auto step = call.Value("--gamma-step");
        step && !ParseStep(*step, kConversionGammaSteps, convert.options.GammaStep))
        return "--gamma-step must be one of 1 2.5 5 10";
    if (const auto symmetry = call.Value("--symmetry")) {
        const auto code = ParseInt(*symmetry);
        if (!code || *code < 0 || *code > 4)
            return "--symmetry must be 0 (none), 1 (rotational), 2 (C0-C180), 3 (C90-C270) or 4 (both)";
        convert.options.Symmetry = int(*code);
    }
    if (convert.options.IesCPlaneDoubled && !convert.options.IesUnformatted)
        return "--c360 needs --unformatted";
    return {};
}

void Report(const std::string &text) { StderrMessageSink::Instance().Error(text); }

// Converts one file to path; false when it is not read or not written.
bool ConvertOne(const ConvertCall &call, const std::string &input, const std::string &path)
{
    TLUM32 record;
    if (!LoadRecord(record, input))
        return false;
    record.SetQuadratic(call.quadratic);
    const int format = call.destination->format;
    PrepareConversion(record, format, call.options);
    // The writers take the direct ratios and the classification code from the flux split.
    ComputeDirectFlux(record);
    ComputeClassCode(record);
    if (KeepsExistingFile(path, call.force))
        return false;
    const WriterFn writer = call.destination->writer;
    return writer ? record.SaveWith(writer, path) : record.SaveToFile(format, path);
}

}  // namespace

int RunConvert(const CliCall &cliCall)
{
    ConvertCall call;
    if (const std::string error = Parse(cliCall, call); !error.empty())
        return cliCall.UsageError(error);

    // Several files go into a folder; so does one file whose OUT is a folder.
    std::error_code ec;
    const bool intoFolder = call.inputs.size() > 1 || fs::is_directory(call.output, ec);
    if (intoFolder && !fs::is_directory(call.output, ec) && !fs::create_directories(call.output, ec)) {
        Report("cannot create the folder " + call.output + " : " + ec.message());
        return kExitFailed;
    }
    bool allWritten = true;
    for (const std::string &input : call.inputs) {
        const std::string path = intoFolder ? ConversionFileName(call.output, input, call.destination->format)
                                            : call.output;
        allWritten = ConvertOne(call, input, path) && allWritten;
    }
    return allWritten ? kExitOk : kExitFailed;
}

}  // namespace brisel::cli
