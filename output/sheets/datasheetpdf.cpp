#include "output/sheets/datasheetpdf.h"

#include "output/surface/printabletext.h"

#include <QPdfWriter>

namespace brisel {

TSheetPdf::TSheetPdf(const TSheetLayout &layout, const QString &title)
    : mBuffer(&mBytes), mTitle(PrintableText(title)), mLanguage(layout.language)
{
    mBuffer.open(QIODevice::WriteOnly);
    mPdf = std::make_unique<QPdfWriter>(&mBuffer);
    const TPrinterGeometry g;
    const auto mm = [&g](int32_t pixels) { return pixels * 25.4 / g.ppiX; };
    const QMarginsF margins(mm(g.offsetX), mm(g.offsetY), mm(g.physicalWidth - g.printableWidth - g.offsetX),
                            mm(g.physicalHeight - g.printableHeight - g.offsetY));
    mPdf->setResolution(1200);
    mPdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Millimeter));
    mPdf->setTitle(PrintableText(title));
    mPdf->setCreator(QStringLiteral("Brisel"));
    mPrinter = std::make_unique<TSheetPrinter>(*mPdf, layout);
}

TSheetPdf::~TSheetPdf() = default;

namespace {

// The distinct non-empty texts, in the order met.
QString Distinct(const std::vector<TPrintedProduct> &products, QString TPrintedProduct::*text)
{
    QStringList texts;
    for (const TPrintedProduct &product : products)
        if (!(product.*text).isEmpty() && !texts.contains(product.*text))
            texts << product.*text;
    return texts.join(QStringLiteral(", "));
}

}  // namespace

QByteArray TSheetPdf::Finish()
{
    if (!mPrinter)
        return mBytes;
    const std::vector<TPrintedProduct> printed = mPrinter->Printed();
    mPrinter.reset();
    mPdf.reset();
    TPdfDocumentInfo info;
    // One product: its name; several: the document's title.
    info.title = printed.size() == 1 && !printed.front().name.isEmpty() ? printed.front().name : mTitle;
    info.author = Distinct(printed, &TPrintedProduct::maker);
    info.subject = Distinct(printed, &TPrintedProduct::article);
    info.language = mLanguage;
    std::vector<TPdfBookmark> bookmarks;
    for (const TPrintedProduct &product : printed)
        bookmarks.push_back(product.bookmark);
    // A single product's pages are bookmarked at the first level.
    if (bookmarks.size() == 1)
        bookmarks = std::vector<TPdfBookmark>(bookmarks.front().children);
    mBytes = AddPdfInfoAndOutline(mBytes, info, bookmarks);
    return mBytes;
}

}  // namespace brisel
