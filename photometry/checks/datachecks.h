// Checks of a photometric file's data: header values against what the intensities give,
// gaps and contradictions in the grid and the symmetry, implausible dimensions and efficacies.
// Each rule has an id, a severity and a tolerance whose source its definition names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "photometry/common/messagesink.h"

namespace brisel {

class PhotometricRecord;

enum class CheckSeverity { Note = 0, Warning = 1, Error = 2 };

struct CheckRule {
    const char *Id;
    CheckSeverity Severity;
    const char *What;  // what the rule finds, one line
};

struct CheckFinding {
    const CheckRule *Rule;
    std::string Message;  // names the figure and the values
    MessageParts Parts;   // the message for translations (section CHK_TXT)
};

// Every rule, in the order the checks report them.
std::span<const CheckRule> CheckRules();

// "note", "warning", "error"; and back (false for another text).
const char *SeverityName(CheckSeverity severity);
bool SeverityFromName(std::string_view name, CheckSeverity &severity);

// "SEVERITY RULE: message", the form in which findings are printed and stored.
std::string FindingLine(const CheckFinding &finding);

// The findings of a record as a reader left it: the header values the file states are read
// first, then the record gets ComputeFlux and FindMaximum like every record in use.
std::vector<CheckFinding> CheckRecord(PhotometricRecord &record);

}  // namespace brisel
