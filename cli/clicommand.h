// A subcommand of brisel-cli: its name, its usage line and the function that runs it with the
// arguments after the name. The function returns the exit code of the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisel::cli {

using Arguments = std::vector<std::string>;

struct CliCommand {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Arguments &args);
};

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // an input could not be read or an output not written
constexpr int kExitUsage = 2;   // the command line is wrong

int RunInfo(const Arguments &args);
int RunConvert(const Arguments &args);
int RunCatalogue(const Arguments &args);
int RunRender(const Arguments &args);

}  // namespace brisel::cli
