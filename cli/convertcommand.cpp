// brisel-cli convert FILE... --to FORMAT -o OUT [options]: reads photometric files and writes
// them in an exchange format, prepared as the conversion of catalogue products prepares them
// (B/A to C for EULUMDAT, steps, turn, symmetry, IES gamma range). With several files OUT is
// a folder and each file is named after its source. Existing files stay unless --force.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "photometry/conversion.h"
#include "photometry/inr.h"
#include "photometry/lum32.h"
#include "photometry/lvkformat.h"
#include "photometry/mathutil.h"
#include "photometry/numtext.h"

namespace brisel::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "convert FILE... --to ldt|tm14|ies86|ies91|ies95|inr|bin -o OUT [--c-step 2.5|5|15|22.5|30|45|90]\n"
    "        [--gamma-step 1|2.5|5|10] [--symmetry 0..4] [--turn90] [--unformatted [--c360]] [--quadratic] [--force]";

struct Destination {
    std::string_view name;
    int format;
    WriterFn writer;  // the format table's writer when null
};

constexpr Destination kDestinations[] = {
    {"ldt", lfEulumdat, nullptr}, {"tm14", lfTm14, nullptr},   {"ies86", lfIes86, nullptr},
    {"ies91", lfIes91, nullptr},  {"ies95", lfIes95, nullptr}, {"inr", lfInr, WriteInr},
    {"bin", lfBinary, nullptr},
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

// The command line into call; an error text when it is wrong.
std::string Parse(const Arguments &args, ConvertCall &call)
{
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string &arg = args[k];
        const bool hasValue = k + 1 < args.size();
        if (arg == "--turn90") {
            call.options.Turn90 = true;
        } else if (arg == "--unformatted") {
            call.options.IesUnformatted = true;
        } else if (arg == "--c360") {
            call.options.IesCPlaneDoubled = true;
        } else if (arg == "--quadratic") {
            call.quadratic = true;
        } else if (arg == "--force") {
            call.force = true;
        } else if (arg == "-o" && hasValue) {
            call.output = args[++k];
        } else if (arg == "--to" && hasValue) {
            const std::string &to = args[++k];
            for (const Destination &d : kDestinations) {
                if (d.name == to)
                    call.destination = &d;
            }
            if (!call.destination)
                return "convert: no writer for '" + to + "'";
        } else if (arg == "--c-step" && hasValue) {
            if (!ParseStep(args[++k], kConversionCSteps, call.options.CStep))
                return "convert: --c-step must be one of 2.5 5 15 22.5 30 45 90";
        } else if (arg == "--gamma-step" && hasValue) {
            if (!ParseStep(args[++k], kConversionGammaSteps, call.options.GammaStep))
                return "convert: --gamma-step must be one of 1 2.5 5 10";
        } else if (arg == "--symmetry" && hasValue) {
            const auto code = ParseInt(args[++k]);
            if (!code || *code < 0 || *code > 4)
                return "convert: --symmetry must be 0 (none), 1 (rotational), 2 (C0-C180), 3 (C90-C270) or 4 (both)";
            call.options.Symmetry = int(*code);
        } else if (!arg.empty() && arg[0] == '-') {
            return "convert: unknown option " + arg;
        } else {
            call.inputs.push_back(arg);
        }
    }
    if (call.inputs.empty() || call.output.empty() || !call.destination)
        return "convert: FILE, --to and -o are needed";
    if (call.options.IesCPlaneDoubled && !call.options.IesUnformatted)
        return "convert: --c360 needs --unformatted";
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
    std::error_code ec;
    if (!call.force && fs::exists(path, ec)) {
        Report("File " + path + " already exists! (--force overwrites it)");
        return false;
    }
    const WriterFn writer = call.destination->writer;
    return writer ? record.SaveWith(writer, path) : record.SaveToFile(format, path);
}

}  // namespace

int RunConvert(const Arguments &args)
{
    ConvertCall call;
    if (const std::string error = Parse(args, call); !error.empty())
        return UsageError(error, kUsage);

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
