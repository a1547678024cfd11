#include "output/sheets/datasheetpdf.h"

#include "output/surface/printabletext.h"

#include <QPdfWriter>

namespace brisel {

TSheetPdf::TSheetPdf(const TSheetLayout &layout, const QString &title) : mBuffer(&mBytes)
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

QByteArray TSheetPdf::Finish()
{
    mPrinter.reset();
    mPdf.reset();
    return mBytes;
}

}  // namespace brisel
