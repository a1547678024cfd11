// brisel-cli datasheet FILE|--catalogue DB [--keys K,...|--filter TEXT] -o OUT.pdf|FOLDER
// [--pages all|summary|productinfo|KIND,...] [--pictures FOLDER] [--sketches FOLDER] [--settings INI] [--language L] [--max-pages N] [--force]: the data sheets of a
// photometric file or of catalogue products as PDF, composed as the printed sheets are
// (output/sheets/datasheet.h). OUT.pdf holds every sheet; a folder gets one PDF per product, named
// after its luminaire number (output/sheets/sheetfolder.h). Each PDF is made in memory and written whole
// (atomically), so an interrupted run (Ctrl+C) leaves the files it finished and no partial one.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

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
#include "cli/interruptguard.h"
#include "cli/productselection.h"
#include "cli/settingsfile.h"
#include "output/diagrams/intensitytable.h"
#include "output/sheets/datasheetpdf.h"
#include "output/sheets/sheetfolder.h"
#include "output/surface/cp1252.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

// The names of the portrait pages in --pages.
constexpr const char *kSummaryPageName = "summary";
// "summary" and "productinfo" are not diagram kinds; they switch the layout's portrait pages
// (run.layout.summary and productInformation).
constexpr const char *kProductInfoPageName = "productinfo";

// "polar|cone|...": the page kinds by their render names, in printing order.
std::string PageKindNames()
{
    // The kinds are joined in SheetPageKinds order. The result goes into the usage error and into
    // DatasheetPageNames.
    std::string names;
    for (const DiagramKind kind : SheetPageKinds())
        names += (names.empty() ? "" : "|") + std::string(DiagramKindRowOf(kind).cliName);
    return names;
}

// The kinds named, and whether "summary" and "productinfo" are among the names.
std::optional<DiagramKindSet> ParsePages(const std::string &text, bool &summary, bool &productInfo)
{
    // Every call starts from an empty set with both flags cleared, so nothing from an earlier
    // parse carries over.
    DiagramKindSet kinds{};
    summary = false;
    productInfo = false;
    const std::vector<DiagramKind> sheetKinds = SheetPageKinds();
    // Empty parts between commas are skipped, so "polar,,cone" counts as two names.
    for (const QString &name : QString::fromStdString(text).split(u',', Qt::SkipEmptyParts)) {
        if (name.trimmed() == QLatin1String(kSummaryPageName)) {
            summary = true;
            continue;
        }
        if (name.trimmed() == QLatin1String(kProductInfoPageName)) {
            productInfo = true;
            continue;
        }
        // "all" sets every sheet kind and can be combined with "summary" or "productinfo" in the
        // same list.
        if (name == QLatin1String("all")) {
            for (const DiagramKind kind : sheetKinds)
                kinds[size_t(kind)] = true;
            continue;
        }
        const std::optional<DiagramKind> kind = DiagramKindNamed(name.trimmed().toStdString());
        // An unknown name, or a kind whose sheet position is not above zero, rejects the whole
        // list. For example, "summary,polar" sets summary and the polar bit.
        if (!kind || DiagramKindRowOf(*kind).sheet.position <= 0)
            return std::nullopt;
        kinds[size_t(*kind)] = true;
    }
    return kinds;
}

// The path is encoded to local 8-bit bytes, and the PDF bytes are passed as a view over the
// QByteArray without copying. force decides whether an existing file may be replaced.
bool WritePdf(const QString &path, const QByteArray &bytes, bool force)
{
    return WriteWholeFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())),
                          force);
}

// Holds the state shared by the per-record callback Sheet and the final report in Datasheet.
// Exactly one of document (single PDF) or folder (one PDF per product) is created, depending on
// single.
struct Run {
    DiagramKindSet kinds{};
    DiagramSettings settings;
    SheetLayout layout;
    QString out;
    bool single = false;  // all sheets in one PDF
    bool force = false;
    // Replaced at the start of the run by --max-pages.
    int32_t maxTablePages = kTablePageLimit;
    std::string file;                   // FILE, named in messages instead of the luminaire number
    bool checks = false;                // a note of the data checks on every page
    std::vector<CheckFinding> findings;  // of the record at hand
    // The denominator of the progress line "datasheet n/total".
    int total = 0;

    std::unique_ptr<SheetPdf> document;  // all sheets in one PDF
    std::unique_ptr<SheetFolder> folder;  // one PDF per product
    std::function<ProductPictures(int position)> pictures;  // of the catalogue's products
    std::function<LightSourceData(int position)> lightSource;
    // done is the last position started. sheets and pages count only records that printed at least
    // one page. refused counts records stopped by the table-page limit.
    int done = 0, sheets = 0, pages = 0, refused = 0;
    bool failed = false;
    QStringList withoutPages;

    // The sheet of one record; false ends the run (interrupted).
    bool Sheet(PhotometricRecord &record, int position)
    {
        // done is set before any check, so an interruption message reports the position reached
        // even if that record was refused.
        done = position;
        const QString name = FromWindows1252(record.LuminaireNumber.View());
        std::fprintf(stderr, "brisel-cli: datasheet %d/%d %s\n", done, total, name.toUtf8().constData());
        // Messages name FILE when one was given; catalogue runs use the luminaire number instead.
        if (!TablePagesAllowed(record, file.empty() ? name.toStdString() : file)) {
            ++refused;
            // A refused record does not end the run; only an interrupt returns false.
            return !InterruptGuard::Interrupted();
        }
        // The pictures and light source of this position are handed over before the sheet is
        // printed, so each sheet gets its own product's data.
        if (pictures) {
            if (single)
                document->Printer().SetProductPictures(pictures(position));
            else
                folder->SetProductPictures(pictures(position));
        }
        if (lightSource) {
            if (single)
                document->Printer().SetLightSource(lightSource(position));
            else
                folder->SetLightSource(lightSource(position));
        }
        // The result encodes the outcome: 0 means no chosen page applies to this record, a
        // negative value means failure, and a positive value is the number of pages printed.
        const int printed = single ? document->Printer().PrintProductSheet(record, kinds, settings, findings)
                                   : folder->Write(record, kinds, settings, findings);
        if (printed == 0) {
            withoutPages << name;
        } else if (printed < 0) {
            failed = true;
        } else {
            ++sheets;
            pages += printed;
        }
        return !InterruptGuard::Interrupted();
    }

    // False, with a message, when the chosen intensity table has more pages than allowed.
    bool TablePagesAllowed(PhotometricRecord &record, const std::string &who)
    {
        // The page limit is checked only when the intensity table is among the chosen kinds.
        if (!kinds[size_t(DiagramKind::IntensityTable)])
            return true;
        const int32_t tablePages =
            single ? document->Printer().TablePages(record, settings) : folder->TablePages(record, settings);
        // For example, with a limit of 5 a 7-page table is refused, and the message suggests
        // --max-pages 7.
        if (tablePages <= maxTablePages)
            return true;
        StderrMessageSink::Instance().Error(who + ": the intensity table has " + std::to_string(tablePages)
                                            + " pages, more than " + std::to_string(maxTablePages)
                                            + "; no data sheet written (--max-pages " + std::to_string(tablePages)
                                            + " writes them)");
        return false;
    }
};

// Checks the argument combinations first, then --pages, then starts drawing. It then fills Run,
// walks the catalogue products or the single file, writes the single PDF if there is one, and
// reports.
int Datasheet(const CliCall &call)
{
    const bool catalogue = call.Has("--catalogue");
    // This requires exactly one source. A FILE together with --catalogue makes both sides true,
    // and neither makes both false; either way it is an error.
    if (catalogue == !call.Operands().empty())
        return call.UsageError("give either FILE or --catalogue DB");
    if (!catalogue && (call.Has("--keys") || call.Has("--filter")))
        return call.UsageError("--keys and --filter choose catalogue products (with --catalogue)");
    if (call.Has("--keys") && call.Has("--filter"))
        return call.UsageError("give --keys or --filter, not both");
    std::optional<DiagramKindSet> pages;
    bool summary = false, productInfo = false;
    // Without --pages, the page kinds and the layout both come from the settings data (see the
    // assignments to run.kinds and run.layout).
    if (const auto text = call.Value("--pages")) {
        pages = ParsePages(*text, summary, productInfo);
        if (!pages)
            return call.UsageError("--pages takes all or a list of " + std::string(kSummaryPageName) + "|"
                                   + kProductInfoPageName + "|" + PageKindNames());
    }
    // Titles and captions in the chosen language.
    const std::unique_ptr<DrawingStart> start = StartDrawing(call);
    if (start->exitCode)
        return *start->exitCode;
    const SetupData &data = start->data;
    const bool quadratic = QuadraticInterpolation(call, data);
    Run run;
    run.kinds = pages ? *pages : DataSheetKinds(data);
    run.layout = DataSheetLayout(data);
    if (pages) {
        run.layout.summary = summary;
        run.layout.productInformation = productInfo;
    }
    // This rejects a run with no page at all: no summary, no product information and no diagram
    // kind.
    if (!run.layout.summary && !run.layout.productInformation && std::none_of(run.kinds.begin(), run.kinds.end(), [](bool on) { return on; }))
        return call.UsageError(
            "no page kind is chosen: give --pages, or a settings file whose print selection has some");
    run.settings = DiagramSettingsOf(data);
    run.out = QString::fromLocal8Bit(*call.Value("-o"));
    // Only a suffix of "pdf", in any case, gives one PDF. "OUT.PDF" is a single file; "OUT" or
    // "OUT.zip" is a folder.
    run.single = QFileInfo(run.out).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    run.force = call.Has("--force");
    run.maxTablePages = std::stoi(call.Value("--max-pages", std::to_string(kTablePageLimit)));
    run.checks = data.print.checksNote;
    // The folder is made before anything is printed. mkpath also succeeds when the folder already
    // exists.
    if (!run.single && !QDir().mkpath(run.out)) {
        StderrMessageSink::Instance().Error(*call.Value("-o") + ": the folder cannot be made");
        return kExitFailed;
    }

    if (run.single)
        run.document = std::make_unique<SheetPdf>(run.layout, QStringLiteral("Brisel data sheets"));
    else
        run.folder = std::make_unique<SheetFolder>(run.out, run.layout, [&run](const QString &path, const QByteArray &pdf) {
            return WritePdf(path, pdf, run.force);
        });
    // The guard stays alive for the rest of the function, while Sheet polls
    // InterruptGuard::Interrupted after each record.
    InterruptGuard interrupts;
    QStringList withoutDistribution;
    if (catalogue) {
        // The catalogue is opened read-only.
        Catalogue dm(QString::fromLocal8Bit(*call.Value("--catalogue")), StderrMessageSink::Instance(),
                  CatalogueConnection::DefaultBusyTimeoutMs, CatalogueAccess::ReadOnly);
        const std::optional<QList<int>> keys = SelectedProducts(call, dm);
        // SelectedProducts returns no value when --keys is malformed.
        if (!keys)
            return call.UsageError("--keys takes product keys (whole numbers above 0), separated by commas");
        run.total = int(keys->size());
        // The settings file's folders are never read (cli/settingsfile.h): the pictures come from
        // the folders named here.
        SetupData folders;
        folders.files.pictureFolder = QString::fromLocal8Bit(call.Value("--pictures", "IMAGES"));
        folders.files.sketchFolder = QString::fromLocal8Bit(call.Value("--sketches", "SKETCHES"));
        // Pictures are read only when the layout includes the summary page.
        if (run.layout.summary)
            run.pictures = [&dm, &keys, &folders](int position) {
                // Positions start at 1, hence position - 1. The lambdas capture dm, keys and
                // folders by reference, and they are used only within ForEachProductSheet in this
                // block.
                return ReadProductPictures(dm, (*keys)[position - 1], folders);
            };
        // Every page's facts rate the product with its directional and mains fields.
        run.lightSource = [&dm, &keys](int position) { return ProductSheetLightSource(dm, (*keys)[position - 1]); };
        // Returns the names of products passed over for having no readable distribution. Findings
        // are collected only when the settings ask for the checks note.
        withoutDistribution = ForEachProductSheet(dm, *keys, quadratic,
                                                  [&run](PhotometricRecord &r, int position) { return run.Sheet(r, position); },
                                                  run.checks ? &run.findings : nullptr);
    } else {
        PhotometricRecord record;
        std::string bytes;
        // The file's bytes are kept so that FileLightSource can read the stated light-source data
        // from them.
        if (!LoadRecord(record, call.Operands()[0], &bytes))
            return kExitFailed;
        // The checks run on the record as loaded, before interpolation, flux and maximum are set.
        // ComputeFlux and FindMaximum run before the sheet is printed.
        if (run.checks)
            run.findings = CheckRecord(record);
        record.SetQuadratic(quadratic);
        ComputeFlux(record);
        record.FindMaximum();
        run.total = 1;
        run.file = call.Operands()[0];
        const LightSourceData stated = FileLightSource(record, bytes);
        // Captured by reference; stated lives until the function returns.
        run.lightSource = [&stated](int) { return stated; };
        // The return value is ignored because there is no further record to stop.
        run.Sheet(record, 1);
    }

    MessageSink &sink = StderrMessageSink::Instance();
    if (!withoutDistribution.isEmpty())
        sink.Information("passed over, no readable distribution: "
                         + withoutDistribution.join(QStringLiteral(", ")).toStdString());
    if (!run.withoutPages.isEmpty())
        sink.Information("no chosen page applies to: " + run.withoutPages.join(QStringLiteral(", ")).toStdString());
    // The interrupt check comes before the single-PDF write, so an interrupted single run writes
    // nothing, while per-product files already written stay.
    if (InterruptGuard::Interrupted()) {
        sink.Error("interrupted after " + std::to_string(run.done) + " of " + std::to_string(run.total) + " products"
                   + (run.single ? "; nothing written" : "; the finished files are kept"));
        return kExitInterrupted;
    }
    // If the single run has no sheets but some refusals, no extra error is given, because each
    // refusal has already been reported.
    if (run.single && run.sheets > 0 && !WritePdf(run.out, run.document->Finish(), run.force))
        run.failed = true;
    else if (run.single && run.sheets == 0 && run.refused == 0) {
        sink.Error(*call.Value("-o") + ": not written, no product has a chosen page");
        run.failed = true;
    }
    sink.Information(std::to_string(run.sheets) + " data sheets, " + std::to_string(run.pages) + " pages"
                     + (run.refused > 0 ? "; " + std::to_string(run.refused) + " refused" : "")
                     + (run.failed ? "; some files could not be written" : ""));
    // Any failed write or any refusal makes the exit code a failure, even when other sheets were
    // written.
    return run.failed || run.refused > 0 ? kExitFailed : kExitOk;
}

}  // namespace

// The complete list for help texts: "all|summary|productinfo|" followed by the page kinds.
std::string DatasheetPageNames()
{
    return "all|" + std::string(kSummaryPageName) + "|" + kProductInfoPageName + "|" + PageKindNames();
}

int RunDatasheet(const CliCall &call)
{
    return ReportingCatalogueErrors([&call] { return Datasheet(call); });
}

}  // namespace brisel::cli
