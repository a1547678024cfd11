// brisel-cli: headless companion of the desktop program. The commands are the rows of the
// command table (cli/commandtable.cpp).
#include "cli/clicommand.h"

int main(int argc, char **argv)
{
    using namespace brisel::cli;
    return RunCli(CliCommands(), CliGroups(), std::vector<std::string>(argv + 1, argv + argc), BRISEL_VERSION);
}
