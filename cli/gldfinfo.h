// brisel-cli info for GLDF containers: the product, its variants and photometries.
#pragma once

#include <string>
#include <vector>

namespace brisel::cli {

class CliCall;

// Whether every file names a GLDF container (.gldf).
bool AllGldf(const std::vector<std::string> &files);

// The report of info on the containers; exit code 1 when one cannot be read or is faulty.
int ReportGldfContainers(const CliCall &call);

}  // namespace brisel::cli
