// The end of a run that writes a file per product (catalogue convert, catalogue gldf).
#pragma once

namespace brisel {
struct BatchReport;
}

namespace brisel::cli {

// Names each product passed over and the failure on stderr, prints "N written, M skipped" and
// gives the exit code: interrupted when the run was cancelled, failed when a product was passed
// over or a file could not be written.
int ReportFileRun(const BatchReport &report, int total);

}  // namespace brisel::cli
