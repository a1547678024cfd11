// Data sheets: for one product, one landscape page per chosen page kind (the intensity table over
// as many pages as it needs), each with the same frame: a header line with the product name and
// the page title, the diagram on the left, a column of product facts on the right, a footer.
// A summary page (summarypage.h) and the product information sheet (productinfopage.h), both A4
// portrait, may come first.
//
// One composition serves every target: DrawSheetPage draws a page in twips on any device
// context; SheetPrinter puts pages on a printer or a PDF writer; DrawSheetPreview draws the
// page the diagram window shows. The page kinds, their order, titles and routines are rows of
// the table of diagram kinds (diagramkinds.h); a kind whose routine does not exist yet, or that
// the record cannot show (the cone diagram of an asymmetric distribution, the luminance
// diagram without a luminous area), gets no page.
//
// Positions follow the printer page: `page` is the printable area, `topOffset` the distance of
// the paper's top edge above page.top (the printer's physical offset; the header line keeps its
// place on the paper whatever the printer's margins).
#pragma once

#include "output/diagrams/diagramkinds.h"
#include "output/sheets/pagegeometry.h"
#include "output/sheets/pdfoutline.h"
#include "output/surface/drawtypes.h"
#include "photometry/record/lightsource.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace brisel {

class DeviceContext;
class PhotometricRecord;
class DrawingSurface;
struct CheckFinding;

struct SheetLayout {
    double border = 1.5;  // PRINT/RAND, cm: the header line's distance from the paper's top edge
    QString footer;       // the line at the foot of every page; may be empty
    QString language;     // "de", "en", ...: the language of the texts, for the PDF's metadata
    bool summary = false; // a summary page (A4 portrait) first in each product's sheet
    bool productInformation = false;  // the product information sheet (A4 portrait) after it
    QString logo;         // the manufacturer's logo picture on the summary page; may be empty
    bool tm5 = false;     // the utilisation page shows the TM5 table beside the LiTG table
};

// The catalogue's pictures of a product, for its summary page; empty for none.
struct ProductPictures {
    QString picture;
    QString sketch;
};

// A product put on paper: its names and a bookmark with one child per page kind.
struct PrintedProduct {
    QString name, article, maker;
    PdfBookmark bookmark;
};

struct SheetAreas {
    int32_t headerLine = 0;  // y of the header line
    int32_t headerText = 0;  // baseline-bottom of the header texts
    int32_t footerLine = 0;
    int32_t footerText = 0;  // top of the footer text
    Rect diagram;
    Rect facts;
};

// The areas of a page (twips).
SheetAreas SheetAreasOf(const Rect &page, int32_t topOffset, double border);

// One printed page: its kind and, for the intensity table, which of its pages.
struct SheetPage {
    DiagramKind kind;
    int number = 1;  // 1, 2, ... of total (the intensity table's pages)
    int total = 1;
    int tableCounter = 0;  // the table's page counter before this page is drawn
    bool preview = false;  // shown in the diagram window (the titles of the preview)
};

// The pages of a data sheet for the record: the chosen kinds in printing order, the intensity
// table with as many pages as it needs in the diagram area.
std::vector<SheetPage> SheetPages(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
                                   const Rect &diagramArea);
// Whether the kind has a data sheet page for the record (a routine exists, the record can show it).
bool HasSheetPage(DiagramKind kind, PhotometricRecord &record);
// Whether the page preview has a page for the kind: every page of the data sheet, and the road
// tabs' further kinds (the planning aid titled by the single value it shows, the semicylindrical
// illuminance).
bool HasPreviewPage(DiagramKind kind);
// The kinds of the data sheet, in printing order.
std::vector<DiagramKind> SheetPageKinds();

// The page's title (section TIT_TXT): the intensity table's carries "n / total", the isolux
// diagram's its scale when it is printed to scale, the planning aid's names the value it shows.
QString SheetPageTitle(const SheetPage &page, const DiagramSettings &settings);

// Header line, footer line, product name, title and footer text; the areas of the page.
SheetAreas DrawSheetFrame(DeviceContext &dc, const Rect &page, int32_t topOffset, const SheetLayout &layout,
                           const QString &title, const PhotometricRecord &record);
// Writes text at (x, y) in the current alignment, in a smaller font when it is wider than width.
void FittedText(DrawingSurface &dc, int32_t x, int32_t y, int32_t width, const QString &text);

// The rating lines of the facts column, with the light source's directional and mains fields.
QStringList ProductRatingLines(const PhotometricRecord &record, const LightSourceData &light);

// The facts column with its rating lines; facts.top ends 5 mm below the last line.
void DrawProductFacts(DeviceContext &dc, Rect &facts, const PhotometricRecord &record, const QStringList &ratings);

// One page: frame, diagram (print mode) and facts with their rating lines, below them the note
// of the findings given.
void DrawSheetPage(PhotometricRecord &record, DeviceContext &dc, const Rect &page, int32_t topOffset,
                   const SheetPage &sheetPage, DiagramSettings &settings, const SheetLayout &layout,
                   std::span<const CheckFinding> findings, const QStringList &ratings);

// The paper of a printer geometry, in twips.
Size PaperTwips(const PrinterGeometry &geometry);

// The diagram window in page-preview mode: the physical page of the geometry (its size in twips
// is the window's page), a solid black outline, the printable area dotted light grey, and the
// data sheet page of kind (the first page of the intensity table), or the preview's page of a
// road tab's further kind. False when the kind has no page for the record.
bool DrawSheetPreview(PhotometricRecord &record, DeviceContext &dc, DiagramKind kind, DiagramSettings &settings,
                      const SheetLayout &layout, const PrinterGeometry &geometry);

// Puts data sheets onto a printer or a PDF writer, page after page, product after product.
// The device is switched to landscape while the printer lives (its orientation is restored
// at the end); the document is begun at the first page and ended at destruction.
class SheetPrinter {
public:
    SheetPrinter(QPagedPaintDevice &device, SheetLayout layout);
    ~SheetPrinter();
    SheetPrinter(const SheetPrinter &) = delete;
    SheetPrinter &operator=(const SheetPrinter &) = delete;

    // The pictures of the next product's summary page.
    void SetProductPictures(ProductPictures pictures) { mPictures = std::move(pictures); }
    // The light-source data of the next product's summary and product information pages.
    void SetLightSource(LightSourceData light) { mLight = std::move(light); }
    // The summary page and the product information sheet when the layout asks for them, then the chosen pages of one product, each
    // with the note of the findings given; their number (0 when it has none). The intensity
    // table starts at its first page, the planning aid is computed for the record.
    int PrintProductSheet(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
                          std::span<const CheckFinding> findings = {});
    // The pages the record's intensity table takes on this device (0 when it has no page).
    int32_t TablePages(PhotometricRecord &record, DiagramSettings &settings) const;
    int PageCount() const { return mPages; }
    const std::vector<PrintedProduct> &Printed() const { return mPrinted; }
    // False when the device could not be painted on (a printer that failed to start).
    bool Ok() const { return mOk; }
    // Ends the document now (the destructor does it otherwise).
    void Finish();

private:
    bool NextPage();
    // One portrait page drawn by draw(dc, page, topOffset) and bookmarked with the title; false
    // when the device failed.
    bool PrintPortraitPage(PrintedProduct &product, const QString &title,
                           const std::function<void(DeviceContext &, const Rect &, int32_t)> &draw);
    PrinterGeometry Geometry() const;
    Rect DiagramArea(const PrinterGeometry &geometry) const;

    QPagedPaintDevice &mDevice;
    SheetLayout mLayout;
    int mOrientation;
    std::unique_ptr<QPainter> mPainter;
    PrinterGeometry mGeometry;
    int mPages = 0;
    bool mOk = true;
    std::vector<PrintedProduct> mPrinted;
    ProductPictures mPictures;
    LightSourceData mLight;
};

}  // namespace brisel
