/*
 * Converts printer and screen page measures into twips for sheet layout. ReadPrinterGeometry takes
 * its pixel values from a printer or PDF writer's page layout. PageGeometry keeps those values,
 * rereading them whenever the printer or the orientation changes, and answers page, printable-area
 * and position queries from them.
 */
#include "output/sheets/pagegeometry.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/surface/devicecontext.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace brisel {

namespace {

// Converts pixels to twips at ppi pixels per inch, rounded to the nearest: 3507 pixels at 300 ppi
// give 16833.6, so 16834. A ppi of zero or less gives 0 instead of a division by zero.
int32_t ToTwips(int32_t pixels, int32_t ppi)
{
    return ppi > 0 ? int32_t(std::nearbyint(double(pixels) * 1440.0 / ppi)) : 0;
}

}  // namespace

PrinterGeometry ReadPrinterGeometry(const QPagedPaintDevice *device)
{
    // Only a QPrinter is checked for validity; another paged device, such as a PDF writer, is read
    // as it is.
    const auto *printer = dynamic_cast<const QPrinter *>(device);
    if (!device || (printer && !printer->isValid()))
        return {};
    // The horizontal logical resolution serves both axes. The paint rectangle's corner is the
    // unprintable margin, and the full rectangle is the physical page.
    const int ppi = device->logicalDpiX();
    const QPageLayout layout = device->pageLayout();
    const QRect full = layout.fullRectPixels(ppi);
    const QRect paint = layout.paintRectPixels(ppi);
    if (ppi <= 0 || full.isEmpty() || paint.isEmpty())
        return {};
    return {paint.left(), paint.top(), ppi, ppi, paint.width(), paint.height(), full.width(),
            full.height()};
}

PageGeometry::PageGeometry(const Rect &screenRect, Size screenPpi)
    : mScreenRect(screenRect), mScreenPpi(screenPpi)
{
    // The default printer is owned here and is drawn on until SetPrinterContext points elsewhere.
    // With no printer installed, the geometry keeps the A4 fallback values.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        mDefaultPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        mPrinter = mDefaultPrinter.get();
    }
    mGeometry = ReadPrinterGeometry(mPrinter);
}

PageGeometry::~PageGeometry() = default;

void PageGeometry::SetOrientation(QPageLayout::Orientation orientation)
{
    if (mPrinter)
        mPrinter->setPageOrientation(orientation);
    mGeometry = ReadPrinterGeometry(mPrinter);
}

void PageGeometry::SetPrinterContext(QPrinter *printer)
{
    // The owned default printer stays alive while another printer, or none, is in use.
    mPrinter = printer;
    mGeometry = ReadPrinterGeometry(mPrinter);
}

Size PageGeometry::PageSizeTwips() const
{
    // Screen mode converts the window rectangle with the screen's own resolution on each axis.
    // Printer mode takes the whole paper, not its printable part.
    if (mMode == ScreenPage)
        return {ToTwips(mScreenRect.Width(), mScreenPpi.cx),
                ToTwips(mScreenRect.Height(), mScreenPpi.cy)};
    const Rect page = PhysicalPageTwips();
    return {page.right, page.bottom};
}

Rect PageGeometry::PhysicalPageTwips() const
{
    return {0, 0, ToTwips(mGeometry.physicalWidth, mGeometry.ppiX),
            ToTwips(mGeometry.physicalHeight, mGeometry.ppiY)};
}

Rect PageGeometry::PrintableRectTwips() const
{
    const int32_t left = ToTwips(mGeometry.offsetX, mGeometry.ppiX);
    const int32_t top = ToTwips(mGeometry.offsetY, mGeometry.ppiY);
    return {left, top, left + ToTwips(mGeometry.printableWidth, mGeometry.ppiX),
            top + ToTwips(mGeometry.printableHeight, mGeometry.ppiY)};
}

Point PageGeometry::CmToPageTwips(bool fromPaperEdge, double y, double x) const
{
    // Centimetres become millimetres before the twips conversion. Note that y comes before x in
    // the arguments.
    Point p{MmToTwips(10 * x), MmToTwips(10 * y)};
    // Drawing starts at the printable area's corner, so a position measured from the paper edge is
    // moved back by the unprintable margin.
    if (fromPaperEdge) {
        p.x -= ToTwips(mGeometry.offsetX, mGeometry.ppiX);
        p.y -= ToTwips(mGeometry.offsetY, mGeometry.ppiY);
    }
    return p;
}

Rect MapPrinterPage(DeviceContext &dc, Size pagePixels, int32_t ppiX, bool inset)
{
    dc.SaveDC();
    const int32_t w = ToTwips(pagePixels.cx, ppiX);
    const int32_t h = ToTwips(pagePixels.cy, ppiX);
    // Isotropic mapping keeps twips square: the window extent in twips is stretched over the
    // page's pixels.
    dc.SetMapMode(gdi::MM_ISOTROPIC);
    dc.SetWindowExt({w, h});
    dc.SetViewportExt(pagePixels);
    return inset ? Rect{0, 0, w - 1, h - 1} : Rect{0, 0, w, h};
}

}  // namespace brisel
