// brisel-cli convert FILE --to FORMAT -o OUT: reads a photometric file and writes it in another
// format, with the flux values computed first as the conversion of the catalogue does.
#include <string>
#include <string_view>

#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"
#include "photometry/lvkformat.h"

namespace brisel::cli {

namespace {

constexpr std::string_view kUsage = "convert FILE --to ldt -o OUT";

struct Destination {
    std::string_view name;
    int format;
};

constexpr Destination kDestinations[] = {
    {"ldt", lfEulumdat},
};

}  // namespace

int RunConvert(const Arguments &args)
{
    std::string input, output, to;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string &arg = args[k];
        if ((arg == "--to" || arg == "-o") && k + 1 < args.size())
            (arg == "--to" ? to : output) = args[++k];
        else if (!arg.empty() && arg[0] == '-')
            return UsageError("convert: unknown option " + arg, kUsage);
        else if (input.empty())
            input = arg;
        else
            return UsageError("convert: one input file only", kUsage);
    }
    if (input.empty() || output.empty() || to.empty())
        return UsageError("convert: FILE, --to and -o are needed", kUsage);
    const Destination *destination = nullptr;
    for (const Destination &d : kDestinations) {
        if (d.name == to)
            destination = &d;
    }
    if (!destination)
        return UsageError("convert: no writer for '" + to + "'", kUsage);

    TLUM32 record;
    if (!LoadRecord(record, input))
        return kExitFailed;
    ComputeFlux(record);
    if (!record.SaveToFile(destination->format, output))
        return kExitFailed;
    return kExitOk;
}

}  // namespace brisel::cli
