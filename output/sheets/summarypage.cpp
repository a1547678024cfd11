/*
 * Lays out the summary page from top to bottom: frame and title, product picture and sketch side
 * by side, the facts table with the polar diagram on its right, then a cone or UGR diagram in the
 * room left above the footer. SummaryFacts gathers the table's lines from the record, its key
 * figures, the designer's facts and the light-source data, dropping the manufacturer and moving
 * the dimensions to the end. SummaryFacts updates the record's zones and CIE flux code before
 * reading them, which is why the record is passed non-const here and through DrawSummaryPage.
 */
#include "output/sheets/summarypage.h"

#include "calc/ratings/keyfigures.h"
#include "calc/ratings/productinformation.h"
#include "calc/glare/ugr.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/sheets/picturefile.h"
#include "output/sheets/portraitpage.h"
#include "output/sheets/productinfopage.h"
#include "output/sheets/ratinglines.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/evaluation.h"
#include "photometry/checks/luminaireefficacy.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <QStringList>

#include <algorithm>

namespace brisel {

namespace {

QString Text(const char *key, const char *defaultText)
{
    return DiagramMessage("Gen_TXT", key, QString::fromUtf8(defaultText));
}

QString Degrees(double value)
{
    return FloatToStrDot(0, value) + QString::fromUtf8("°");
}

// "1150 x 150 mm", "Ø 180 mm"; empty without a luminous area.
QString LuminousAreaText(const PhotometricRecord &record)
{
    // int() truncates to whole millimetres, e.g. 1150.7 prints as 1150; a diameter wins over
    // length and width, and the rectangle needs both positive.
    const auto dim = [&record](DimIndex i) { return int(record.LuminousDims[i]); };
    if (dim(dDiameter) > 0)
        return QString::fromUtf8("Ø ") + QString::number(dim(dDiameter)) + QStringLiteral(" mm");
    if (dim(dLength) > 0 && dim(dWidth) > 0)
        return QStringLiteral("%1 x %2 mm").arg(dim(dLength)).arg(dim(dWidth));
    return {};
}

QString Ugr(const std::optional<double> &value)
{
    // A missing UGR value prints kUgrBelowRangeText; a present one gets one decimal.
    return value ? FloatToStrDot(1, *value) : QLatin1String(kUgrBelowRangeText);
}

}  // namespace

std::vector<FactLine> SummaryFurtherFacts(const PhotometricRecord &record, const LightSourceData &light)
{
    // Rating lines come first, colour lines after them.
    std::vector<FactLine> facts =
        RatingFacts(ComputeProductRatings(record, LightSourceEnergyInputs(record, light)));
    for (FactLine &line : ColourFacts(light))
        facts.push_back(std::move(line));
    return facts;
}

QString SummaryTitle()
{
    return DiagramMessage("TIT_TXT", "SUMMSG", QStringLiteral("Summary"));
}

std::vector<FactLine> SummaryFacts(PhotometricRecord &record, const LightSourceData &light)
{
    // These update the record before its downward fraction and CIE flux code are read below.
    ComputeZones(record);
    ComputeCieFluxCode(record);
    // Only the first lamp set is listed, so the record must have at least one.
    const LampSet &lamps = record.LampSets[0];
    std::vector<FactLine> facts;
    facts.push_back({Text("LMPMSG", "lamp type"),
                     QString::number(lamps.Count) + QStringLiteral(" x ") + FromWindows1252(lamps.LampType.View())});
    facts.push_back({Text("FLXMSG", "total flux"), FloatToStrDot(0, lamps.TotalFlux) + QStringLiteral(" lm")});
    facts.push_back({Text("LFLXMSG", "luminaire flux"), FloatToStrDot(0, LuminaireFlux(lamps.TotalFlux, 1, record.LOR)) + QStringLiteral(" lm")});
    // The manufacturer heads the page; the dimensions close the table.
    const std::vector<FactLine> designer = DesignerFacts(record);
    // Matches a line by its message key; a line without a key never matches.
    const auto is = [](const FactLine &line, const char *key) { return line.key && qstrcmp(line.key, key) == 0; };
    // Every other designer line goes here in its own order.
    for (const FactLine &line : designer)
        if (!is(line, "DIMMSG") && !is(line, "MANUMSG"))
            facts.push_back(line);
    facts.push_back({Text("EtaMsg", "light output ratio"), FloatToStrDot(0, record.LOR) + QStringLiteral(" %")});
    // DownwardFraction is a share of 1 and upward its complement: 0.83 gives "83 % / 17 %".
    const double down = 100.0 * record.DownwardFraction;
    facts.push_back({Text("DNUPMSG", "downward / upward"),
                     FloatToStrDot(0, down) + QStringLiteral(" % / ") + FloatToStrDot(0, 100.0 - down) + QStringLiteral(" %")});
    QStringList cie;
    // The code's numbers are joined by single spaces, e.g. 45 78 95 100 83.
    for (const uint8_t n : record.CieFluxCode)
        cie << QString::number(n);
    facts.push_back({Text("CIEMSG", "CIE flux code"), cie.join(u' ')});
    const KeyFigures key = ComputeKeyFigures(record);
    // Beam and field angles appear only when the key figures have them.
    if (key.angles) {
        facts.push_back({Text("BEAMMSG", "beam angle C0 / C90"), Degrees(key.beam0) + QStringLiteral(" / ") + Degrees(key.beam90)});
        facts.push_back({Text("FIELDMSG", "field angle C0 / C90"), Degrees(key.field0) + QStringLiteral(" / ") + Degrees(key.field90)});
    }
    // One missing direction still prints, as kUgrBelowRangeText on its side.
    if (key.ugr0 || key.ugr90)
        facts.push_back({Text("UGRMSG", "UGR 4H 8H 70/50/20 crosswise / endwise"),
                         Ugr(key.ugr0) + QStringLiteral(" / ") + Ugr(key.ugr90)});
    if (const QString area = LuminousAreaText(record); !area.isEmpty())
        facts.push_back({Text("LAREAMSG", "luminous area"), area});
    // The dimensions follow the luminous area and precede the ratings and colour lines.
    for (const FactLine &line : designer)
        if (is(line, "DIMMSG"))
            facts.push_back(line);
    for (FactLine &line : SummaryFurtherFacts(record, light))
        facts.push_back(std::move(line));
    return facts;
}

void DrawSummaryPage(PhotometricRecord &record, DeviceContext &target, const Rect &page, int32_t topOffset,
                     DiagramSettings &settings, const SheetLayout &layout, const ProductPictures &pictures,
                     const LightSourceData &light)
{
    // The frame draws header and title and returns the areas; drawing starts at the top of its
    // diagram area.
    const SheetAreas areas = DrawPortraitFrame(target, page, topOffset, layout, SummaryTitle(), record);
    const int32_t width = page.Width(), gap = MmToTwips(5);
    DrawingSurface dc(target, false);
    PortraitTextFont(dc, 180);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    int32_t y = areas.diagram.top;

    // Picture and sketch side by side.
    const int32_t half = (width - gap) / 2;
    const int32_t pictureBottom = y + MmToTwips(55);
    Rect picture{page.left, y, page.left + half, pictureBottom};
    Rect sketch{page.right - half, y, page.right, pictureBottom};
    const bool drawn = DrawPictureFile(pictures.picture, picture, target, 4);
    const bool sketched = DrawPictureFile(pictures.sketch, sketch, target, 4);
    // Without either picture the 55 mm band is given back and the table starts at the top.
    if (drawn || sketched)
        y = pictureBottom + gap;

    // The facts table beside the polar diagram.
    const std::vector<FactLine> facts = SummaryFacts(record, light);
    // The table takes 52 % of the width: captions fit in its first half less 2 mm, values start 4
    // mm right of that middle and run to the table's right edge.
    const int32_t factsWidth = int32_t(0.52 * width);
    // Row pitch is 1.45 times the height of "A" in the 180 font set above.
    const int32_t step = int32_t(RoundEven(1.45 * dc.TextHeight(QStringLiteral("A"))));
    const int32_t valueX = page.left + factsWidth / 2 + MmToTwips(4);
    int32_t row = y;
    for (const FactLine &fact : facts) {
        // Captions are regular and values bold; the style is reset after the loop so the diagrams
        // start from regular.
        dc.Font().SetStyle(0);
        FittedText(dc, page.left, row, valueX - page.left - MmToTwips(2), fact.caption);
        dc.Font().SetStyle(gdi::FS_BOLD);
        FittedText(dc, valueX, row, page.left + factsWidth - valueX, fact.value);
        row += step;
    }
    dc.Font().SetStyle(0);
    // The polar diagram sits right of the table, at least 70 mm tall and taller when the table
    // runs longer.
    Rect polar{page.left + factsWidth + gap, y, page.right, y + std::max(row - y, MmToTwips(70))};
    DiagramKindRowOf(DiagramKind::Polar).draw(record, target, page, false, true, settings, polar);
    // The next block starts below whichever ends lower, table or diagram.
    y = std::max(row, polar.bottom) + gap;

    // The UGR table, or the cone diagram of a rotationally symmetric distribution.
    const bool cone = record.Isym == 1 && NothingToDraw(DiagramKind::Cone, record).empty();
    const DiagramKind below = cone ? DiagramKind::Cone : DiagramKind::Ugr;
    // At most as large as the diagram's own graphic file, centred.
    const int32_t height = std::min(areas.footerLine - gap - y, MmToTwips(100));
    const int32_t across = std::min(width, int32_t(RoundEven(1.4 * height)));
    const int32_t left = page.left + (width - across) / 2;
    Rect frame{left, y, left + across, y + height};
    // With 30 mm or less of room, or nothing to draw for the chosen kind, the area stays empty.
    if (frame.Height() > MmToTwips(30) && NothingToDraw(below, record).empty())
        DiagramKindRowOf(below).draw(record, target, page, false, true, settings, frame);
}

}  // namespace brisel
