#include "cli/checkreport.h"

namespace brisel::cli {

void PrintFinding(std::FILE *out, const std::string &file, const CheckFinding &finding)
{
    std::fprintf(out, "%s: %s\n", file.c_str(), FindingLine(finding).c_str());
}

}  // namespace brisel::cli
