// brisel-cli catalogue gldf DB -o FOLDER [--keys K,...|--filter TEXT] [--where EXPR] [--language L]
// [--pictures FOLDER] [--sketches FOLDER] [--settings INI] [--force]: one GLDF container per
// product, named as the graphic files of the product (SP-70.gldf). Pictures and sketches are read
// from the folders given, else from IMAGES and SKETCHES in the working folder, as the desktop
// program keeps them. The header's contact is the address of the settings file, when it has an
// e-mail address.
// Ctrl+C stops after the current product, leaving only whole files.
#include <QDir>

#include <cstdio>

#include "catalogue/products/catalogue.h"
#include "catalogue/figures/figurefilter.h"
#include "catalogue/products/productgldf.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/filerunreport.h"
#include "cli/interruptguard.h"
#include "cli/messagelanguage.h"
#include "cli/productselection.h"
#include "cli/settingsfile.h"
#include "photometry/common/atomicfile.h"

namespace brisel::cli {

namespace {

int Export(const CliCall &call)
{
    if (call.Has("--keys") && call.Has("--filter"))
        return call.UsageError("--keys and --filter exclude each other");
    const LanguageOption language = LanguageOf(call);
    if (!language.valid)
        return call.UsageError(kLanguageUsage);
    MessageSink &sink = StderrMessageSink::Instance();
    GldfExport settings;
    if (const std::optional<std::string> ini = call.Value("--settings")) {
        const std::unique_ptr<QGuiApplication> app = StartDrawingApplication();  // the settings' fonts
        SetupData data;
        if (!LoadSettingsFile(QString::fromLocal8Bit(*ini), data))
            return kExitFailed;
        settings.contact = GldfContactOf(data.user);
    }
    // Read and write: a product gets its GLDF id at its first export.
    Catalogue dm(QString::fromLocal8Bit(call.Operands()[0]), sink);
    std::optional<QList<int>> products;
    try {
        products = SelectedProducts(call, dm);
    } catch (const FigureFilterError &error) {
        return call.UsageError("--where: " + error.message().toStdString());
    }
    if (!products)
        return call.UsageError("--keys takes product keys separated by commas");

    settings.folder = QString::fromLocal8Bit(*call.Value("-o"));
    settings.application = QStringLiteral("Brisel " BRISEL_VERSION);
    settings.language = language.language.value_or(1);
    settings.pictureFolder = QString::fromLocal8Bit(call.Value("--pictures", "IMAGES"));
    settings.sketchFolder = QString::fromLocal8Bit(call.Value("--sketches", "SKETCHES"));
    if (!QDir().mkpath(settings.folder)) {
        sink.Error("cannot create the folder " + settings.folder.toStdString());
        return kExitFailed;
    }
    if (const int stale = RemoveStaleTemporaries(QFile::encodeName(settings.folder).toStdString()))
        sink.Information(std::to_string(stale) + " temporary files of an interrupted earlier run removed from "
                         + settings.folder.toStdString());
    const bool force = call.Has("--force");
    InterruptGuard interrupts;
    const BatchReport report = ExportGldf(
        dm, *products, settings, [force](const QString &) { return force ? OverwriteAnswer::Yes : OverwriteAnswer::No; },
        [&products](int done, int total) {
            if (done < total)
                std::fprintf(stderr, "brisel-cli: gldf %d/%d product %d\n", done + 1, total, (*products)[done]);
            return !InterruptGuard::Interrupted();
        });
    return ReportFileRun(report, int(products->size()));
}

}  // namespace

int RunCatalogueGldf(const CliCall &call)
{
    return ReportingCatalogueErrors([&call] { return Export(call); });
}

}  // namespace brisel::cli
