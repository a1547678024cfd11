#include "cli/filereports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

#include "cli/cliparser.h"
#include "cli/clisupport.h"
#include "cli/interpolationoption.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

int ReportEachFile(const CliCall &call, const FileReport &report)
{
    const bool json = call.Has("--json");
    const std::vector<std::string> &files = call.Operands();
    const std::vector<CliOption> &options = call.Command().options;
    const bool interpolates = std::any_of(options.begin(), options.end(),
                                          [](const CliOption &o) { return o.name == kInterpolationOption.name; });
    const bool quadratic = QuadraticInterpolation(call);
    int exitCode = kExitOk;
    QJsonArray objects;
    for (const std::string &file : files) {
        PhotometricRecord record;
        std::string bytes;
        if (!LoadRecord(record, file, &bytes)) {
            exitCode = kExitFailed;
            continue;
        }
        if (interpolates)
            record.SetQuadratic(quadratic);
        QJsonObject object;
        if (!report(file, record, bytes, json ? &object : nullptr))
            exitCode = kExitFailed;
        if (!object.isEmpty()) {
            object.insert(QStringLiteral("file"), QString::fromStdString(file));
            if (interpolates)
                object.insert(QStringLiteral("interpolation"), InterpolationName(record.Quadratic));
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
