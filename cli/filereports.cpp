#include "cli/filereports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "cli/cliparser.h"
#include "cli/clisupport.h"
#include "photometry/lum32.h"

namespace brisel::cli {

int ReportEachFile(const CliCall &call, const FileReport &report)
{
    const bool json = call.Has("--json");
    const std::vector<std::string> &files = call.Operands();
    int exitCode = kExitOk;
    QJsonArray objects;
    for (const std::string &file : files) {
        TLUM32 record;
        if (!LoadRecord(record, file)) {
            exitCode = kExitFailed;
            continue;
        }
        QJsonObject object;
        if (!report(file, record, json ? &object : nullptr))
            exitCode = kExitFailed;
        if (!object.isEmpty()) {
            object.insert(QStringLiteral("file"), QString::fromStdString(file));
            objects.append(object);
        }
    }
    if (json && (files.size() > 1 || !objects.isEmpty())) {
        const QJsonDocument document = files.size() == 1 ? QJsonDocument(objects.first().toObject()) : QJsonDocument(objects);
        std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
    }
    return exitCode;
}

}  // namespace brisel::cli
