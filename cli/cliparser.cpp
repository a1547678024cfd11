#include "cli/cliparser.h"

#include "cli/clidocs.h"

#include "photometry/common/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace brisel::cli {

namespace {

constexpr std::size_t kWidth = 96;
const CliOption kHelpOption{"--help", {}, "this help (also -h)"};

bool IsHelp(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// The words broken into lines of at most kWidth columns (a longer word keeps a line of its
// own): the first line starts with first, the others with rest.
std::string Wrap(const std::vector<std::string> &words, std::string_view first, std::string_view rest)
{
    std::string out(first);
    std::size_t column = first.size();
    bool lineEmpty = true;
    for (const std::string &word : words) {
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += '\n';
            out += rest;
            column = rest.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + '\n';
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Wrap(std::string_view text, std::string_view first, std::string_view rest)
{
    return Wrap(Words(text), first, rest);
}

// The usage line of command as words that are never broken ("[--dpi N]" stays together).
std::vector<std::string> UsageWords(const CliCommand &command);

std::string WrappedUsage(const CliCommand &command, std::string_view first)
{
    return Wrap(UsageWords(command), first, "        ");
}

std::string OptionUsage(const CliOption &option)
{
    return option.value.empty() ? option.name : option.name + ' ' + option.value;
}

void Print(std::FILE *stream, const std::string &text)
{
    std::fputs(text.c_str(), stream);
}

void PrintError(std::string_view text)
{
    std::fprintf(stderr, "brisel-cli: %.*s\n", int(text.size()), text.data());
}

std::string GroupOf(const CliCommand &command)
{
    const std::size_t space = command.name.find(' ');
    return space == std::string::npos ? std::string() : command.name.substr(0, space);
}

std::string CommandEntry(const CliCommand &command)
{
    return WrappedUsage(command, "brisel-cli ") + Wrap(command.summary, "    ", "    ");
}

std::string EmptyGroupEntry(const CliGroup &group)
{
    return Wrap(group.name + " SUBCOMMAND ...", "brisel-cli ", "        ")
        + Wrap(group.summary + "; no subcommand exists yet", "    ", "    ");
}

std::vector<const CliCommand *> CommandsOf(const CliGroup &group, std::span<const CliCommand> commands)
{
    std::vector<const CliCommand *> members;
    for (const CliCommand &command : commands)
        if (GroupOf(command) == group.name)
            members.push_back(&command);
    return members;
}

// Whether value is one of the words of "a|b|c".
bool IsOneOfWords(std::string_view words, std::string_view value)
{
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find('|', start), words.size());
        if (words.substr(start, end - start) == value)
            return true;
        start = end + 1;
    }
    return false;
}

// An error text when value is not what option's range takes: as many numbers as its
// placeholder has fields, each in the range.
std::optional<std::string> RangeError(const CliOption &option, std::string_view value)
{
    const std::size_t fields = std::size_t(std::count(option.value.begin(), option.value.end(), ',')) + 1;
    const std::string wanted = fields > 1 ? std::to_string(fields) + " numbers " + option.value + ", each " : "";
    const std::string kind = option.whole ? "a whole number " : "a number ";
    const ValueRange &range = *option.range;
    const std::string span = range.choices.empty()
                                 ? "from " + FormatShortest(range.low) + " to " + FormatShortest(range.high)
                                 : RangeText(range);
    const std::string error = option.name + " takes " + (fields > 1 ? wanted : kind) + span + ", not '"
                              + std::string(value) + "'";
    std::size_t count = 0;
    for (std::size_t start = 0; start <= value.size(); ++count) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        double number = 0;
        const char *first = value.data() + start, *last = value.data() + end;
        const auto [stop, ec] = std::from_chars(first, last, number);
        if (first == last || ec != std::errc() || stop != last || !std::isfinite(number)
            || (option.whole && number != std::floor(number)) || !range.Holds(number))
            return error;
        start = end + 1;
    }
    return count == fields ? std::nullopt : std::optional(error);
}

// The call of command from its arguments (after the command's name); an error text when it
// does not fit the command.
std::optional<CliCall> Parse(const CliCommand &command, std::span<const std::string> args, std::string &error)
{
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> given;
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &arg = args[k];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto option = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const CliOption &o) { return o.name == name; });
        if (option == command.options.end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return std::nullopt;
            }
            given.emplace_back(name, std::string());
        } else if (equals != std::string::npos) {
            given.emplace_back(name, arg.substr(equals + 1));
        } else if (k + 1 < args.size()) {
            given.emplace_back(name, args[++k]);
        } else {
            error = name + " needs a value " + option->value;
            return std::nullopt;
        }
    }
    for (const CliOption &option : command.options) {
        if (option.required && std::none_of(given.begin(), given.end(), [&](const auto &g) { return g.first == option.name; })) {
            error = option.name + " is needed";
            return std::nullopt;
        }
    }
    for (const auto &[name, value] : given) {
        const auto option = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const CliOption &o) { return o.name == name; });
        if (option->oneOfWords && !IsOneOfWords(option->value, value)) {
            error = option->name + " takes " + option->value + ", not '" + value + "'";
            return std::nullopt;
        }
        if (!option->range)
            continue;
        if (const std::optional<std::string> fault = RangeError(*option, value)) {
            error = *fault;
            return std::nullopt;
        }
    }
    const int count = int(operands.size());
    if (count < command.minOperands || (command.maxOperands >= 0 && count > command.maxOperands)) {
        error = count < command.minOperands ? "expects " + command.operands
                                            : "too many operands; expects " + command.operands;
        return std::nullopt;
    }
    return CliCall(command, std::move(operands), std::move(given));
}

int RunCommand(const CliCommand &command, std::span<const std::string> args)
{
    const bool help = std::any_of(args.begin(), std::find(args.begin(), args.end(), "--"),
                                  [](const std::string &a) { return IsHelp(a); });
    if (help) {
        Print(stdout, CommandHelp(command));
        return kExitOk;
    }
    std::string error;
    const std::optional<CliCall> call = Parse(command, args, error);
    if (!call) {
        PrintError(command.name + ": " + error);
        Print(stderr, WrappedUsage(command, "usage: brisel-cli "));
        return kExitUsage;
    }
    return command.run(*call);
}

}  // namespace

CliCall::CliCall(const CliCommand &command, std::vector<std::string> operands,
                 std::vector<std::pair<std::string, std::string>> options)
    : mCommand(command), mOperands(std::move(operands)), mOptions(std::move(options))
{
}

bool CliCall::Has(std::string_view option) const
{
    return std::any_of(mOptions.begin(), mOptions.end(), [&](const auto &o) { return o.first == option; });
}

std::optional<std::string> CliCall::Value(std::string_view option) const
{
    for (auto it = mOptions.rbegin(); it != mOptions.rend(); ++it)
        if (it->first == option)
            return it->second;
    return std::nullopt;
}

std::string CliCall::Value(std::string_view option, std::string_view fallback) const
{
    return Value(option).value_or(std::string(fallback));
}

std::vector<std::string> CliCall::Values(std::string_view option) const
{
    std::vector<std::string> values;
    for (const auto &[name, value] : mOptions)
        if (name == option)
            values.push_back(value);
    return values;
}

int CliCall::UsageError(std::string_view text) const
{
    PrintError(mCommand.name + ": " + std::string(text));
    Print(stderr, WrappedUsage(mCommand, "usage: brisel-cli "));
    return kExitUsage;
}

namespace {

std::vector<std::string> UsageWords(const CliCommand &command)
{
    std::vector<std::string> words = Words(command.name);
    for (const std::string &operand : Words(command.operands))
        words.push_back(operand);
    for (const CliOption &option : command.options)
        if (option.required)
            words.push_back(OptionUsage(option));
    for (const CliOption &option : command.options)
        if (!option.required)
            words.push_back('[' + OptionUsage(option) + ']');
    return words;
}

}  // namespace

std::string UsageLine(const CliCommand &command)
{
    std::string line;
    for (const std::string &word : UsageWords(command))
        line += (line.empty() ? "" : " ") + word;
    return line;
}

std::string CommandHelp(const CliCommand &command)
{
    std::string help = WrappedUsage(command, "usage: brisel-cli ");
    help += Wrap(command.summary, "", "");
    help += "\noptions:\n";
    // The help beside the option, or below it when the option is long.
    constexpr std::size_t kColumn = 28;
    const std::string indent(kColumn, ' ');
    const auto describe = [&](const CliOption &option) {
        std::string head = "  " + OptionUsage(option);
        if (head.size() + 2 > kColumn)
            help += head + '\n' + Wrap(option.help, indent, indent);
        else
            help += Wrap(option.help, head + std::string(kColumn - head.size(), ' '), indent);
    };
    for (const CliOption &option : command.options)
        describe(option);
    describe(kHelpOption);
    return help;
}

std::string GroupHelp(const CliGroup &group, std::span<const CliCommand> commands)
{
    std::string help = "usage: brisel-cli " + group.name + " SUBCOMMAND ...   (SUBCOMMAND --help: its options)\n";
    help += Wrap(group.summary, "", "") + '\n';
    const std::vector<const CliCommand *> members = CommandsOf(group, commands);
    if (members.empty())
        help += "No subcommand exists yet.\n";
    for (const CliCommand *command : members)
        help += CommandEntry(*command);
    return help;
}

std::string ProgramHelp(std::span<const CliCommand> commands, std::span<const CliGroup> groups)
{
    std::string help =
        "usage: brisel-cli COMMAND ARGUMENTS\n"
        "       brisel-cli COMMAND --help   (the command's options)\n"
        "       brisel-cli --version\n\n";
    for (const CliCommand &command : commands)
        help += CommandEntry(command);
    for (const CliGroup &group : groups)
        if (CommandsOf(group, commands).empty())
            help += EmptyGroupEntry(group);
    return help;
}

int RunCli(std::span<const CliCommand> commands, std::span<const CliGroup> groups, const std::vector<std::string> &args,
           std::string_view version)
{
    if (args.empty()) {
        Print(stderr, ProgramHelp(commands, groups));
        return kExitUsage;
    }
    const std::string &name = args[0];
    if (IsHelp(name) || name == "help") {
        Print(stdout, ProgramHelp(commands, groups));
        return kExitOk;
    }
    // Hidden: the build writes the manual page and the bash completion with these.
    if (name == "--manpage" || name == "--bash-completion") {
        Print(stdout, name == "--manpage" ? ManPage(commands, version) : BashCompletion(commands, groups));
        return kExitOk;
    }
    if (name == "--version") {
        std::printf("brisel-cli %.*s\n", int(version.size()), version.data());
        return kExitOk;
    }
    std::span<const std::string> rest(args.begin() + 1, args.end());
    std::string commandName = name;
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const CliGroup &g) { return g.name == name; });
    if (group != groups.end()) {
        if (rest.empty() || IsHelp(rest[0])) {
            Print(rest.empty() ? stderr : stdout, GroupHelp(*group, commands));
            return rest.empty() ? kExitUsage : kExitOk;
        }
        commandName += ' ' + rest[0];
        rest = rest.subspan(1);
    }
    for (const CliCommand &command : commands)
        if (command.name == commandName)
            return RunCommand(command, rest);
    if (group != groups.end()) {
        PrintError("unknown " + name + " subcommand '" + args[1] + "'");
        Print(stderr, GroupHelp(*group, commands));
    } else {
        PrintError("unknown command '" + name + "'");
        Print(stderr, ProgramHelp(commands, groups));
    }
    return kExitUsage;
}

}  // namespace brisel::cli
