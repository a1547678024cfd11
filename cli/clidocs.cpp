#include "cli/clidocs.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace brisel::cli {

namespace {

// Text as man(7) prints it: backslashes and hyphens escaped, a line break allowed after each '|'
// of a long list of values, no line taken for a request.
std::string Roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '|')
            out += "|\\:";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// A shell word in single quotes.
std::string Quoted(std::string_view text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + '\'';
}

std::string CompleteFrom(const std::string &words)
{
    return "COMPREPLY=($(compgen -W " + Quoted(words) + " -- \"$cur\"))";
}

std::string SubcommandName(const CliCommand &command)
{
    const std::size_t space = command.name.find(' ');
    return space == std::string::npos ? std::string() : command.name.substr(space + 1);
}

}  // namespace

std::string OptionChoices(const CliOption &option)
{
    const std::string &list = option.choices.empty() ? option.value : option.choices;
    if (list.find('|') == std::string::npos && list.find("..") == std::string::npos)
        return {};
    std::string words;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find('|', start), list.size());
        const std::string part = list.substr(start, end - start);
        start = end + 1;
        static const std::regex word("[a-z0-9.-]+|[A-Z]+[0-9]+"), range("([A-Z]*)([0-9])\\.\\.\\1([0-9])");
        std::smatch m;
        if (std::regex_match(part, m, range)) {
            for (char digit = m[2].str()[0]; digit <= m[3].str()[0]; ++digit)
                words += (words.empty() ? "" : " ") + m[1].str() + digit;
        } else if (std::regex_match(part, word) && part.find("..") == std::string::npos) {
            words += (words.empty() ? "" : " ") + part;
        } else {
            return {};  // a placeholder: "OUT.pdf|FOLDER"
        }
    }
    return words;
}

std::string ManPage(std::span<const CliCommand> commands, std::string_view version)
{
    std::string page = ".TH BRISEL\\-CLI 1 \"\" \"brisel\\-cli " + Roff(version) + "\" \"User Commands\"\n";
    page += ".nh\n.ad l\n";  // option names are never hyphenated, lines never stretched
    page += ".SH NAME\nbrisel\\-cli \\- photometric files and luminaire catalogues without windows\n";
    page += ".SH SYNOPSIS\n.B brisel\\-cli\n.I COMMAND ARGUMENTS\n.br\n.B brisel\\-cli\n.I COMMAND\n.B \\-\\-help\n"
            ".br\n.B brisel\\-cli \\-\\-version\n";
    page += ".SH DESCRIPTION\nThe core of the desktop program Brisel for batch work and scripts: it reads, checks, "
            "converts and draws photometric files (EULUMDAT, IES LM\\-63, CIBSE TM14, LTLI and more), computes "
            "what lighting designers ask for and works on Brisel catalogues. Each command and subcommand below "
            "shows its own options with \\-\\-help.\n";
    page += ".SH COMMANDS\n";
    for (const CliCommand &command : commands) {
        page += ".SS \"" + Roff(command.name) + "\"\n";
        page += ".B brisel\\-cli\n" + Roff(UsageLine(command)) + "\n.PP\n" + Roff(command.summary) + "\n";
        for (const CliOption &option : command.options) {
            page += option.value.empty() ? ".TP\n.B " + Roff(option.name)
                                         : ".TP\n.BI " + Roff(option.name) + " \" " + Roff(option.value) + '"';
            page += '\n' + Roff(option.help) + (option.required ? " (required)" : "") + "\n";
        }
    }
    page += ".SH \"EXIT STATUS\"\n.TP\n.B " + std::to_string(kExitOk) + "\nsuccess\n";
    page += ".TP\n.B " + std::to_string(kExitFailed)
            + "\na file could not be read or written (named on stderr); the other files of the call were "
              "still processed\n";
    page += ".TP\n.B " + std::to_string(kExitUsage)
            + "\na wrong call: an unknown option, a missing value, a number outside the option's range\n";
    return page;
}

std::string BashCompletion(std::span<const CliCommand> commands, std::span<const CliGroup> groups)
{
    std::string top, groupNames, subcommands, values, options;
    for (const CliCommand &command : commands) {
        if (SubcommandName(command).empty())
            top += command.name + ' ';
        std::string names;
        for (const CliOption &option : command.options) {
            names += option.name + ' ';
            const std::string choices = OptionChoices(option);
            if (choices.empty())
                continue;
            values += "    " + Quoted(command.name + ' ' + option.name) + ")\n";
            if (option.value.find("[,") != std::string::npos)  // a list: the word after the last comma
                values += "        local head=\n        [[ $cur == *,* ]] && head=${cur%,*},\n"
                          "        COMPREPLY=($(compgen -P \"$head\" -W "
                          + Quoted(choices) + " -- \"${cur##*,}\"))\n        compopt -o nospace\n        return ;;\n";
            else
                values += "        " + CompleteFrom(choices) + "\n        return ;;\n";
        }
        options += "        " + Quoted(command.name) + ") " + CompleteFrom(names + "--help") + " ;;\n";
    }
    for (const CliGroup &group : groups) {
        std::string members;
        for (const CliCommand &command : commands)
            if (command.name.starts_with(group.name + ' '))
                members += SubcommandName(command) + ' ';
        if (members.empty())
            continue;
        top += group.name + ' ';
        groupNames += (groupNames.empty() ? "" : "|") + group.name;
        subcommands += "            " + group.name + ") " + CompleteFrom(members + "--help") + " ;;\n";
    }
    std::string script = "# bash completion of brisel-cli, written by `brisel-cli --bash-completion` from its "
                         "command table\n";
    script += "_brisel_cli()\n{\n";
    script += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command=${COMP_WORDS[1]}\n";
    script += "    COMPREPLY=()\n";
    script += "    if ((COMP_CWORD == 1)); then\n        " + CompleteFrom(top + "--help --version") + "\n        return\n"
              "    fi\n";
    script += "    case $command in\n";
    script += "    " + groupNames + ")\n";
    script += "        if ((COMP_CWORD == 2)); then\n            case $command in\n" + subcommands
              + "            esac\n            return\n        fi\n";
    script += "        command=\"$command ${COMP_WORDS[2]}\" ;;\n    esac\n";
    script += "    case \"$command $prev\" in\n" + values + "    esac\n";
    script += "    [[ $cur == -* ]] || return\n";
    script += "    case $command in\n" + options + "    esac\n";
    script += "}\ncomplete -o default -F _brisel_cli brisel-cli\n";
    return script;
}

}  // namespace brisel::cli
