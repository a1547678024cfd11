// The manual page and the bash completion of brisel-cli, written from the command table like the
// --help texts, so that the three never tell different things. The build writes both with the
// program's hidden calls `brisel-cli --manpage` and `brisel-cli --bash-completion`.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/cliparser.h"

namespace brisel::cli {

// The manual page, brisel-cli(1), in man(7) markup.
std::string ManPage(std::span<const CliCommand> commands, std::string_view version);

// A bash script that completes brisel-cli's commands, subcommands, options and the values an
// option names (diagram kinds, formats, languages); file names elsewhere.
std::string BashCompletion(std::span<const CliCommand> commands, std::span<const CliGroup> groups);

// The values the completion offers for option, separated by spaces: those of its choices, else of
// a placeholder such as "png|svg|pdf" or "R1..R4|C1|C2"; none for a placeholder of a file or a
// number ("FILE", "OUT.pdf|FOLDER", "N").
std::string OptionChoices(const CliOption &option);

}  // namespace brisel::cli
