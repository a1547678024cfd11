// The options of the road commands (calc road, calc planning-aid): geometry and arrangement,
// applied over the settings defaults.
#pragma once

#include <vector>

#include "calc/road/planningaidsettings.h"
#include "calc/road/roadcalcsettings.h"
#include "cli/cliparser.h"

namespace brisel::cli {

// The option rows of calc road (planning false) or calc planning-aid (true).
std::vector<CliOption> RoadCommandOptions(bool planning);

// The settings a call gives; kExitOk, or kExitUsage after naming a wrong value.
int ReadRoadOptions(const CliCall &call, RoadCalcSettings &settings);
int ReadPlanningOptions(const CliCall &call, PlanningAidSettings &settings);

}  // namespace brisel::cli
