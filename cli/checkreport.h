// The data checks of one file as brisel-cli prints them.
#pragma once

#include <cstdio>
#include <string>

#include "photometry/checks/datachecks.h"

namespace brisel::cli {

// "FILE: SEVERITY RULE: message" and a line break.
void PrintFinding(std::FILE *out, const std::string &file, const CheckFinding &finding);

}  // namespace brisel::cli
