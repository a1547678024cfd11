/*
 * Drives data sheet output for a list of catalogue products: the print settings decide the page
 * kinds, then each product's photometric record goes to a SheetPrinter on a Qt printer or preview,
 * to an in-memory SheetPdf, or to a SheetFolder of one PDF per product. Every route shares the
 * same per-product step: a TablePagesQuestion decides the kinds for the record, TakeProductData
 * adds pictures and light source, and the sheet is written. Products without a readable
 * distribution come back as a skipped list, reported in one message after the run.
 */
#include "app/dialogs/printcommand.h"

#include "app/common/commandguard.h"
#include "app/common/documentsfolder.h"
#include "app/dialogs/printsettingsdialog.h"
#include "app/dialogs/settingsfile.h"
#include "app/dialogs/tablepagesquestion.h"
#include "catalogue/products/productdatasheets.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "output/sheets/datasheetpdf.h"
#include "output/sheets/sheetfolder.h"
#include "photometry/common/atomicfile.h"
#include "photometry/checks/datachecks.h"
#include "translation/programmessages.h"
#include "translation/ui/messageboxsink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace brisel {

namespace {

// What the sheets of a catalogue product show beside its distribution: its pictures (on the
// summary page) and its light-source data. Sheets is the printer or the folder of PDF files.
template <typename Sheets>
void TakeProductData(Sheets &sheets, Catalogue &dm, int product, const SetupData &setup)
{
    // Pictures are read only when SUMMARY is chosen; the light source is set for every product.
    if (setup.dataSheetChoice.SUMMARY)
        sheets.SetProductPictures(ReadProductPictures(dm, product, setup));
    sheets.SetLightSource(ProductSheetLightSource(dm, product));
}

// Sheets of every product onto the printer, a long intensity table only when the question allows
// it; the products passed over.
QStringList PrintSheets(Catalogue &dm, const QList<int> &products, const SetupData &setup, SheetPrinter &printer,
                        TablePagesQuestion &question)
{
    const DiagramKindSet chosen = DataSheetKinds(setup);
    DiagramSettings settings = DiagramSettingsOf(setup);
    std::vector<CheckFinding> findings;
    // position is 1-based, hence products[position - 1]; the callback returns false when the
    // question gives no kinds, and otherwise printer.Ok(). Check findings are collected only when
    // the checks note is on.
    return ForEachProductSheet(
        dm, products, setup.misc.quadraticInterpolation,
        [&](PhotometricRecord &record, int position) {
            const std::optional<DiagramKindSet> kinds =
                question.Kinds(record, position, chosen, [&] { return printer.TablePages(record, settings); });
            if (!kinds)
                return false;
            TakeProductData(printer, dm, products[position - 1], setup);
            printer.PrintProductSheet(record, *kinds, settings, findings);
            // Keeps the window repainting between products while keeping clicks and keys out of
            // the running loop.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return printer.Ok();
        },
        setup.print.checksNote ? &findings : nullptr);
}

bool AnyKindChosen(const SetupData &setup)
{
    const DiagramKindSet kinds = DataSheetKinds(setup);
    // SUMMARY and PRODINFO are tested apart from DataSheetKinds, so a run with only those pages
    // still counts as chosen.
    return setup.dataSheetChoice.SUMMARY || setup.dataSheetChoice.PRODINFO || std::any_of(kinds.begin(), kinds.end(), [](bool on) { return on; });
}

void ReportSkipped(const QStringList &skipped)
{
    if (!skipped.isEmpty())
        MessageBoxSink::Instance().Information("not printed, no readable distribution: "
                                               + skipped.join(QStringLiteral(", ")).toStdString());
}

// One PDF per product in a folder the user chooses (starting in the documents folder); the
// status of the run in a message at the end.
void WriteSheetFolder(Catalogue &dm, const QList<int> &products, const SetupData &setup, QWidget *parent)
{
    QFileDialog chooser(parent, GetMessage(QStringLiteral("INFMSG"), QStringLiteral("PDFDIRMSG"),
                                           QStringLiteral("folder for the PDF files")),
                        DocumentsFolder());
    chooser.setObjectName(QStringLiteral("PdfFolderDialog"));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Cancel or an empty selection ends here, before any file is written.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString folder = chooser.selectedFiles().front();
    MessageSink &sink = MessageBoxSink::Instance();
    QStringList skipped;
    int files = 0;
    RunGuarded([&] {
        WaitCursor wait;
        const DiagramKindSet chosen = DataSheetKinds(setup);
        DiagramSettings settings = DiagramSettingsOf(setup);
        TablePagesQuestion question;
        // Each sheet is written atomically to its path; a write failure goes to the message sink
        // and returns false to SheetFolder.
        SheetFolder sheets(folder, DataSheetLayout(setup), [&sink](const QString &path, const QByteArray &pdf) {
            std::string error;
            if (WriteFileAtomically(QFile::encodeName(path).toStdString(), pdf.toStdString(), error))
                return true;
            sink.Error("cannot write " + error);
            return false;
        });
        std::vector<CheckFinding> findings;
        skipped = ForEachProductSheet(
            dm, products, setup.misc.quadraticInterpolation,
            [&](PhotometricRecord &record, int position) {
                const std::optional<DiagramKindSet> kinds =
                    question.Kinds(record, position, chosen, [&] { return sheets.TablePages(record, settings); });
                if (!kinds)
                    return false;
                TakeProductData(sheets, dm, products[position - 1], setup);
                const int pages = sheets.Write(record, *kinds, settings, findings);
                // Only a write of at least one page counts as a file; a negative page count
                // returns false for that product.
                files += pages > 0 ? 1 : 0;
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                return pages >= 0;
            },
            setup.print.checksNote ? &findings : nullptr);
    });
    // The message comes after RunGuarded returns, with the skipped list and file count as the run
    // left them.
    ReportSkipped(skipped);
    sink.Information(GetMessage(QStringLiteral("INFMSG"), QStringLiteral("PDFSMSG"), QStringLiteral("PDF files written:"))
                         .toStdString()
                     + " " + std::to_string(files) + ", " + QDir::toNativeSeparators(folder).toStdString());
}

}  // namespace

// Created on first use in high resolution and kept in the caller's pointer, so later calls reuse
// its page and printer setup.
QPrinter &DataSheetPrinter(std::unique_ptr<QPrinter> &printer)
{
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without an installed printer the output is a PDF file; its dialog starts in the
        // documents folder rather than the working folder.
        if (printer->outputFormat() == QPrinter::PdfFormat)
            printer->setOutputFileName(QDir(DocumentsFolder()).filePath(QStringLiteral("datasheets.pdf")));
    }
    return *printer;
}

void PreviewDataSheets(Catalogue &dm, const QList<int> &products, SetupData &setup, const QString &settingsPath,
                       std::unique_ptr<QPrinter> &printer, QWidget *parent)
{
    if (products.isEmpty())
        return;
    // With no page kind chosen, the settings dialog is shown and its result stored; if still
    // nothing is chosen, no preview opens.
    if (!AnyKindChosen(setup)) {
        if (!EditPrintSettings(setup, parent))
            return;
        StoreSettings(setup, settingsPath);
        if (!AnyKindChosen(setup))
            return;
    }
    // The preview sizes its pages before it paints them: landscape, as the sheets are composed.
    QPrinter &previewPrinter = DataSheetPrinter(printer);
    previewPrinter.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&previewPrinter, parent);
    dialog.setObjectName(QStringLiteral("DataSheetPreview"));
    QStringList skipped;
    TablePagesQuestion question;  // asked at the first painting, kept for the repaints
    // Qt may ask for a repaint several times, for example after a page setup change; each repaint
    // prints all sheets anew and overwrites skipped, so only the last painting's list is reported.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        RunGuarded([&] {
            WaitCursor wait;
            SheetPrinter sheets(*target, DataSheetLayout(setup));
            skipped = PrintSheets(dm, products, setup, sheets, question);
        });
    });
    dialog.resize(900, 1000);
    dialog.exec();
    ReportSkipped(skipped);
}

void PrintDataSheets(Catalogue &dm, const QList<int> &products, SetupData &setup, const QString &settingsPath,
                     std::unique_ptr<QPrinter> &printer, QWidget *parent)
{
    if (products.isEmpty())
        return;
    PrintSettingsDialog settings(setup, parent);
    if (settings.exec() != QDialog::Accepted)
        return;
    // The confirmed settings are stored before the kind check, so they persist even when nothing
    // is printed.
    setup = settings.Data();
    StoreSettings(setup, settingsPath);
    if (!AnyKindChosen(setup))
        return;
    // The per-product folder choice lives only in the dialog, not in the setup, so it is read from
    // the dialog here.
    if (settings.OnePdfPerProduct()) {
        WriteSheetFolder(dm, products, setup, parent);
        return;
    }
    QPrintDialog dialog(&DataSheetPrinter(printer), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;

    MessageSink &sink = MessageBoxSink::Instance();
    QStringList skipped;
    TablePagesQuestion question;
    RunGuarded([&] {
        WaitCursor wait;
        const SheetLayout layout = DataSheetLayout(setup);
        // PDF output with a file name is composed in memory by SheetPdf and written whole; with no
        // pages at all, no file is created.
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
            const QString file = printer->outputFileName();
            SheetPdf pdf(layout, QStringLiteral("Brisel data sheets"));
            skipped = PrintSheets(dm, products, setup, pdf.Printer(), question);
            if (pdf.Printer().PageCount() == 0)
                return;
            const QByteArray bytes = pdf.Finish();
            std::string error;
            // A failure is reported through the sink with the error text.
            if (!WriteFileAtomically(QFile::encodeName(file).toStdString(), bytes.toStdString(), error))
                sink.Error("cannot write " + error);
            return;
        }
        SheetPrinter sheets(*printer, layout);
        skipped = PrintSheets(dm, products, setup, sheets, question);
        // A printer that did not accept the pages is named in the error.
        if (!sheets.Ok())
            sink.Error("the printer " + printer->printerName().toStdString() + " did not take the pages");
    });
    ReportSkipped(skipped);
}

}  // namespace brisel
