// brisel-cli catalogue convert DB --to FORMAT -o FOLDER [--keys K,...|--filter TEXT] [options]:
// the conversion of catalogue products into exchange files, as the conversion dialog runs it.
// Without --keys every product of the list (or of the filtered list) is converted. Existing files
// are kept unless --force; each product passed over is named on stderr with the reason. Ctrl+C or
// SIGTERM stops the run after the current product with exit code 130, leaving whole files and no
// temporaries; temporaries that killed runs left in the folder are removed first.
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

#include "catalogue/products/catalogue.h"
#include "catalogue/products/productconversion.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/convertoptions.h"
#include "cli/filerunreport.h"
#include "cli/interruptguard.h"
#include "cli/productselection.h"
#include "photometry/common/atomicfile.h"

namespace brisel::cli {

namespace {

int Convert(const CliCall &call)
{
    ConvertSettings settings;
    if (const std::string error = ParseConvertOptions(call, settings); !error.empty())
        return call.UsageError(error);
    if (call.Has("--keys") && call.Has("--filter"))
        return call.UsageError("--keys and --filter exclude each other");
    Catalogue dm(QString::fromLocal8Bit(call.Operands()[0]), StderrMessageSink::Instance(),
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
    MessageSink &sink = StderrMessageSink::Instance();
    if (const int stale = RemoveStaleTemporaries(QFile::encodeName(conversion.folder).toStdString()))
        sink.Information(std::to_string(stale) + " temporary files of an interrupted earlier run removed from "
                         + conversion.folder.toStdString());
    const bool force = call.Has("--force");
    InterruptGuard interrupts;
    // Ctrl+C ends the run before the next product; the files converted so far are put in place.
    const BatchReport report = ConvertProducts(
        dm, *products, conversion, [force](const QString &) { return force ? OverwriteAnswer::Yes : OverwriteAnswer::No; },
        [](int, int) { return !InterruptGuard::Interrupted(); });
    return ReportFileRun(report, int(products->size()));
}

}  // namespace

int RunCatalogueConvert(const CliCall &call)
{
    return ReportingCatalogueErrors([&call] { return Convert(call); });
}

}  // namespace brisel::cli
