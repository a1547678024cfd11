// The road diagram: axes and iso-lines over one spacing, legend, summary line and value table.
#include "output/diagrams/roaddiagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/road/en13201road.h"
#include "calc/planes/isoluxcalc.h"
#include "calc/planes/isoobject.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/isolinedrawing.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

// Every twip position and offset in this file is rounded here. For example, Round(0.005 * h) with
// h = 3000 gives a 15-twip tick.
int32_t Round(double v) { return int32_t(RoundEven(v)); }

QString Message(const char *key, const char *defaultText)
{
    return RoadText(key, defaultText);
}

// Axis label steps in metres, chosen by the spacing along the road and the width across it. For
// example, a spacing of 35 m takes 5 m steps and a width of 7 m takes 2 m steps.
double AlongStep(double s) { return s <= 32 ? 2 : s <= 60 ? 5 : s <= 150 ? 10 : s <= 400 ? 20 : 50; }
double AcrossStep(double w) { return w <= 5 ? 1 : w <= 10 ? 2 : w <= 25 ? 5 : 10; }

// "g1 : 0.25 (1:4.0)  " and its limits.
QString Uniformity(const char *name, double g, const char *below, const char *close)
{
    // Three cases. A non-finite g gives "--". A g below 0.01 gives the `below` text, so no huge
    // ratio is printed. Otherwise the ratio 1/g follows. For g = 0.25 that reads "(1:4.0"; for g =
    // 0.05 it reads "(1:20", because ratios from 10 up drop the decimal. `close` ends the text.
    const QString n = QLatin1String(name);
    if (!std::isfinite(g))
        return n + QStringLiteral(" : --  ");
    if (g < 0.01)
        return n + QLatin1String(below);
    return n + QStringLiteral(" : ") + LocaleFixed(g, 2) + QStringLiteral(" (1:") + LocaleFixed(1.0 / g, g < 0.1 ? 0 : 1) +
           QLatin1String(close);
}

void Axes(DrawingSurface &dc, const RoadCalculation &calc, const Rect &d, int32_t h, int32_t thin)
{
    // Ticks and labels go along the bottom and up both sides. Grid lines are drawn only inside the
    // plot: vertical ones from the second to the second-to-last tick, horizontal ones from the
    // first step up.
    const RoadCalcSettings &s = calc.settings;
    dc.Pen().SetWidth(thin);
    const double xs = AlongStep(s.spacing), ys = AcrossStep(s.width);
    // Truncation leaves a partial last step without a tick. For example, a spacing of 33 m with 5
    // m steps gives nx = 6: the last tick is at 30 m, and the right edge gets none.
    const int nx = int(std::trunc(s.spacing / xs)), ny = int(std::trunc(s.width / ys));
    const int32_t tick = Round(0.005 * h);
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int i = 0; i <= nx; ++i) {
        // The tick position in metres, taken as a share of the spacing and mapped onto the width
        // of d.
        const int32_t x = d.left + Round(i * xs / s.spacing * d.Width());
        dc.Line(x, d.bottom, x, d.bottom + tick);
        if (i >= 1 && i <= nx - 1)
            dc.Line(x, d.top, x, d.bottom);
        // Only the last label carries the unit, e.g. "0 5 … 35 m".
        dc.TextOut(x, d.bottom + tick, LocaleFixed(i * xs, 0) + (i == nx ? QStringLiteral(" m") : QString()));
    }
    for (int j = 0; j <= ny; ++j) {
        const int32_t y = d.bottom - Round(j * ys / s.width * d.Height());
        dc.Line(d.left - tick, y, d.left, y);
        dc.Line(d.right, y, d.right + tick, y);
        if (j >= 1)
            dc.Line(d.left, y, d.right, y);
        const QString label = LocaleFixed(j * ys, 0) + (j == ny ? QStringLiteral(" m") : QString());
        // The label's baseline lies 0.005 h below its grid line. The same label is written on both
        // sides, right-aligned on the left and left-aligned on the right.
        const int32_t base = y + Round(0.005 * h);
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
        dc.TextOut(d.left - tick - Round(0.015 * h), base, label);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(d.right + tick + Round(0.015 * h), base, label);
    }
}

void Legend(DrawingSurface &dc, const PhotometricRecord &record, const RoadCalculation &calc, int lanes, const Rect &d, int32_t th)
{
    const RoadCalcSettings &s = calc.settings;
    // Three legend rows above the plot, at 3.75, 2.5 and 1.25 text heights above its top edge.
    const int32_t rows[3] = {d.top - Round(3.75 * th), d.top - Round(2.5 * th), d.top - Round(1.25 * th)};
    RoadLegend legend;
    legend.left = {{Message("FBBMSG", "road width"), LocaleFixed(s.width, 2), QStringLiteral("m")}};
    // The second left entry depends on the arrangement. An off-centre pole shows the overhang. A
    // centred pole with twin luminaires shows the luminaire-to-pole distance. A centred single
    // luminaire adds nothing.
    if (!s.centred)
        legend.left.push_back({Message("LPUMsg", "overhang"), LocaleFixed(s.overhang, 2), QStringLiteral("m")});
    else if (s.twinLuminaire)
        legend.left.push_back({Message("LPDstMSG", "distance luminaire - pole"), LocaleFixed(s.twinDistance, 2), QStringLiteral("m")});
    legend.arrangement = RoadArrangementText(RoadArrangementIndex(s.centred, s.twinLuminaire, s.arrangement));

    legend.angles[0] = legend.middleAnchor = Message("AWMSG", "tilt angle");
    legend.angles[1] = Message("SWMSG", "rotation angle");
    legend.angles[2] = Message("OriMsg", "orientation");
    // The tilt comes from the record's measurement tilt when the settings say to use the file's
    // tilt.
    legend.values[0] = s.useFileTilt ? double(record.MeasurementTilt) : s.tilt;
    legend.values[1] = s.swivel;
    legend.values[2] = s.orientation;

    // Two decimals only when the hundredths digit is not zero. For example, 0.85 gives 85 % 10 =
    // 5, so "0.85"; 0.8 gives 80 % 10 = 0, so "0.8".
    const int mfDecimals = RoundEven(100 * s.maintenanceFactor) % 10 != 0 ? 2 : 1;
    legend.right[0] = Message("VMMsg", "maintenance factor") + QStringLiteral("  :  ") + LocaleFixed(s.maintenanceFactor, mfDecimals);
    legend.right[1] = RoadMethodText(s.standard);
    // The third right entry is the lane count for EN 13201 illuminance, or the road surface in
    // luminance mode. Otherwise it stays empty, so the 0 lanes passed under DIN never show.
    if (calc.mode != kRoadLuminance && s.standard == kRoadStandardEn13201)
        legend.right[2] = Message("LANESMsg", "lanes") + QStringLiteral(" :  ") + QString::number(lanes);
    if (calc.mode == kRoadLuminance)
        legend.right[2] = Message("SRFMsg", "road surface") + QStringLiteral(" :  ") +
                          RoadSurfaceText(calc.surface, calc.q0, QStringLiteral(" / qo = "));
    DrawRoadLegend(dc, d, rows, legend);
}

const RoadGrid &ShownGrid(const RoadCalculation &calc)
{
    // Luminance mode picks the grid of observer 2 when that observer is set, else observer 1.
    // Illuminance mode shows E.
    return calc.mode == kRoadLuminance ? (calc.observer == 2 ? calc.L2 : calc.L1) : calc.E;
}

// What the diagram shows of a calculation: the grid under the iso-lines (cells spread evenly over
// the spacing and the width, the first half a cell in), the value table and the summary.
struct RoadShown {
    int columns = 0, rows = 0;
    // The cells are stored by column: column i runs along the road, row j across it, with rows
    // values per column.
    std::vector<float> cells;                // element i * rows + j
    std::vector<double> tableX, tableY;      // the table's positions; tableY from the far edge
    std::vector<std::vector<float>> table;   // [row][column]
    std::vector<int> boldRows;               // a bold line below these numbers of data rows
    QStringList summary;
    QStringList classes;  // the classes met, below the summary; none under DIN 5044
};

// The standard points of DIN 5044: the middles of the 3 x 3 blocks of the fine grid.
RoadShown DinShown(const RoadCalculation &calc, const RoadStats &stats)
{
    const RoadCalcSettings &s = calc.settings;
    const RoadGrid &grid = ShownGrid(calc);
    // Members in declaration order. The table gets one bold line below the first calc.ny0() data
    // rows. Classes stay empty under DIN.
    RoadShown shown{calc.columns, calc.rows, grid.values, {}, {}, {}, {calc.ny0()}, RoadSummaryTexts(calc, stats), {}};
    for (int k = 0; k < calc.nx0; ++k)
        shown.tableX.push_back((k + 0.5) * s.spacing / calc.nx0);
    for (int p = 0; p < calc.rows2; ++p) {
        // The table lists the far edge first. Row p = 0 takes the last standard row, at (rows2 −
        // 0.5) · width / rows2. For example, rows2 = 3 and a width of 9 m give 7.5, 4.5 and 1.5.
        const int standard = calc.rows2 - 1 - p;
        shown.tableY.push_back((calc.rows2 - 0.5 - p) * s.width / calc.rows2);
        std::vector<float> row;
        for (int k = 0; k < calc.nx0; ++k)
            row.push_back(grid.At(3 * k + 1, 3 * standard + 1));
        shown.table.push_back(std::move(row));
    }
    return shown;
}

// The EN 13201-3 grids: every point; the illuminance across the carriageway, the luminance lane
// by lane, that of the lane observer shown (observer 1 in lane 1, observer 2 in lane 2 or the
// only lane).
RoadShown En13201Shown(const RoadCalculation &calc, const En13201Result &r)
{
    const bool luminance = calc.mode == kRoadLuminance;
    // The observer number, capped at the lane count, is turned into a zero-based lane. So observer
    // 2 on a one-lane road reads lane 0.
    const size_t lane = size_t(std::min<int>(calc.observer, int(r.lanes.size())) - 1);
    const std::vector<float> &values = luminance ? r.l[lane] : r.e;
    // Luminance uses the lane grid's positions across the road, illuminance the carriageway's.
    const std::vector<double> &across = luminance ? r.grid.ys : r.grid.eys;
    const size_t ny = across.size();
    RoadShown shown{int(r.grid.xs.size()), int(ny), values, r.grid.xs, {}, {}, {}, {}, {}};
    for (size_t p = 0; p < ny; ++p) {
        const size_t j = ny - 1 - p;
        shown.tableY.push_back(across[j]);
        std::vector<float> row;
        for (size_t i = 0; i < r.grid.xs.size(); ++i)
            row.push_back(values[i * ny + j]);
        shown.table.push_back(std::move(row));
    }
    for (int k = 1; luminance && k < r.grid.lanes; ++k)
        shown.boldRows.push_back(int(ny) / r.grid.lanes * k);
    shown.classes = RoadClassTexts(ClassifyRoad(r.Figures()));
    if (luminance) {
        const En13201Lane &seen = r.lanes[lane];
        // The luminance summary gives one line for the lane of the observer shown, with that
        // lane's Ti.
        shown.summary = {Message("LVMSG", "luminance distribution") + QStringLiteral("     ") + Message("LMMSG", "average luminance")
                             + QStringLiteral(" : ") + LocaleFixed(seen.lav, 2) + QString::fromUtf8(" cd/m²      Uo : ")
                             + LocaleFixedOrNone(seen.uo, 2) + QStringLiteral("    Ul : ") + LocaleFixedOrNone(seen.ul, 2)
                             + QStringLiteral("    ( ") + RoadObserverText(int(lane) + 1, true)
                             + QStringLiteral(" / %1 )").arg(r.grid.lanes)
                             + QStringLiteral("   Ti : ") + LocaleFixedOrNone(seen.ti, 1) + QStringLiteral("% (")
                             + Message("TIINIMsg", "initial flux") + QStringLiteral(")")};
    } else {
        // The illuminance summary has two lines: the averages and extremes, then Uo and REI.
        shown.summary = {Message("EVMSG", "illuminance distribution") + QStringLiteral("     ")
                             + Message("EMMSG", "average illuminance") + QStringLiteral(" : ") + LocaleFixed(r.eav, 2)
                             + QStringLiteral(" lx   Emax : ") + LocaleFixed(r.emax, 2) + QStringLiteral(" lx   Emin : ")
                             + LocaleFixed(r.emin, 2) + QStringLiteral(" lx"),
                         QStringLiteral("Uo : ") + LocaleFixedOrNone(r.uoE, 2) + QStringLiteral("   REI : ")
                             + LocaleFixedOrNone(r.rei, 2)};
    }
    return shown;
}

// Iso-lines of the grid shown at the levels of the isolux settings; the road runs from left to
// right, y = 0 at the bottom of `d`.
void IsoLines(DrawingSurface &dc, const RoadCalculation &calc, const RoadShown &shown, const IsoluxSettings &levels,
              const Rect &d, int32_t bold, int32_t thin)
{
    const RoadCalcSettings &s = calc.settings;
    IsoObject iso;
    // The cell sizes are width/rows and spacing/columns. If the iso object rejects the grid, no
    // iso-lines are drawn. The grid must be set before UseGrid, TraceLevels and SetViewport follow
    // in this order.
    if (!iso.SetGrid(s.width / shown.rows, s.spacing / shown.columns, s.width, s.spacing))
        return;
    Grid cells(shown.columns, shown.rows);
    for (int i = 0; i < shown.columns; ++i)
        for (int j = 0; j < shown.rows; ++j)
            cells.Put(i + 1, j + 1, shown.cells[size_t(i) * size_t(shown.rows) + size_t(j)]);
    iso.UseGrid(cells);
    // The levels come from the isolux settings together with the statistics of the copied cells.
    iso.TraceLevels(IsoluxLevels(levels, cells.Statistics()));
    iso.SetViewport(d.left, d.top, d.right, d.bottom);
    DrawIsoLines(dc, iso, d, s.boldLines ? bold : thin, bold);
    DrawIsoLabels(dc, iso, d, d.Width() / 20, d.Width() / 30);
}

void ValueTable(DrawingSurface &dc, const RoadShown &shown, const Rect &t, int32_t bold, int32_t thin)
{
    // One extra column holds the Y positions and one extra row the X headers.
    const int columns = int(shown.tableX.size()) + 1, rows = int(shown.tableY.size()) + 1;
    const double cw = double(t.Width()) / columns, rh = double(t.Height()) / rows;
    auto x = [&](int c) { return t.left + Round(c * cw); };
    auto y = [&](int r) { return t.top + Round(r * rh); };
    dc.Pen().SetWidth(thin);
    // Thin rules start at index 2. Index 1, which separates the headers, is drawn bold below, and
    // index 0 and the last one belong to the frame.
    for (int c = 2; c < columns; ++c)
        dc.Line(x(c), t.top, x(c), t.bottom);
    for (int r = 2; r < rows; ++r)
        dc.Line(t.left, y(r), t.right, y(r));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(t);
    dc.Line(t.left, y(1), t.right, y(1));
    dc.Line(x(1), t.top, x(1), t.bottom);
    // Offset by the header row, so `below` counts data rows only.
    for (const int below : shown.boldRows)
        dc.Line(t.left, y(1 + below), t.right, y(1 + below));

    // The numbers keep within their rows: where many lanes make the rows low, the font gives way.
    for (int32_t height = dc.Font().Height(); dc.TextHeight(QStringLiteral("A")) > 0.7 * rh && height > 20;) {
        // Each pass cuts the font by 5 % (integer, rounding down) until "A" fits 70 % of a row or
        // the height reaches 20. The smaller font stays set after the table.
        height = height * 19 / 20;
        dc.Font().SetHeight(height);
    }
    const int32_t th = dc.TextHeight(QStringLiteral("A"));
    const int32_t inset = dc.TextWidth(QStringLiteral("l"));
    const int32_t headerTop = t.top + Round(0.4 * th);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(t.left + inset, headerTop, QStringLiteral("Y"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(x(1) - inset, headerTop, QStringLiteral("X"));
    for (size_t k = 0; k < shown.tableX.size(); ++k)
        dc.TextOut(x(int(k) + 2) - inset, headerTop, LocaleFixed(shown.tableX[k], 2));
    for (size_t p = 0; p < shown.tableY.size(); ++p) {
        // The numbers start 0.3 of a row height below their row's top rule and are right-aligned,
        // inset by the width of "l".
        const int32_t top = y(int(p) + 1) + Round(0.3 * rh);
        dc.TextOut(x(1) - inset, top, LocaleFixed(shown.tableY[p], 2));
        for (size_t k = 0; k < shown.tableX.size(); ++k)
            dc.TextOut(x(int(k) + 2) - inset, top, LocaleFixed(shown.table[p][k], 2));
    }
}

// The classes after their caption, as many to a line as `width` holds; the lines after the first
// start below the first class (at the caption's width).
QStringList ClassLines(DrawingSurface &dc, const QString &caption, const QStringList &classes, int32_t width)
{
    QStringList lines;
    for (const QString &text : classes) {
        // The first class joins the caption on the first line.
        if (lines.isEmpty()) {
            lines << caption + text;
            continue;
        }
        const QString longer = lines.back() + QStringLiteral("   ") + text;
        // Lines after the first are drawn indented by the caption's width, so that width counts
        // toward the fit. A class that does not fit starts a new line.
        if ((lines.size() == 1 ? 0 : dc.TextWidth(caption)) + dc.TextWidth(longer) <= width)
            lines.back() = longer;
        else
            lines << text;
    }
    return lines;
}

}  // namespace

QStringList RoadSummaryTexts(const RoadCalculation &calc, const RoadStats &st)
{
    // The luminance summary is one line with the shown observer's Ti. The illuminance summary has
    // two lines: the averages, then g1, g2 and SR.
    if (calc.mode == kRoadLuminance) {
        const double ti = calc.observer == 2 ? calc.TI2 : calc.TI1;
        return {Message("LVMSG", "luminance distribution") + QStringLiteral("     ") + Message("LMMSG", "average luminance") +
                QStringLiteral(" : ") + LocaleFixed(st.average, 2) + QString::fromUtf8(" cd/m²      Uo : ") +
                LocaleFixedOrNone(st.uo, 2) + QStringLiteral("    Ul : ") + LocaleFixedOrNone(st.ul, 2) + QStringLiteral("    ( ") +
                RoadObserverText(calc.observer == 2 ? 2 : 1, false) + QStringLiteral(")") +
                QStringLiteral("   Ti : ") + LocaleFixedOrNone(ti, 1) + QStringLiteral("% (10)")};
    }
    return {Message("EVMSG", "illuminance distribution") + QStringLiteral("     ") +
                Message("EMMSG", "average illuminance") + QStringLiteral(" : ") + LocaleFixed(st.average, 2) +
                QStringLiteral(" lx   Emax : ") + LocaleFixed(st.maximum, 2) + QStringLiteral(" lx   Emin : ") +
                LocaleFixed(st.minimum, 2) + QStringLiteral(" lx"),
            Uniformity("g1", st.g1, " < 1:100  ", ")  ") + Uniformity("g2", st.g2, " < 1:100 ", ")") +
                QStringLiteral("   SR : ") + LocaleFixedOrNone(calc.SR, 2)};
}

void DrawRoadDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, RoadCalculation &calc,
                     const IsoluxSettings &levels, Rect &frame)
{
    // `frame` is replaced by the fitted frame for the caller. The given frame is still needed for
    // the metafile mapping.
    const Rect given = frame;
    frame = FitFrameToAspect(frame, kRoadLayoutAspect);
    const Rect f = frame;
    const int32_t h = f.Height();
    const bool luminance = calc.mode == kRoadLuminance;
    const QString title = luminance ? Message("LVMSG", "luminance distribution") : Message("EVMSG", "illuminance distribution");

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.5 * f.Width()), title, metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(RoadFontHeight(f.Width(), 160));
    if (calc.settings.framed)
        dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    const int32_t th = dc.TextHeight(QStringLiteral("A"));

    const bool en13201 = calc.settings.standard == kRoadStandardEn13201;
    RoadShown shown;
    En13201Result result;
    // Under DIN or EN 13201, a failed calculation draws only its error text at the top left of the
    // frame.
    if (en13201 ? !ComputeEn13201(record, calc, result) : !ComputeRoadGrids(record, calc)) {
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(f.left + th, f.top + th, QString::fromStdString(calc.error));
        return;
    }
    if (en13201) {
        shown = En13201Shown(calc, result);
    } else {
        // Under DIN the surround ratio is computed before the statistics, and only for
        // illuminance. The threshold increment is computed only for luminance, after the
        // statistics.
        if (!luminance)
            ComputeSurroundRatio(record, calc);
        const RoadStats stats = RoadStatistics(calc, calc.mode, calc.observer);
        if (luminance)
            ComputeThresholdIncrement(record, calc);
        shown = DinShown(calc, stats);
    }
    Rect d;
    // The plot keeps a 4 : 3 aspect to 0.87 h and is 0.35 h high, starting 0.12 h below the top.
    // For example, h = 9000 gives width 10440, top f.top + 1080 and height 3150.
    const int32_t width = Round(4.0 * Round(0.87 * h) / 3.0);
    d.left = (f.left + f.right) / 2 - width / 2;
    d.right = d.left + width;
    d.top = f.top + Round(0.12 * h);
    d.bottom = d.top + Round(0.35 * h);

    // The classes stand in the summary's font, in as many lines as the diagram's width needs.
    const int32_t summaryFont = RoadFontHeight(f.Width(), 140);
    const QString classesCaption = Message("CLSMsg", "lighting classes EN 13201-2") + QStringLiteral(" : ");
    dc.Font().SetHeight(summaryFont);
    // The class lines are measured in the summary's font, the one they are drawn in.
    const QStringList summary = shown.summary + ClassLines(dc, classesCaption, shown.classes, d.Width());
    dc.Font().SetHeight(RoadFontHeight(f.Width(), 160));
    // Summary lines beyond two take their room from the value table.
    const int32_t extraLines = std::max<int32_t>(0, int32_t(summary.size()) - 2);
    // The table starts 0.59 h below the frame's top and ends 0.07 h above its bottom, less one
    // text height per summary line beyond two.
    const Rect table{d.left, f.top + Round(0.35 * h) + 2 * Round(0.12 * h), d.right,
                      f.bottom - Round(0.07 * h) - extraLines * th};

    // Order: thin axes and grid, bold frame, iso-lines over them, then the legend above.
    Axes(dc, calc, d, h, thin);
    dc.Pen().SetWidth(bold);
    dc.FrameRect(d);
    IsoLines(dc, calc, shown, levels, d, bold, thin);
    Legend(dc, record, calc, en13201 ? result.grid.lanes : 0, d, th);

    const RoadCalcSettings &s = calc.settings;
    // The mounting height and spacing stand 1.5 text heights below the plot, at its left and
    // right.
    const int32_t below = d.bottom + Round(1.5 * th) + Round(0.005 * h);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(d.left, below, Message("LPHMSG", "mounting height") + QStringLiteral(" : ") + LocaleFixed(s.mountingHeight, 1) + QStringLiteral(" m"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(d.right, below, Message("LPDMSG", "spacing") + QStringLiteral(" : ") + LocaleFixed(s.spacing, 1) + QStringLiteral(" m"));

    const int32_t line = f.bottom - Round(1.5 * th);
    const QString lead = title + QStringLiteral("     ");
    // The figures stay within the diagram's width, in a smaller font where they must; their lines
    // after the first start below the values of the first. The classes keep the summary's font,
    // at the left, their lines after the first below the first class.
    const qsizetype figures = shown.summary.size();
    const auto indent = [&](qsizetype k) {
        return k == 0 || k == figures ? 0 : dc.TextWidth(k < figures ? lead : classesCaption);
    };
    const auto figuresWidth = [&] {
        int32_t widest = 0;
        for (qsizetype k = 0; k < figures; ++k)
            widest = std::max(widest, indent(k) + dc.TextWidth(summary[k]));
        return widest;
    };
    dc.Font().SetHeight(summaryFont);
    // The last line ends where two lines of the summary's font below `line` end.
    int32_t top = line - th / 3 + 2 * dc.TextHeight(QStringLiteral("A"));
    int32_t figuresFont = summaryFont;
    // The figures shrink by 5 % steps until the widest fits the plot's width, but not below half
    // the summary's font.
    while (figuresWidth() > d.Width() && figuresFont > summaryFont / 2) {
        figuresFont = figuresFont * 19 / 20;
        dc.Font().SetHeight(figuresFont);
    }
    const auto fontOf = [&](qsizetype k) { return k < figures ? figuresFont : summaryFont; };
    for (qsizetype k = 0; k < summary.size(); ++k) {
        dc.Font().SetHeight(fontOf(k));
        top -= dc.TextHeight(summary[k]);
    }
    // A single line is placed at `line` itself, not bottom-aligned.
    if (summary.size() == 1)
        top = line;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    for (qsizetype k = 0; k < summary.size(); ++k) {
        dc.Font().SetHeight(fontOf(k));
        dc.TextOut(d.left + indent(k), top, summary[k]);
        top += dc.TextHeight(summary[k]);
    }
    // The summary's font is restored before the table, whose fit loop starts from the current
    // font.
    dc.Font().SetHeight(summaryFont);

    ValueTable(dc, shown, table, bold, thin);
}

}  // namespace brisel
