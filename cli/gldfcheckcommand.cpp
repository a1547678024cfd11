// brisel-cli gldf check FILE... [--json]: the faults of each GLDF container, one line each
// ("FILE: error: fault"), or "FILE: valid", and the texts that lack the default language
// ("FILE: warning: ..."); with --json one object per file. Exit code 1 when a container has a fault.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

#include "cli/clicommand.h"
#include "gldf/gldfcheck.h"
#include "gldf/gldffile.h"

namespace brisel::cli {

int RunGldfCheck(const CliCall &call)
{
    const bool json = call.Has("--json");
    QJsonArray objects;
    bool faulty = false;
    for (const std::string &file : call.Operands()) {
        std::string bytes, error;
        const GldfReport report =
            ReadGldfFile(file, bytes, error) ? CheckGldf(bytes) : GldfReport{{"cannot be read: " + error}, {}};
        faulty = faulty || !report.faults.empty();
        const auto list = [](const std::vector<std::string> &lines) {
            QJsonArray array;
            for (const std::string &line : lines)
                array.append(QString::fromStdString(line));
            return array;
        };
        if (json) {
            objects.append(QJsonObject{{QStringLiteral("file"), QString::fromLocal8Bit(file)},
                                       {QStringLiteral("valid"), report.faults.empty()},
                                       {QStringLiteral("faults"), list(report.faults)},
                                       {QStringLiteral("warnings"), list(report.warnings)}});
            continue;
        }
        if (report.faults.empty())
            std::printf("%s: valid\n", file.c_str());
        for (const std::string &fault : report.faults)
            std::printf("%s: error: %s\n", file.c_str(), fault.c_str());
        for (const std::string &warning : report.warnings)
            std::printf("%s: warning: %s\n", file.c_str(), warning.c_str());
    }
    if (json) {
        const QJsonDocument document = objects.size() == 1 ? QJsonDocument(objects.first().toObject()) : QJsonDocument(objects);
        std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
    }
    return faulty ? kExitFailed : kExitOk;
}

}  // namespace brisel::cli
