// The commands of brisel-cli: the command table (cli/commandtable.cpp) and the function of each
// command, which gets its call checked against its row and returns the program's exit code.
#pragma once

#include <span>

#include "cli/cliparser.h"

namespace brisel::cli {

std::span<const CliCommand> CliCommands();
std::span<const CliGroup> CliGroups();

int RunInfo(const CliCall &call);
int RunCheck(const CliCall &call);
int RunConvert(const CliCall &call);
int RunCatalogueInit(const CliCall &call);
int RunCatalogueImport(const CliCall &call);
int RunCatalogueList(const CliCall &call);
int RunCatalogueRefreshFigures(const CliCall &call);
int RunCatalogueExport(const CliCall &call);
int RunCatalogueCopy(const CliCall &call);
int RunCatalogueMigrate(const CliCall &call);
int RunCatalogueInfo(const CliCall &call);
int RunCatalogueConvert(const CliCall &call);
int RunCatalogueRender(const CliCall &call);
int RunCatalogueGldf(const CliCall &call);
int RunGldfCheck(const CliCall &call);
int RunCombine(const CliCall &call);
int RunRender(const CliCall &call);
int RunCalcRoad(const CliCall &call);
int RunCalcPlanningAid(const CliCall &call);
int RunCalcIlluminance(const CliCall &call);
int RunCalcCone(const CliCall &call);
int RunCalcLuminance(const CliCall &call);
int RunCalcUgr(const CliCall &call);
int RunCalcUf(const CliCall &call);
int RunDatasheet(const CliCall &call);

// The --diagram names render accepts, "polar|cartesian|...".
std::string RenderDiagramNames();
// The --diagram names catalogue render accepts: those with a file name in the window.
std::string CatalogueRenderDiagramNames();
// The --pages values datasheet accepts, "all|polar|cone|...".
std::string DatasheetPageNames();

}  // namespace brisel::cli
