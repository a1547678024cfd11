// brisel-cli: headless companion of the desktop program. Each command lives in its own file;
// this table is the only place that knows them all.
#include <cstdio>
#include <string_view>

#include "cli/clicommand.h"

using namespace brisel::cli;

namespace {

const CliCommand kCommands[] = {
    {"info", "info FILE... [--json] [--quadratic]", RunInfo},
    {"convert", "convert FILE... --to ldt|tm14|ies86|ies91|ies95|inr|bin -o OUT [options]", RunConvert},
    {"catalogue", "catalogue init DB | import DB FILE... | list DB [--filter TEXT] [--sort COLUMN] [--desc] [--json]"
                  " | export DB PRODUCT_KEY -o FILE", RunCatalogue},
    {"render", "render FILE --diagram KIND -o OUT.{wmf,jpg,png,svg,pdf,eps} [--settings INI]", RunRender},
};

void PrintUsage(std::FILE *out)
{
    std::fputs("usage: brisel-cli <command> [options]\ncommands:\n", out);
    for (const CliCommand &command : kCommands)
        std::fprintf(out, "  brisel-cli %.*s\n", int(command.usage.size()), command.usage.data());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return kExitOk;
    }
    for (const CliCommand &command : kCommands) {
        if (command.name == name)
            return command.run(Arguments(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "brisel-cli: unknown command '%s'\n", argv[1]);
    PrintUsage(stderr);
    return kExitUsage;
}
