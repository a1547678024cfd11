// brisel-cli catalogue render DB --diagram KIND[,KIND...] --format wmf|jpg|eps|svg|pdf|png -o FOLDER
// [--keys K,...|--filter TEXT] [--settings INI] [--language L] [--dpi N] [--force]: the graphic
// files of catalogue products, one per product and kind, named as the window names the file of
// that diagram ("<luminaire number>_POLAR.WMF", the format's extension in place of WMF). Each
// file is drawn in memory and written whole, in groups with one flush to the disk each (two
// flushes per file took most of a large run's wall time); Ctrl+C ends the run after the current
// product, its files and those before it written.
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "catalogue/products/catalogue.h"
#include "catalogue/products/productdatasheets.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/interpolationoption.h"
#include "cli/diagramfile.h"
#include "cli/interruptguard.h"
#include "cli/productselection.h"
#include "cli/settingsfile.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/cp1252.h"
#include "photometry/common/atomicfile.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

// The kinds of a --diagram list; a kind without a file name in the window is refused.
std::optional<std::vector<DiagramKind>> ParseKinds(const std::string &text)
{
    std::vector<DiagramKind> kinds;
    for (const QString &name : QString::fromStdString(text).split(u',', Qt::SkipEmptyParts)) {
        const std::optional<DiagramKind> kind = DiagramKindNamed(name.trimmed().toStdString());
        if (!kind || !DiagramKindRowOf(*kind).draw || !DiagramKindRowOf(*kind).tabSuffix)
            return std::nullopt;
        kinds.push_back(*kind);
    }
    if (kinds.empty())
        return std::nullopt;
    return kinds;
}

constexpr size_t kFilesPerFlush = 200;

// "_POLAR.WMF" with the format's extension: "_POLAR.SVG".
QString Suffix(DiagramKind kind, const QString &extension)
{
    const QString suffix = QLatin1String(DiagramKindRowOf(kind).tabSuffix);
    return suffix.left(suffix.lastIndexOf(u'.') + 1) + extension.toUpper();
}

int Render(const CliCall &call)
{
    const std::optional<std::vector<DiagramKind>> kinds = ParseKinds(*call.Value("--diagram"));
    if (!kinds)
        return call.UsageError("--diagram takes a list of " + CatalogueRenderDiagramNames());
    const QString extension = QString::fromStdString(*call.Value("--format")).toLower();
    if (!DiagramFileExtensions().contains(extension))
        return call.UsageError("--format takes wmf, jpg, png, svg, pdf or eps");
    if (extension == QLatin1String("eps")
        && std::any_of(kinds->begin(), kinds->end(), [](DiagramKind k) { return k != DiagramKind::Polar; }))
        return call.UsageError("EPS is written for the polar diagram only");
    if (call.Has("--keys") && call.Has("--filter"))
        return call.UsageError("--keys and --filter exclude each other");
    const PngScale png = PngScaleOption(call);
    const std::unique_ptr<DrawingStart> start = StartDrawing(call);
    if (start->exitCode)
        return *start->exitCode;
    const SetupData &data = start->data;
    DiagramSettings settings = DiagramSettingsOf(data);
    MessageSink &sink = StderrMessageSink::Instance();

    Catalogue dm(QString::fromLocal8Bit(call.Operands()[0]), sink, CatalogueConnection::DefaultBusyTimeoutMs,
              CatalogueAccess::ReadOnly);
    const std::optional<QList<int>> products = SelectedProducts(call, dm);
    if (!products)
        return call.UsageError("--keys takes product keys separated by commas");
    const QString folder = QString::fromLocal8Bit(*call.Value("-o"));
    if (!QDir().mkpath(folder)) {
        sink.Error("cannot create the folder " + folder.toStdString());
        return kExitFailed;
    }

    const bool force = call.Has("--force");
    RunNames names;
    InterruptGuard interrupts;
    int written = 0, done = 0;
    bool failed = false;
    AtomicFileBatch pending;
    const auto commit = [&] {
        for (const AtomicFileBatch::Failure &failure : pending.Commit()) {
            sink.Error("cannot write " + failure.path + ": " + failure.reason);
            --written;
            failed = true;
        }
    };
    // The product's files; false ends the run (interrupted).
    const auto files = [&](PhotometricRecord &record, int position) {
        done = position;
        const QString number = FromWindows1252(record.LuminaireNumber.View());
        std::fprintf(stderr, "brisel-cli: render %d/%d %s\n", position, int(products->size()), number.toUtf8().constData());
        const QString base = GraphicFileBase(record, sink);
        if (base.isEmpty()) {
            failed = true;
            return !InterruptGuard::Interrupted();
        }
        const QString runBase = names.Take(base);
        for (const DiagramKind kind : *kinds) {
            const QString name = GraphicFileName(folder, runBase, Suffix(kind, extension));
            if (const std::string why = NothingToDraw(kind, record); !why.empty()) {
                sink.Error(QFile::encodeName(name).toStdString() + ": " + why + "; not written");
                failed = true;
                continue;
            }
            // The intensity table's further pages get "_2", "_3", ... before the extension.
            int32_t pages = 1;
            for (int32_t page = 1; page <= pages; ++page) {
                const QByteArray bytes = DiagramFileBytes(kind, record, settings, extension, png, page, pages, name, sink);
                const std::string file = QFile::encodeName(PageFileName(name, page)).toStdString();
                std::string error;
                if (bytes.isEmpty()) {
                    sink.Error(file + ": cannot be drawn");
                    failed = true;
                    break;
                }
                if (KeepsExistingFile(file, force)) {
                    failed = true;
                } else if (pending.Add(file, std::string_view(bytes.constData(), size_t(bytes.size())), error)) {
                    ++written;
                } else {
                    sink.Error("cannot write " + error);
                    failed = true;
                }
            }
        }
        if (pending.Size() >= kFilesPerFlush)
            commit();
        return !InterruptGuard::Interrupted();
    };
    QStringList passedOver;
    try {
        passedOver = ForEachProductSheet(dm, *products, GraphicFileQuadratic(extension, QuadraticInterpolation(call, data)), files);
    } catch (...) {
        commit();  // the files drawn before the error are kept
        throw;
    }
    commit();
    if (!passedOver.isEmpty()) {
        sink.Error("passed over, no readable distribution: " + passedOver.join(QStringLiteral(", ")).toStdString());
        failed = true;
    }
    if (InterruptGuard::Interrupted()) {
        sink.Error("interrupted after " + std::to_string(done) + " of " + std::to_string(products->size())
                   + " products; the finished files are kept");
        return kExitInterrupted;
    }
    std::printf("%d files written\n", written);
    return failed ? kExitFailed : kExitOk;
}

}  // namespace

std::string CatalogueRenderDiagramNames()
{
    std::string names;
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.cliName && row.draw && row.tabSuffix)
            names += (names.empty() ? "" : "|") + std::string(row.cliName);
    return names;
}

int RunCatalogueRender(const CliCall &call)
{
    return ReportingCatalogueErrors([&call] { return Render(call); });
}

}  // namespace brisel::cli
