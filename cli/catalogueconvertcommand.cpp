// brisel-cli catalogue convert DB --to FORMAT -o FOLDER [--keys K,...|--filter TEXT] [options]:
// the conversion of catalogue products into exchange files, as the conversion dialog runs it.
// Without --keys every product of the list (or of the filtered list) is converted. Existing files
// are kept unless --force; each product passed over is named on stderr with the reason.
#include <QDir>
#include <QStringList>

#include <cstdio>

#include "catalogue/dmlum.h"
#include "catalogue/productconversion.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/convertoptions.h"
#include "cli/productselection.h"

namespace brisel::cli {

namespace {

int Convert(const CliCall &call)
{
    ConvertSettings settings;
    if (const std::string error = ParseConvertOptions(call, settings); !error.empty())
        return call.UsageError(error);
    if (call.Has("--keys") && call.Has("--filter"))
        return call.UsageError("--keys and --filter exclude each other");
    TDMLUM dm(QString::fromLocal8Bit(call.Operands()[0]), StderrMessageSink::Instance(),
              CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::ReadOnly);
    const std::optional<QList<int>> products = SelectedProducts(call, dm);
    if (!products)
        return call.UsageError("--keys takes product keys separated by commas");

    ProductConversion conversion;
    conversion.destination = settings.destination->destination;
    conversion.options = settings.options;
    conversion.quadratic = settings.quadratic;
    conversion.folder = QString::fromLocal8Bit(*call.Value("-o"));
    if (!QDir().mkpath(conversion.folder)) {
        StderrMessageSink::Instance().Error("cannot create the folder " + conversion.folder.toStdString());
        return kExitFailed;
    }
    const bool force = call.Has("--force");
    const BatchReport report = ConvertProducts(
        dm, *products, conversion, [force](const QString &) { return force ? OverwriteAnswer::Yes : OverwriteAnswer::No; });
    for (const QString &line : report.skipped)
        StderrMessageSink::Instance().Error(line.toStdString());
    if (!report.failure.isEmpty())
        StderrMessageSink::Instance().Error(report.failure.toStdString());
    std::printf("%d written, %d skipped\n", report.changed, int(report.skipped.size()));
    return report.skipped.isEmpty() && report.failure.isEmpty() ? kExitOk : kExitFailed;
}

}  // namespace

int RunCatalogueConvert(const CliCall &call)
{
    return ReportingCatalogueErrors([&call] { return Convert(call); });
}

}  // namespace brisel::cli
