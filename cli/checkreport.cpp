#include "cli/checkreport.h"

#include "photometry/lum32.h"

namespace brisel::cli {

void PrintFinding(std::FILE *out, const std::string &file, const CheckFinding &finding)
{
    std::fprintf(out, "%s: %s\n", file.c_str(), FindingLine(finding).c_str());
}

void PrintFileFindings(const std::string &file, CheckSeverity least)
{
    TLUM32 record;
    if (!record.LoadFromFile(file))
        return;
    for (const CheckFinding &finding : CheckRecord(record)) {
        if (finding.Rule->Severity >= least)
            PrintFinding(stderr, file, finding);
    }
}

}  // namespace brisel::cli
