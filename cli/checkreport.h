// The data checks of one file as brisel-cli prints them, for check and catalogue import.
#pragma once

#include <cstdio>
#include <string>

#include "photometry/datachecks.h"

namespace brisel::cli {

// "FILE: SEVERITY RULE: message" and a line break.
void PrintFinding(std::FILE *out, const std::string &file, const CheckFinding &finding);

// Reads the file again, without messages, and prints its findings of at least the severity on
// stderr (the reader's own messages came out when it was first read).
void PrintFileFindings(const std::string &file, CheckSeverity least);

}  // namespace brisel::cli
