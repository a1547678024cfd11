// Checks of a photometric file's data: header values against what the intensities give,
// gaps and contradictions in the grid and the symmetry, implausible dimensions and efficacies.
// Each rule has an id, a severity and a tolerance whose source its definition names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

class TLUM32;

enum class CheckSeverity { Note = 0, Warning = 1, Error = 2 };

struct CheckRule {
    const char *Id;
    CheckSeverity Severity;
    const char *What;  // what the rule finds, one line
};

// A value of a finding's message as it stands, or a term (a kind of lamp) that a translation
// of the message replaces by its own word.
struct CheckArgument {
    std::string Text;
    bool Term = false;
};

struct CheckFinding {
    const CheckRule *Rule;
    std::string Message;  // names the figure and the values
    // The message in parts, for translations: Key names it among them, Text is the English text
    // with %1, %2, ... where the arguments stand.
    const char *Key = "";
    const char *Text = "";
    std::vector<CheckArgument> Arguments;
};

// text with %1 ... %9 replaced by arguments[0] ... [8].
std::string FillCheckText(std::string_view text, const std::vector<std::string> &arguments);

// Every rule, in the order the checks report them.
std::span<const CheckRule> CheckRules();

// "note", "warning", "error"; and back (false for another text).
const char *SeverityName(CheckSeverity severity);
bool SeverityFromName(std::string_view name, CheckSeverity &severity);

// "SEVERITY RULE: message", the form in which findings are printed and stored.
std::string FindingLine(const CheckFinding &finding);

// The findings of a record as a reader left it: the header values the file states are read
// first, then the record gets ComputeFlux and FindMaximum like every record in use.
std::vector<CheckFinding> CheckRecord(TLUM32 &record);

}  // namespace brisel
