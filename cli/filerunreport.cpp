#include "cli/filerunreport.h"

#include <cstdio>
#include <string>

#include "catalogue/products/batchrun.h"
#include "cli/cliparser.h"
#include "cli/clisupport.h"
#include "cli/interruptguard.h"
#include "photometry/common/messagesink.h"

namespace brisel::cli {

int ReportFileRun(const BatchReport &report, int total)
{
    MessageSink &sink = StderrMessageSink::Instance();
    for (const QString &line : report.skipped)
        sink.Error(line.toStdString());
    if (!report.failure.isEmpty())
        sink.Error(report.failure.toStdString());
    std::printf("%d written, %d skipped\n", report.changed, int(report.skipped.size()));
    if (report.cancelled) {
        sink.Error("interrupted after " + std::to_string(report.changed + report.skipped.size()) + " of "
                   + std::to_string(total) + " products; the finished files are kept");
        return kExitInterrupted;
    }
    return report.skipped.isEmpty() && report.failure.isEmpty() ? kExitOk : kExitFailed;
}

}  // namespace brisel::cli
