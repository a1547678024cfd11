// PageGeometry: the geometry of the printer page and of the diagram window page, in twips.
#pragma once

#include "output/surface/drawtypes.h"

#include <QPageLayout>

#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace brisel {

class DeviceContext;

// Printer values in printer pixels. The defaults are those used without a printer: an A4
// landscape page at 300 dpi.
struct PrinterGeometry {
    int32_t offsetX = 75;
    int32_t offsetY = 50;
    int32_t ppiX = 300;
    int32_t ppiY = 300;
    int32_t printableWidth = 3382;
    int32_t printableHeight = 2381;
    int32_t physicalWidth = 3507;
    int32_t physicalHeight = 2481;
};

// Geometry of a printer or a PDF writer; the fixed values for none, an invalid printer or one
// that reports nonsense.
PrinterGeometry ReadPrinterGeometry(const QPagedPaintDevice *device);

class PageGeometry {
public:
    enum Mode { ScreenPage = 0, PrinterPage = 1 };

    // Takes the diagram window's rectangle and the screen resolution, and reads the default
    // printer when one is installed.
    PageGeometry(const Rect &screenRect, Size screenPpi);
    ~PageGeometry();

    void SetOrientation(QPageLayout::Orientation orientation);
    // The printer drawn on (not owned; null for none); its geometry is reread.
    void SetPrinterContext(QPrinter *printer);
    void SetMode(Mode mode) { mMode = mode; }
    void SetScreenRect(const Rect &rect) { mScreenRect = rect; }

    Mode GetMode() const { return mMode; }
    const PrinterGeometry &Printer() const { return mGeometry; }

    Size PageSizeTwips() const;
    Rect PhysicalPageTwips() const;
    Rect PrintableRectTwips() const;
    // x and y in centimetres; from the paper edge the physical offsets are subtracted.
    Point CmToPageTwips(bool fromPaperEdge, double y, double x) const;

private:
    Rect mScreenRect;
    Size mScreenPpi;
    Mode mMode = ScreenPage;
    std::unique_ptr<QPrinter> mDefaultPrinter;
    QPrinter *mPrinter = nullptr;
    PrinterGeometry mGeometry;
};

// Printer mapping of a page: saves the context's state (the caller restores it with RestoreDC
// after the page), sets isotropic mapping of the page in twips onto its pixels and returns the
// page rectangle, one unit smaller in each direction when `inset` is set.
Rect MapPrinterPage(DeviceContext &dc, Size pagePixels, int32_t ppiX, bool inset);

}  // namespace brisel
