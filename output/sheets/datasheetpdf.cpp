/*
 * Builds a PDF data sheet in memory. The constructor opens a buffer over mBytes, puts a PDF writer
 * on it with an A4 landscape layout whose margins come from a default PrinterGeometry, and puts a
 * SheetPrinter on the writer. Callers print through Printer(). Finish then destroys the printer
 * and the writer so the document is complete, and rewrites the bytes with document info and an
 * outline.
 */
#include "output/sheets/datasheetpdf.h"

#include "output/surface/printabletext.h"

#include <QPdfWriter>

namespace brisel {

SheetPdf::SheetPdf(const SheetLayout &layout, const QString &title)
    : mBuffer(&mBytes), mTitle(PrintableText(title)), mLanguage(layout.language)
{
    mBuffer.open(QIODevice::WriteOnly);
    mPdf = std::make_unique<QPdfWriter>(&mBuffer);
    const PrinterGeometry g;
    // Converts device pixels to millimetres as pixels × 25.4 / ppiX; for example, 100 pixels at
    // 600 ppi give about 4.23 mm.
    const auto mm = [&g](int32_t pixels) { return pixels * 25.4 / g.ppiX; };
    // The right and bottom margins are the paper left beside the printable area: physical size
    // minus printable size minus offset.
    const QMarginsF margins(mm(g.offsetX), mm(g.offsetY), mm(g.physicalWidth - g.printableWidth - g.offsetX),
                            mm(g.physicalHeight - g.printableHeight - g.offsetY));
    mPdf->setResolution(1200);
    mPdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Millimeter));
    mPdf->setTitle(PrintableText(title));
    mPdf->setCreator(QStringLiteral("Brisel"));
    mPrinter = std::make_unique<SheetPrinter>(*mPdf, layout);
}

SheetPdf::~SheetPdf() = default;

namespace {

// The distinct non-empty texts, in the order met.
QString Distinct(const std::vector<PrintedProduct> &products, QString PrintedProduct::*text)
{
    QStringList texts;
    for (const PrintedProduct &product : products)
        if (!(product.*text).isEmpty() && !texts.contains(product.*text))
            texts << product.*text;
    return texts.join(QStringLiteral(", "));
}

}  // namespace

QByteArray SheetPdf::Finish()
{
    // Once finished, a further call returns the finished bytes unchanged.
    if (!mPrinter)
        return mBytes;
    // The list is copied because it belongs to the printer, which is reset next.
    const std::vector<PrintedProduct> printed = mPrinter->Printed();
    // The printer is reset before the writer; only after both are gone does mBytes hold the whole
    // PDF that gets the info and outline added.
    mPrinter.reset();
    mPdf.reset();
    PdfDocumentInfo info;
    // One product: its name; several: the document's title.
    info.title = printed.size() == 1 && !printed.front().name.isEmpty() ? printed.front().name : mTitle;
    info.author = Distinct(printed, &PrintedProduct::maker);
    info.subject = Distinct(printed, &PrintedProduct::article);
    info.language = mLanguage;
    std::vector<PdfBookmark> bookmarks;
    for (const PrintedProduct &product : printed)
        bookmarks.push_back(product.bookmark);
    // A single product's pages are bookmarked at the first level.
    if (bookmarks.size() == 1)
        bookmarks = std::vector<PdfBookmark>(bookmarks.front().children);
    mBytes = AddPdfInfoAndOutline(mBytes, info, bookmarks);
    return mBytes;
}

}  // namespace brisel
