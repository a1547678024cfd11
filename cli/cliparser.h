// The one option parser of brisel-cli. Every command is a CliCommand row of the command table
// (cli/commandtable.cpp) that names its operands and options; the parser checks a call against
// its row before the command runs, and the program's and each command's --help are built from
// the same rows.
//
// A call: brisel-cli COMMAND [SUBCOMMAND] ARGUMENTS. An argument that starts with '-' is an
// option (also as --name=value), unless it follows "--"; an option with a value takes the next
// argument whatever it looks like. -h/--help anywhere shows the command's help. Wrong calls
// print one line naming the fault and the usage line on stderr and end with kExitUsage.
#pragma once

#include <optional>
#include <span>

#include "catalogue/settings/settingranges.h"
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisel::cli {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // an input could not be read or an output not written
constexpr int kExitUsage = 2;   // the command line is wrong

struct CliOption {
    std::string name;        // "--json", "-o"
    std::string value;       // the value's placeholder in the help ("FILE"); empty: a flag
    std::string help;        // one line
    bool required = false;   // the call fails without it; shown without brackets
    // A numeric value: the range every number of it must lie in (a placeholder with commas,
    // "X,Y", takes that many numbers), and whether they are whole numbers. The parser refuses
    // any other value, so a command reads the numbers without checking them again.
    std::optional<ValueRange> range = std::nullopt;
    bool whole = false;
    // The values the bash completion offers, "a|b|c", when the placeholder does not name them.
    std::string choices = {};
    // The value must be one of the words of the placeholder ("linear|quadratic").
    bool oneOfWords = false;
};

class CliCall;

struct CliCommand {
    std::string name;         // "info"; a subcommand of a group: "catalogue list"
    std::string operands;     // the operands in the usage line ("FILE...", "DB PRODUCT_KEY")
    int minOperands = 0;
    int maxOperands = -1;     // -1: any number
    std::vector<CliOption> options;
    std::string summary;      // what the command does, for the help
    int (*run)(const CliCall &call) = nullptr;
};

// A command group: commands named "GROUP SUBCOMMAND".
struct CliGroup {
    std::string name;
    std::string summary;
};

// A checked call of a command: its operands and the options given, in order.
class CliCall {
public:
    CliCall(const CliCommand &command, std::vector<std::string> operands,
            std::vector<std::pair<std::string, std::string>> options);

    const CliCommand &Command() const { return mCommand; }
    const std::vector<std::string> &Operands() const { return mOperands; }
    bool Has(std::string_view option) const;
    // The value of the option's last occurrence.
    std::optional<std::string> Value(std::string_view option) const;
    std::string Value(std::string_view option, std::string_view fallback) const;
    // The values of every occurrence, in order.
    std::vector<std::string> Values(std::string_view option) const;

    // "brisel-cli: COMMAND: text" and the command's usage line on stderr; returns kExitUsage.
    int UsageError(std::string_view text) const;

private:
    const CliCommand &mCommand;
    std::vector<std::string> mOperands;
    std::vector<std::pair<std::string, std::string>> mOptions;
};

// "COMMAND OPERANDS --required VALUE [--flag] [--option VALUE]".
std::string UsageLine(const CliCommand &command);
// The help of one command, of a group, and of the program.
std::string CommandHelp(const CliCommand &command);
std::string GroupHelp(const CliGroup &group, std::span<const CliCommand> commands);
std::string ProgramHelp(std::span<const CliCommand> commands, std::span<const CliGroup> groups);

// Runs the command that args (the arguments after the program name) call; its exit code.
int RunCli(std::span<const CliCommand> commands, std::span<const CliGroup> groups, const std::vector<std::string> &args,
           std::string_view version);

}  // namespace brisel::cli
