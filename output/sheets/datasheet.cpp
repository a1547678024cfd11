#include "output/sheets/datasheet.h"

#include "calc/ratings/productinformation.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/intensitytable.h"
#include "output/diagrams/tm5table.h"
#include "output/sheets/datasheetnote.h"
#include "output/sheets/productfacts.h"
#include "output/sheets/productinfopage.h"
#include "output/sheets/ratinglines.h"
#include "output/sheets/summarypage.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawstate.h"
#include "output/surface/paintercontext.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/drawingsurface.h"
#include "output/surface/textmetrics.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

constexpr int32_t kTextHeight = 220;  // header and facts, twips
// The utilisation factors and the Söllner curves get an area of this width-to-height ratio.
constexpr double kTableAspect = 1.3951;

// The single values of the road calculation, by the planning aid's quantity, as titles.
constexpr const char *kSingleValueTitles[6][2] = {
    {"EMMSG", "average illuminance"}, {"G1Msg", "uniformity g1"},         {"G2Msg", "uniformity g2"},
    {"LMMSG", "average luminance"},   {"U0Msg", "overall uniformity Uo"}, {"UlMsg", "longitudinal uniformity Ul"}};

QString Text(const char *section, const char *key, const char *defaultText)
{
    return DiagramMessage(section, key, QString::fromUtf8(defaultText));
}

// A context that measures text as the painter back ends do (the table's layout depends on it)
// and keeps what is drawn.
class MeasuringContext final : public RecordingContext {
public:
    std::optional<QSizeF> MeasureText(const FontSpec &font, const QString &text) const override
    {
        return MeasureTextExtent(font, text);
    }
};

// The pages of the table in the diagram area, counted as the sheet pages draw it.
int32_t TablePageCount(PhotometricRecord &record, DiagramSettings &settings, const Rect &area)
{
    MeasuringContext counting;
    return IntensityTablePageCount(record, counting, area, false, settings.table);
}

// The table's pages in the diagram area, each with the page counter it starts at (a wide table of
// few rows puts two column blocks on one page).
void AddTablePages(PhotometricRecord &record, DiagramSettings &settings, const Rect &area, std::vector<SheetPage> &pages)
{
    const int32_t total = std::max(TablePageCount(record, settings, area), 1);
    const int32_t blocksPerPage = settings.table.PageTotal > total ? 2 : 1;
    for (int32_t i = 0; i < total; ++i)
        pages.push_back({DiagramKind::IntensityTable, i + 1, total, i * blocksPerPage});
    settings.table.PageCounter = 0;
}

// The printable area of the device's page and the paper's top above it, in twips.
struct PrinterPage {
    Rect printable;
    int32_t topOffset = 0;
};

PrinterPage PrinterPageOf(const PrinterGeometry &geometry)
{
    const auto twips = [&geometry](int32_t p) { return int32_t(RoundEven(p * 1440.0 / geometry.ppiY)); };
    return {{0, 0, twips(geometry.printableWidth), twips(geometry.printableHeight)}, twips(geometry.offsetY)};
}

}  // namespace

void FittedText(DrawingSurface &dc, int32_t x, int32_t y, int32_t width, const QString &text)
{
    const int32_t height = dc.Font().Height();
    const int32_t extent = dc.TextWidth(text);
    if (extent > width && width > 0)
        dc.Font().SetHeight(std::max<int32_t>(1, int32_t(int64_t(height) * width / extent)));
    dc.TextOut(x, y, text);
    dc.Font().SetHeight(height);
}

SheetAreas SheetAreasOf(const Rect &page, int32_t topOffset, double border)
{
    const int32_t paperTop = page.top - topOffset;
    SheetAreas a;
    a.headerLine = paperTop + MmToTwips(10 * border);
    a.headerText = paperTop + MmToTwips(10 * border - 0.5);
    a.footerLine = page.bottom - MmToTwips(10);
    a.footerText = page.bottom - MmToTwips(9.5);
    const int32_t top = paperTop + MmToTwips(10 * border + 3);
    a.diagram = {page.left, top, page.right - MmToTwips(55), page.bottom - MmToTwips(13)};
    a.facts = {page.right - MmToTwips(50), top, page.right, page.bottom - MmToTwips(25)};
    return a;
}

std::vector<DiagramKind> SheetPageKinds()
{
    std::vector<const DiagramKindRow *> rows;
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.sheet.position > 0)
            rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const DiagramKindRow *a, const DiagramKindRow *b) { return a->sheet.position < b->sheet.position; });
    std::vector<DiagramKind> kinds;
    for (const DiagramKindRow *row : rows)
        kinds.push_back(row->kind);
    return kinds;
}

bool HasPreviewPage(DiagramKind kind)
{
    return DiagramKindRowOf(kind).sheet.titleKey != nullptr;
}

bool HasSheetPage(DiagramKind kind, PhotometricRecord &record)
{
    const DiagramKindRow &row = DiagramKindRowOf(kind);
    return row.sheet.position > 0 && row.draw && record.Valid && NothingToDraw(kind, record).empty();
}

std::vector<SheetPage> SheetPages(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
                                   const Rect &diagramArea)
{
    std::vector<SheetPage> pages;
    for (const DiagramKind kind : SheetPageKinds()) {
        if (!chosen[size_t(kind)] || !HasSheetPage(kind, record))
            continue;
        if (kind == DiagramKind::IntensityTable)
            AddTablePages(record, settings, diagramArea, pages);
        else
            pages.push_back({kind});
    }
    return pages;
}

QString SheetPageTitle(const SheetPage &page, const DiagramSettings &settings)
{
    const SheetPageKind &sheet = DiagramKindRowOf(page.kind).sheet;
    if (page.kind == DiagramKind::PlanningAidIlluminance || page.kind == DiagramKind::PlanningAidLuminance
        || page.kind == DiagramKind::PlanningAidTable) {
        const auto &value = kSingleValueTitles[std::clamp(PlanningQuantityFor(page.kind, settings.planning.quantity), 0, 5)];
        return Text("TIT_TXT", value[0], value[1]);
    }
    QString title = Text("TIT_TXT", sheet.titleKey, page.preview && sheet.previewTitle ? sheet.previewTitle : sheet.title);
    if (page.kind == DiagramKind::IntensityTable)
        title += QStringLiteral(" %1 / %2").arg(page.number).arg(page.total);
    if (page.kind == DiagramKind::Isolux && settings.isolux.toScale && settings.isolux.scale > 0)
        title += QStringLiteral("  ") + Text("TIT_TXT", "SCMSG", "M") + QStringLiteral(" 1 : ")
                 + QString::number(settings.isolux.scale);
    return title;
}

SheetAreas DrawSheetFrame(DeviceContext &target, const Rect &page, int32_t topOffset, const SheetLayout &layout,
                           const QString &title, const PhotometricRecord &record)
{
    const SheetAreas a = SheetAreasOf(page, topOffset, layout.border);
    DrawingSurface dc(target, false);
    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(0);
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.Line(page.left, a.headerLine, page.right, a.headerLine);
    dc.Line(page.left, a.footerLine, page.right - MmToTwips(55), a.footerLine);

    dc.Font().SetName(CurrentDrawingState().graphicsFont);
    dc.Font().SetHeight(kTextHeight);
    dc.Font().SetStyle(gdi::FS_BOLD);
    const QString name =
        Text("Gen_TXT", "LUMMsg", "product") + QStringLiteral(" : ") + FromWindows1252(record.LuminaireName.View());
    const int32_t titleWidth = dc.TextWidth(title);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
    FittedText(dc, page.left, a.headerText, page.Width() - titleWidth - MmToTwips(10), name);
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BOTTOM);
    dc.TextOut(page.right, a.headerText, title);

    dc.Font().SetStyle(0);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    FittedText(dc, page.left, a.footerText, a.diagram.Width(), layout.footer);
    return a;
}

QStringList ProductRatingLines(const PhotometricRecord &record, const LightSourceData &light)
{
    return RatingLines(ComputeProductRatings(record, LightSourceEnergyInputs(record, light)));
}

void DrawProductFacts(DeviceContext &target, Rect &facts, const PhotometricRecord &record, const QStringList &ratings)
{
    DrawingSurface dc(target, false);
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.Font().SetName(CurrentDrawingState().graphicsFont);
    dc.Font().SetHeight(kTextHeight);
    const int32_t a = dc.TextHeight(QStringLiteral("A"));
    const int32_t s = int32_t(RoundEven(1.3 * a)), g = int32_t(RoundEven(1.05 * a));
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    int32_t y = facts.top;
    // A long text is drawn smaller, to end 2 mm short of the page border.
    const int32_t width = facts.Width() - MmToTwips(2);
    const auto line = [&](bool bold, const QString &text, int32_t advance) {
        dc.Font().SetStyle(bold ? gdi::FS_BOLD : 0);
        FittedText(dc, facts.left, y, width, text);
        y += advance;
    };
    const LampSet &lamps = record.LampSets[0];
    line(true, Text("Gen_TXT", "CNoMsg", "article number"), s);
    line(false, FromWindows1252(record.LuminaireNumber.View()), s + g);
    line(true, Text("Gen_TXT", "LMPMSG", "lamp type"), s);
    line(false, QString::number(lamps.Count) + QStringLiteral(" x ") + FromWindows1252(lamps.LampType.View()), s);
    line(false, Text("Gen_TXT", "FLXMSG", "total flux"), g);
    line(false, FloatToStrDot(0, lamps.TotalFlux) + QStringLiteral(" lm"), s);
    line(false, Text("Gen_TXT", "EtaMsg", "light output ratio"), g);
    line(false, FloatToStrDot(0, record.LOR) + QStringLiteral(" %"), s);
    line(false, Text("Gen_TXT", "MAWMSG", "meas. tilt"), g);
    line(false, FloatToStrDot(1, record.MeasurementTilt) + QString::fromUtf8(" °"), s);
    line(false, Text("Gen_TXT", "IPOLMSG", "interpolation"), g);
    line(false, record.Quadratic ? Text("Gen_TXT", "IPQUADMSG", "quadratic") : Text("Gen_TXT", "IPLINMSG", "linear"), s + g);
    for (qsizetype i = 0; i < ratings.size(); ++i)
        line(false, ratings[i], i + 1 < ratings.size() ? s : s + g);
    line(true, Text("Gen_TXT", "FILMSG", "file"), g);
    line(false, RecordFileName(record), s);
    for (const FactLine &fact : DesignerFacts(record)) {
        line(false, fact.caption, g);
        line(false, fact.value, s);
    }
    facts.top = y + MmToTwips(5);
}

void DrawSheetPage(PhotometricRecord &record, DeviceContext &dc, const Rect &page, int32_t topOffset,
                   const SheetPage &sheetPage, DiagramSettings &settings, const SheetLayout &layout,
                   std::span<const CheckFinding> findings, const QStringList &ratings)
{
    const SheetAreas areas = DrawSheetFrame(dc, page, topOffset, layout, SheetPageTitle(sheetPage, settings), record);
    Rect frame = areas.diagram;
    const bool tm5 = sheetPage.kind == DiagramKind::UtilisationFactors && layout.tm5;
    if (tm5) {
        // The LiTG table at the left, the TM5 table of the same height beside it.
        frame.right = frame.left + int32_t(RoundEven(0.57 * areas.diagram.Width()));
        frame.bottom = frame.top + int32_t(RoundEven(frame.Width() / kTableAspect));
    } else if (sheetPage.kind == DiagramKind::UtilisationFactors || sheetPage.kind == DiagramKind::Soellner) {
        frame.bottom = frame.top + int32_t(RoundEven(frame.Width() / kTableAspect));
    }
    if (sheetPage.kind == DiagramKind::IntensityTable)
        settings.table.PageCounter = sheetPage.tableCounter;
    const Rect beside{frame.right + MmToTwips(3), frame.top, areas.diagram.right, frame.bottom};
    if (const DiagramDrawer draw = DiagramKindRowOf(sheetPage.kind).draw)
        draw(record, dc, page, false, true, settings, frame);
    if (tm5) {
        Rect tm5Frame = beside;
        DrawTm5Table(record, dc, page, false, true, tm5Frame);
    }
    Rect facts = areas.facts;
    DrawProductFacts(dc, facts, record, ratings);
    DrawCheckNote(dc, facts, findings);
}

Size PaperTwips(const PrinterGeometry &g)
{
    return {int32_t(RoundEven(g.physicalWidth * 1440.0 / g.ppiX)),
            int32_t(RoundEven(g.physicalHeight * 1440.0 / g.ppiY))};
}

bool DrawSheetPreview(PhotometricRecord &record, DeviceContext &target, DiagramKind kind, DiagramSettings &settings,
                      const SheetLayout &layout, const PrinterGeometry &geometry)
{
    const auto twips = [](int32_t pixels, int32_t ppi) { return int32_t(RoundEven(pixels * 1440.0 / ppi)); };
    const Size size = PaperTwips(geometry);
    const Rect paper{0, 0, size.cx, size.cy};
    const int32_t left = twips(geometry.offsetX, geometry.ppiX), top = twips(geometry.offsetY, geometry.ppiY);
    const Rect printable{left, top, left + twips(geometry.printableWidth, geometry.ppiX),
                          top + twips(geometry.printableHeight, geometry.ppiY)};
    {
        DrawingSurface dc(target, false);
        dc.Pen().SetWidth(0);
        dc.Pen().SetColor(0);
        dc.FrameRect(paper);
        dc.Pen().SetStyle(gdi::PS_DOT);
        dc.Pen().SetColor(0xC0C0C0);
        dc.FrameRect(printable);
    }
    std::vector<SheetPage> pages;
    if (DiagramKindRowOf(kind).sheet.position > 0) {
        DiagramKindSet chosen{};
        chosen[size_t(kind)] = true;
        const SheetAreas areas = SheetAreasOf(printable, top, layout.border);
        pages = SheetPages(record, chosen, settings, areas.diagram);
    } else if (HasPreviewPage(kind) && record.Valid) {
        pages.push_back({kind});
    }
    if (pages.empty())
        return false;
    SheetPage page = pages.front();
    page.preview = true;
    DrawSheetPage(record, target, printable, top, page, settings, layout, {}, ProductRatingLines(record, {}));
    return true;
}

SheetPrinter::SheetPrinter(QPagedPaintDevice &device, SheetLayout layout)
    : mDevice(device), mLayout(std::move(layout)), mOrientation(device.pageLayout().orientation())
{
    mDevice.setPageOrientation(QPageLayout::Landscape);
}

SheetPrinter::~SheetPrinter()
{
    Finish();
    mDevice.setPageOrientation(QPageLayout::Orientation(mOrientation));
}

void SheetPrinter::Finish()
{
    if (mPainter && mPainter->isActive())
        mPainter->end();
}

bool SheetPrinter::NextPage()
{
    if (!mOk)
        return false;
    if (!mPainter) {
        mPainter = std::make_unique<QPainter>();
        mOk = mPainter->begin(&mDevice);
        mGeometry = ReadPrinterGeometry(&mDevice);
        return mOk;
    }
    mOk = mDevice.newPage();
    return mOk;
}

PrinterGeometry SheetPrinter::Geometry() const
{
    // Known once the document has begun; until then that of the device's layout.
    return mPainter ? mGeometry : ReadPrinterGeometry(&mDevice);
}

Rect SheetPrinter::DiagramArea(const PrinterGeometry &geometry) const
{
    const PrinterPage page = PrinterPageOf(geometry);
    return SheetAreasOf(page.printable, page.topOffset, mLayout.border).diagram;
}

int32_t SheetPrinter::TablePages(PhotometricRecord &record, DiagramSettings &settings) const
{
    if (!HasSheetPage(DiagramKind::IntensityTable, record))
        return 0;
    return TablePageCount(record, settings, DiagramArea(Geometry()));
}

bool SheetPrinter::PrintPortraitPage(PrintedProduct &product, const QString &title,
                                      const std::function<void(DeviceContext &, const Rect &, int32_t)> &draw)
{
    mDevice.setPageOrientation(QPageLayout::Portrait);
    const bool next = NextPage();
    if (next) {
        const PrinterGeometry portrait = ReadPrinterGeometry(&mDevice);
        PainterContext dc(*mPainter);
        const Rect mapped = MapPrinterPage(dc, {portrait.printableWidth, portrait.printableHeight}, portrait.ppiX, false);
        draw(dc, mapped, PrinterPageOf(portrait).topOffset);
        dc.RestoreDC();
        product.bookmark.children.push_back({title, mPages, {}});
        ++mPages;
    }
    mDevice.setPageOrientation(QPageLayout::Landscape);
    return next;
}

int SheetPrinter::PrintProductSheet(PhotometricRecord &record, const DiagramKindSet &chosen, DiagramSettings &settings,
                                     std::span<const CheckFinding> findings)
{
    if (!mOk)
        return 0;
    // A planning aid computed for the product before is not this one's: its pages compute it anew.
    settings.planning.valid = false;
    int printed = 0;
    PrintedProduct product{FromWindows1252(record.LuminaireName.View()).trimmed(),
                            FromWindows1252(record.LuminaireNumber.View()).trimmed(),
                            FromWindows1252(record.CompanyIdent.View()).trimmed(),
                            {}};
    product.bookmark.page = mPages;
    product.bookmark.title = QStringList({product.article, product.name}).join(u' ').trimmed();
    if (record.Valid) {
        const bool began = mPainter != nullptr;
        if (mLayout.summary)
            printed += PrintPortraitPage(product, SummaryTitle(), [&](DeviceContext &dc, const Rect &page, int32_t top) {
                DrawSummaryPage(record, dc, page, top, settings, mLayout, mPictures, mLight);
            });
        if (mLayout.productInformation)
            printed += PrintPortraitPage(product, ProductInformationTitle(),
                                         [&](DeviceContext &dc, const Rect &page, int32_t top) {
                                             DrawProductInformationPage(record, mLight, dc, page, top, mLayout);
                                         });
        // The diagram pages take the landscape geometry.
        if (!began && mPainter)
            mGeometry = ReadPrinterGeometry(&mDevice);
    }
    const PrinterGeometry geometry = Geometry();
    const Size pixels{geometry.printableWidth, geometry.printableHeight};
    const int32_t topOffset = PrinterPageOf(geometry).topOffset;
    const std::vector<SheetPage> pages = SheetPages(record, chosen, settings, DiagramArea(geometry));
    // The ratings stand in the facts column of every page: a sphere's take as long as a page.
    const QStringList ratings = pages.empty() ? QStringList() : ProductRatingLines(record, mLight);
    for (const SheetPage &page : pages) {
        if (!NextPage())
            break;
        if (page.number == 1) {
            SheetPage first = page;
            first.total = 1;
            QString title = SheetPageTitle(first, settings);
            if (page.kind == DiagramKind::IntensityTable)
                title.chop(QStringLiteral(" 1 / 1").size());
            product.bookmark.children.push_back({title, mPages, {}});
        }
        PainterContext dc(*mPainter);
        const Rect mapped = MapPrinterPage(dc, pixels, geometry.ppiX, false);
        DrawSheetPage(record, dc, mapped, topOffset, page, settings, mLayout, findings, ratings);
        dc.RestoreDC();
        ++printed;
        ++mPages;
    }
    settings.table.PageCounter = 0;
    if (printed > 0)
        mPrinted.push_back(std::move(product));
    return printed;
}

}  // namespace brisel
