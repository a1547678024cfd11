// The planning-aid table: the shown quantity for 3 widths x 3 heights x 17 spacings.
#include "output/diagrams/planningaiddiagrams.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/planningaidlegend.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/surface/drawstate.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

int32_t Round(double v) { return int32_t(RoundEven(v)); }

// The table is a grid of 16 row units by 24 column units. Columns 0-3.5 hold the width, 3.5-7 the
// height, and 7-24 the seventeen spacings, one unit each. Rows 0-2 hold the title, 2-4 the
// captions and units, 4-13 nine data rows, and 13-16 the legend.
constexpr int kRowUnits = 16;
constexpr int kColumnUnits = 24;
constexpr int kTextLines = 18;

// The table inside a width: inset by the bold line, 18 lines of the cell font high.
Rect TableRect(DrawingSurface &dc, const Rect &area)
{
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    // The bottom is set only after the font, because the line height depends on a font sized to
    // the inner width. The font height is left set on dc.
    Rect r{area.left + bold, area.top + bold, area.right - bold, area.top + bold};
    dc.Font().SetHeight(RoadFontHeight(r.Width(), 140));
    r.bottom = r.top + kTextLines * dc.TextHeight(QStringLiteral("A"));
    return r;
}

// The decimals of the spacings: 2 for the 5-25 m and free ranges, 1 for 10-50 m, else none.
int SpacingDecimals(int distix)
{
    // Range index 0 and any index above 3 give 2 decimals, index 1 gives 1, and indexes 2 and 3
    // give none.
    return distix == 0 || distix > 3 ? 2 : distix == 1 ? 1 : 0;
}

// The font height, at most `height`, at which each text fits the width given with it.
int32_t FittingHeight(DrawingSurface &dc, int32_t height, const std::vector<std::pair<QString, int32_t>> &texts)
{
    dc.Font().SetHeight(height);
    double scale = 1;
    for (const auto &[text, width] : texts) {
        const int32_t needed = dc.TextWidth(text);
        // Assumes text width grows in proportion to font height. Height 200 with a text needing
        // 1200 in a width of 1000 gives a scale of 0.833 and a height of 166.
        if (needed > width)
            scale = std::min(scale, double(width) / needed);
    }
    return scale < 1 ? int32_t(std::floor(height * scale)) : height;
}

}  // namespace

Rect PlanningAidTableArea(DeviceContext &target, const Rect &area)
{
    // A surface that is never drawn to, used only to measure the font height that sets the table's
    // height.
    DrawingSurface dc(target, false);
    return TableRect(dc, FitFrameToAspect(area, kRoadLayoutAspect));
}

void DrawPlanningAidTable(PhotometricRecord &, DeviceContext &target, const Rect &, bool metafile, bool,
                          PlanningAidTable &aid, Rect &frame)
{
    const Rect given = frame;
    const PlanningAidSettings &s = aid.settings;
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    const QString title = (aid.quantity >= 3 ? QStringLiteral(" ") : QString()) +
                          PlanningAidQuantityText(aid);
    SetTitleFont(dc, given.Width() / 2, title, metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t thin = CurrentDrawingState().thinLineWidth;
    const Rect t = TableRect(dc, given);
    // frame is handed back as the table itself, so a second table can be placed below its bottom.
    frame = t;
    const double ru = double(t.Height()) / kRowUnits, cu = double(t.Width()) / kColumnUnits;
    auto y = [&](double units) { return t.top + Round(units * ru); };
    auto x = [&](double units) { return t.left + Round(units * cu); };
    // One device pixel in the drawing units, taken as 1440 over target.Resolution().cx and at
    // least 1: 96 gives 15 and 600 gives 2. It is used to double the rules one pixel apart.
    const int32_t pixel = std::max(1, 1440 / std::max(1, target.Resolution().cx));

    // Lines.
    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(thin);
    // Rows 2 and 4, under the title and under the units, get double rules.
    for (double row : {2.0, 4.0})
        for (int32_t d : {0, pixel})
            dc.Line(t.left, y(row) + d, t.right, y(row) + d);
    // Row 3 separates the spacing caption from the spacing values, only across the spacing
    // columns.
    dc.Line(x(7), y(3), t.right, y(3));
    // Thin lines between the heights start at 3.5, so each width cell spans its three-row group.
    for (double row : {5.0, 6.0, 8.0, 9.0, 11.0, 12.0})
        dc.Line(x(3.5), y(row), t.right, y(row));
    for (double column : {3.5, 7.0})
        for (int32_t d : {0, pixel})
            dc.Line(x(column) + d, y(2), x(column) + d, y(13));
    for (int column = 8; column <= 23; ++column)
        dc.Line(x(column), y(3), x(column), y(13));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(t);
    // Bold rules at rows 7, 10 and 13 close each group of three heights for one width.
    for (double row : {7.0, 10.0, 13.0})
        dc.Line(t.left, y(row), t.right, y(row));

    // Title and captions; each caption, unit and figure fits its column.
    const auto inside = [&](double from, double to) { return x(to) - x(from) - Round(0.2 * cu); };
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
    dc.Font().SetHeight(RoadFontHeight(t.Width(), 200));
    dc.Font().SetStyle(1);
    dc.TextOut((t.left + t.right) / 2, y(1.4), title);
    dc.Font().SetStyle(0);
    const QString captions[3] = {RoadText("FBBMSG", "road width"), RoadText("LPHMSG", "mounting height"),
                                 RoadText("LPDMMsg", "spacing in m")};
    // The three captions share one font, the largest at which each fits its own column span.
    dc.Font().SetHeight(FittingHeight(dc, RoadFontHeight(t.Width(), 180),
                                      {{captions[0], inside(0, 3.5)}, {captions[1], inside(3.5, 7)},
                                       {captions[2], inside(7, kColumnUnits)}}));
    dc.TextOut((x(0) + x(3.5)) / 2, y(2.8), captions[0]);
    dc.TextOut((x(3.5) + x(7)) / 2, y(2.8), captions[1]);
    dc.TextOut((x(7) + t.right) / 2, y(2.8), captions[2]);
    const QString unit = RoadText("INMMSG", "in  m");
    const int spacingDecimals = SpacingDecimals(s.rangeIndex);
    // Quantity 0, the illuminance, shows one decimal; every other quantity shows two.
    const int valueDecimals = aid.quantity == 0 ? 1 : 2;
    // Every unit, spacing and value goes into one fitting, so all cells share a single font: 1 +
    // 17 x (1 + 9) = 171 texts.
    std::vector<std::pair<QString, int32_t>> cells{{unit, inside(0, 3.5)}};
    for (int l = 0; l < kPlanningSpacings; ++l) {
        cells.push_back({LocaleFixed(aid.Spacing(l), spacingDecimals), inside(0, 1)});
        for (int j = 0; j < kPlanningHeights; ++j)
            for (int k = 0; k < kPlanningWidths; ++k)
                cells.push_back({LocaleFixedOrNone(aid.Quantity(j, k, l), valueDecimals), inside(0, 1)});
    }
    const int32_t cellFont = FittingHeight(dc, RoadFontHeight(t.Width(), 140), cells);
    dc.Font().SetHeight(cellFont);
    dc.TextOut((x(0) + x(3.5)) / 2, y(3.8), unit);
    dc.TextOut((x(3.5) + x(7)) / 2, y(3.8), unit);
    for (int l = 0; l < kPlanningSpacings; ++l)
        dc.TextOut((x(7 + l) + x(8 + l)) / 2, y(3.8), LocaleFixed(aid.Spacing(l), spacingDecimals));

    // Data rows: width k in groups of three, height j inside each group.
    for (int k = 0; k < kPlanningWidths; ++k) {
        for (int j = 0; j < kPlanningHeights; ++j) {
            // Width k takes rows 4 + 3k to 6 + 3k. For k = 1 and j = 2 that is row 9, with its
            // baseline at 9.8 units.
            const double row = 4 + 3 * k + j;
            const int32_t base = y(row + 0.8);
            dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
            // Each width is written once, in the middle row of its group.
            if (j == 1)
                dc.TextOut((x(0) + x(3.5)) / 2, base, LocaleFixed(s.roadWidths[k], 2));
            dc.TextOut((x(3.5) + x(7)) / 2, base, LocaleFixed(s.mountingHeights[j], 2));
            dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
            for (int l = 0; l < kPlanningSpacings; ++l)
                dc.TextOut(x(8 + l) - Round(0.1 * cu), base, LocaleFixedOrNone(aid.Quantity(j, k, l), valueDecimals));
        }
    }

    // Legend: three columns of lines, each line within its column.
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    const int32_t legend[3] = {y(13.8), y(14.8), y(15.8)};
    const QString arrangement = PlanningArrangementText(s);
    const QString overhang =
        RoadText("LPUMsg", "overhang") + QStringLiteral("   :  ") + LocaleFixed(s.overhang, 1) + QStringLiteral(" m");
    const QString angles[3] = {RoadText("AWMSG", "tilt angle"), RoadText("SWMSG", "rotation angle"),
                               RoadText("OriMsg", "orientation")};
    const double values[3] = {s.tilt, s.swivel, s.orientation};
    QString right[3] = {RoadText("VMMsg", "maintenance factor") + QStringLiteral("  :  ") + LocaleFixed(s.maintenanceFactor, 1),
                        RoadMethodText(s.standard), QString()};
    // The surface line exists only for the luminance quantities; empty right texts are skipped
    // when drawing.
    if (aid.quantity >= 3)
        right[2] = PlanningSurfaceText(aid, QStringLiteral("  "));
    std::vector<std::pair<QString, int32_t>> lines{{arrangement, inside(0.2, 8)}, {overhang, inside(0.2, 8)}};
    for (int i = 0; i < 3; ++i)
        lines.insert(lines.end(), {{angles[i], inside(8, 11)}, {right[i], inside(15, kColumnUnits)}});
    // The legend font is capped by the cell font and shrinks until each measured line fits its
    // column.
    dc.Font().SetHeight(FittingHeight(dc, cellFont, lines));
    dc.TextOut(x(0.2), legend[0], arrangement);
    // The overhang line is measured in every case but drawn only for a luminaire arrangement that
    // is not centred.
    if (!s.centred)
        dc.TextOut(x(0.2), legend[1], overhang);
    for (int i = 0; i < 3; ++i) {
        dc.TextOut(x(8), legend[i], angles[i]);
        dc.TextOut(x(11), legend[i], QStringLiteral(":  ") + LocaleFixed(values[i], 1) + QChar(0x00B0));
        if (!right[i].isEmpty())
            dc.TextOut(x(15), legend[i], right[i]);
    }
}

}  // namespace brisel
