#include "app/printcommand.h"

#include "app/brpsetform.h"
#include "app/commandguard.h"
#include "catalogue/productdatasheets.h"
#include "catalogue/productgraphicfiles.h"
#include "catalogue/setupdata.h"
#include "output/datasheetpdf.h"
#include "photometry/datachecks.h"
#include "photometry/atomicfile.h"
#include "translation/ui/messageboxsink.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace brisel {

namespace {

// Sheets of every product onto the printer; the products passed over.
QStringList PrintSheets(TDMLUM &dm, const QList<int> &products, const SetupData &setup, TSheetPrinter &printer)
{
    const TDiagramKindSet kinds = DataSheetKinds(setup);
    TDiagramSettings settings = DiagramSettings(setup);
    std::vector<CheckFinding> findings;
    return ForEachProductSheet(
        dm, products, setup.MISC.IPOLQ,
        [&](TLUM32 &record, int) {
            printer.PrintProductSheet(record, kinds, settings, findings);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return printer.Ok();
        },
        setup.PRINT.CHECKS ? &findings : nullptr);
}

}  // namespace

void PrintDataSheets(TDMLUM &dm, const QList<int> &products, SetupData &setup, std::unique_ptr<QPrinter> &printer,
                     QWidget *parent)
{
    if (products.isEmpty() || !PrintSettingsDialog(setup, parent))
        return;
    const TDiagramKindSet kinds = DataSheetKinds(setup);
    if (std::none_of(kinds.begin(), kinds.end(), [](bool on) { return on; }))
        return;
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;

    MessageSink &sink = MessageBoxSink::Instance();
    QStringList skipped;
    RunGuarded([&] {
        WaitCursor wait;
        const TSheetLayout layout = DataSheetLayout(setup);
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
            const QString file = printer->outputFileName();
            TSheetPdf pdf(layout, QStringLiteral("Brisel data sheets"));
            skipped = PrintSheets(dm, products, setup, pdf.Printer());
            if (pdf.Printer().PageCount() == 0)
                return;
            const QByteArray bytes = pdf.Finish();
            std::string error;
            if (!WriteFileAtomically(QFile::encodeName(file).toStdString(), bytes.toStdString(), error))
                sink.Error("cannot write " + error);
            return;
        }
        TSheetPrinter sheets(*printer, layout);
        skipped = PrintSheets(dm, products, setup, sheets);
        if (!sheets.Ok())
            sink.Error("the printer " + printer->printerName().toStdString() + " did not take the pages");
    });
    if (!skipped.isEmpty())
        sink.Information("not printed, no readable distribution: " + skipped.join(QStringLiteral(", ")).toStdString());
}

}  // namespace brisel
