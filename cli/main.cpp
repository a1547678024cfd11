// brisel-cli: headless companion of the desktop program. The commands are the rows of the
// command table (cli/commandtable.cpp).
#include <cstdio>
#include <cstdlib>

#include "cli/clicommand.h"
#include "photometry/common/atomicfile.h"

int main(int argc, char **argv)
{
    using namespace brisel::cli;
    // Tests make every file write fail at one step, as a full disk or a failing device would.
    if (const char *fault = std::getenv("BRISEL_WRITE_FAULT")) {
        brisel::WriteFault parsed;
        if (!brisel::ParseWriteFault(fault, parsed)) {
            std::fprintf(stderr, "brisel-cli: BRISEL_WRITE_FAULT takes open, write:N, flush or rename\n");
            return kExitUsage;
        }
        brisel::SetWriteFault(parsed);
    }
    return RunCli(CliCommands(), CliGroups(), std::vector<std::string>(argv + 1, argv + argc), BRISEL_VERSION);
}
