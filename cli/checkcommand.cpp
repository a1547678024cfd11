// brisel-cli check FILE... [--json] [--severity note|warning|error]: the findings of the data
// checks for each file, one line each ("FILE: warning lor: ...") or as JSON. Exit code 1 when a
// file has an error or cannot be read.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdio>

#include "cli/checkreport.h"
#include "cli/clicommand.h"
#include "cli/filereports.h"
#include "cli/messagelanguage.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

int RunCheck(const CliCall &call)
{
    const std::unique_ptr<MessageLanguage> language = StartMessageLanguage(call);
    if (language->exitCode)
        return *language->exitCode;
    CheckSeverity least = CheckSeverity::Note;
    if (const auto name = call.Value("--severity"); name && !SeverityFromName(*name, least))
        return call.UsageError("--severity " + *name + " is none of note, warning, error");
    bool errorFound = false;
    const int exitCode = ReportEachFile(call, [&](const std::string &file, PhotometricRecord &record, std::string_view, QJsonObject *json) {
        QJsonArray shown;
        int count = 0;
        for (const CheckFinding &finding : CheckRecord(record)) {
            errorFound = errorFound || finding.Rule->Severity == CheckSeverity::Error;
            if (finding.Rule->Severity < least)
                continue;
            ++count;
            if (json)
                shown.append(QJsonObject{{QStringLiteral("rule"), QString::fromUtf8(finding.Rule->Id)},
                                         {QStringLiteral("severity"), QString::fromUtf8(SeverityName(finding.Rule->Severity))},
                                         {QStringLiteral("message"), QString::fromStdString(finding.Message)}});
            else
                PrintFinding(stdout, file, finding);
        }
        if (json)
            json->insert(QStringLiteral("findings"), shown);
        else if (count == 0)
            std::printf("%s: no findings\n", file.c_str());
        return true;
    });
    return errorFound ? kExitFailed : exitCode;
}

}  // namespace brisel::cli
