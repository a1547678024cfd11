// brisel-cli convert FILE... --to FORMAT -o OUT [options]: reads photometric files and writes
// them in an exchange format, prepared as the conversion of catalogue products prepares them
// (B/A to C for EULUMDAT, steps, turn, symmetry, IES gamma range). With several files OUT is
// a folder and each file is named after its source. Existing files stay unless --force.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/convertoptions.h"
#include "cli/messagelanguage.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

namespace fs = std::filesystem;

void Report(const std::string &text) { StderrMessageSink::Instance().Error(text); }

// Converts one file to path; false when it is not read or not written.
bool ConvertOne(const ConvertSettings &settings, bool force, const std::string &input, const std::string &path)
{
    PhotometricRecord record;
    if (!LoadRecord(record, input))
        return false;
    record.SetQuadratic(settings.quadratic);
    PrepareExchangeFile(record, settings.destination->destination.format, settings.options);
    if (KeepsExistingFile(path, force))
        return false;
    return WriteExchangeFile(record, settings.destination->destination, path);
}

}  // namespace

int RunConvert(const CliCall &call)
{
    const std::unique_ptr<MessageLanguage> language = StartMessageLanguage(call);
    if (language->exitCode)
        return *language->exitCode;
    ConvertSettings settings;
    if (const std::string error = ParseConvertOptions(call, settings); !error.empty())
        return call.UsageError(error);
    const std::vector<std::string> &inputs = call.Operands();
    const std::string output = *call.Value("-o");
    const bool force = call.Has("--force");

    // Several files go into a folder; so does one file whose OUT is a folder.
    std::error_code ec;
    const bool intoFolder = inputs.size() > 1 || fs::is_directory(output, ec);
    if (intoFolder && !fs::is_directory(output, ec) && !fs::create_directories(output, ec)) {
        Report("cannot create the folder " + output + " : " + ec.message());
        return kExitFailed;
    }
    bool allWritten = true;
    for (const std::string &input : inputs) {
        const std::string path =
            intoFolder ? ConversionFileName(output, input, settings.destination->destination.format) : output;
        allWritten = ConvertOne(settings, force, input, path) && allWritten;
    }
    return allWritten ? kExitOk : kExitFailed;
}

}  // namespace brisel::cli
