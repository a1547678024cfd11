/*
 * Draws the intensity table in cd/klm. ComputeTableGrid derives the gamma rows and C columns from
 * the record's symmetry and the settings, and Layout sizes cells and splits the grid into pages.
 * NextBlock advances PageCounter in TableSettings, so repeated calls to DrawIntensityTable walk
 * through the pages one or two blocks at a time. IntensityTablePageCount tells how many calls that
 * takes, and MeasureIntensityTable stores the per-page counts and shrinks the frame to one block.
 */
#include "output/diagrams/intensitytable.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

bool HasFraction(double v)
{
    // True when the value rounded to tenths has a nonzero tenth: 7.5 gives 75 and true, 10.02
    // gives 100 and false.
    return RoundEven(10.0 * v) % 10 != 0;
}

int32_t CeilDiv(int64_t a, int64_t b)
{
    // Ceiling division, where a non-positive divisor counts as one page: 25 columns at 10 per page
    // give 3.
    return b > 0 ? int32_t((a + b - 1) / b) : 1;
}

// Mean of the stored intensities of gamma index j over the stored planes.
double StoredMean(const PhotometricRecord &record, int j)
{
    // Uses stored grid values at indices 1..Mc without interpolation; with no planes the mean is
    // 0.
    double sum = 0;
    for (int i = 1; i <= record.Mc; ++i)
        sum += record.Value(i, j);
    return record.Mc > 0 ? sum / record.Mc : 0;
}

// Mean of I(C, γ) over the stored planes.
double PlaneMean(const PhotometricRecord &record, double gamma)
{
    double sum = 0;
    for (int i = 1; i <= record.Mc; ++i)
        sum += record.Lookup(float(gamma), record.CAngle(i));
    return record.Mc > 0 ? sum / record.Mc : 0;
}

bool UsesStoredPlanes(const PhotometricRecord &record, const TableSettings &s)
{
    // Stored plane angles are used only in grid mode 0, either without symmetry (Isym 0) or on an
    // uneven grid (flag 2) when Isym is not 1.
    return s.gridMode == 0 && (record.Isym == 0 || (record.Isym != 1 && (record.GridFlags & 2)));
}

}  // namespace

void ComputeTableGrid(const PhotometricRecord &record, TableSettings &s)
{
    // The user's gamma step is taken only when it is positive and rounds below 91, otherwise the
    // record's Dg. The !(step > 0) test also catches NaN and falls back to 5.
    double step = s.userGammaStep > 0 && RoundEven(s.userGammaStep) < 91 ? double(s.userGammaStep) : double(record.Dg);
    if (!(step > 0))
        step = 5;
    double first = record.FirstGamma, last = record.LastGamma;
    if (s.gridMode == 1) {
        // The steps the settings dialog offers; any other (a step stored from the distribution's
        // own grid) gives 15 degrees, as the dialog shows it.
        if (std::find(std::begin(kTableCSteps), std::end(kTableCSteps), s.cStep) == std::end(kTableCSteps))
            s.cStep = 15;
        s.firstC = 0;
        s.lastC = 360 - s.cStep;
        s.ColumnCount = std::max<int32_t>(1, int32_t(std::trunc(360.0 / s.cStep)));
        // Rows whose mean over all planes is below zeroLimit are dropped from either end, in steps
        // of the table step. For example, a downlight lit only from 0° to 90° keeps no rows above
        // 90°.
        if (s.omitLeadingZeros)
            while (PlaneMean(record, first) < s.zeroLimit && first < 180)
                first += step;
        if (s.omitTrailingZeros)
            while (PlaneMean(record, last) < s.zeroLimit && last > 0)
                last -= step;
        // A table of nothing but zeros keeps one row.
        last = std::max(last, first);
    } else {
        int j = 1;
        // Grid mode 0 trims on the stored gamma indices. The first row is then capped at 90 and
        // the last raised to 90, so the table always reaches 90°; a first value of 120 becomes 90.
        if (s.omitLeadingZeros)
            while (j < record.Ng && StoredMean(record, j) < s.zeroLimit && record.GammaAngle(j) < 180)
                first = record.GammaAngle(++j);
        first = std::min(first, 90.0);
        j = record.Ng;
        if (s.omitTrailingZeros)
            while (j > 1 && StoredMean(record, j) < s.zeroLimit && record.GammaAngle(j) > 0)
                last = record.GammaAngle(--j);
        last = std::max(last, 90.0);
        const double cStep = record.Dc > 0 ? record.Dc : record.CStepMin;
        const bool uneven = record.GridFlags & 2;
        auto grid = [&](double from, double to) {
            s.firstC = float(from);
            s.lastC = float(to);
            s.cStep = float(cStep);
            // An uneven grid or a missing step uses the stored plane count. Otherwise the count
            // comes from the range: 0..180 at 15° gives 13 columns, and the 1e-9 keeps 12.9999
            // from truncating to 12.
            s.ColumnCount = uneven || !(cStep > 0)
                                ? record.Mc
                                : int32_t(std::trunc((to - from) / cStep + 1e-9)) + 1;
        };
        // Isym 0 shows every stored plane; 1 gets ten fixed columns from 0 to 90 in steps of 10; 2
        // spans 0–180, 3 spans 90–270 and any other value 0–90.
        switch (record.Isym) {
        case 0:
            s.firstC = 0;
            s.lastC = record.Mc > 0 ? record.CAngle(record.Mc) : 0;
            s.cStep = float(cStep);
            s.ColumnCount = record.Mc;
            break;
        case 1:
            s.firstC = 0;
            s.lastC = 90;
            s.cStep = 10;
            s.ColumnCount = 10;
            break;
        case 2: grid(0, 180); break;
        case 3: grid(90, 270); break;
        default: grid(0, 90); break;
        }
        s.ColumnCount = std::max<int32_t>(1, s.ColumnCount);
    }
    // The compact table in grid mode 0 shows the full gamma range, which discards the zero
    // trimming above.
    if (s.compact && s.gridMode != 1) {
        first = record.FirstGamma;
        last = record.LastGamma;
    }
    s.firstGamma = float(first);
    s.lastGamma = float(last);
    s.GammaStep = float(step);
    // For example, 0..180 at 5° gives 37 rows, with 1e-9 guarding against truncating 35.99999 to
    // 35.
    s.RowCount = int32_t(std::trunc((last - first) / step + 1e-9)) + 1;
}

double TableColumnAngle(const PhotometricRecord &record, const TableSettings &s, int32_t column)
{
    // Stored planes: column k reads plane k + 1, clamped to 1..Mc. Otherwise the angle is firstC +
    // k * cStep.
    if (UsesStoredPlanes(record, s) && record.Mc > 0)
        return record.CAngle(std::clamp<int32_t>(column + 1, 1, record.Mc));
    return s.firstC + double(column) * s.cStep;
}

namespace {

// The layout of a table and the block of rows and columns on one page.
struct TableLayout {
    Rect frame;
    int32_t bold = 0, thin = 0;
    int32_t u = 0;            // cell width
    int32_t h = 0;            // row height
    int decimals = 0;
    // The number of header rows above the data (2 or 4), from HeaderRows.
    int32_t headerRows = 1;   // A
    int32_t dataRowsPerPage = 1, dataColumnsPerPage = 1;
    int32_t columnPages = 1, rowPages = 1;
};

struct TableBlock {
    int32_t firstRow = 0, rows = 0;
    int32_t firstColumn = 0, columns = 0;
};

// Isym 1 and 4 get four header rows because ColumnHeader names up to four C planes per column
// there; every other case gets two.
int32_t HeaderRows(const PhotometricRecord &record, const TableSettings &s)
{
    // The table names its unit in a corner row of its own.
    constexpr int32_t least = 2;
    if (s.gridMode == 1 || record.Isym == 0)
        return least;
    return record.Isym == 1 || record.Isym == 4 ? 4 : least;
}

// The first item and the number of items of page index (0-based) when count items are spread
// evenly over pages: their numbers differ by one at most, so no last page keeps a lone row.
std::pair<int32_t, int32_t> EvenShare(int32_t count, int32_t pages, int32_t index)
{
    if (pages < 1)
        return {0, count};
    // For example, 37 rows on 3 pages start at 0, 12 and 24 and end at 37, which gives 12, 12 and
    // 13 rows.
    const auto start = [&](int32_t i) { return int32_t(int64_t(i) * count / pages); };
    return {start(index), start(index + 1) - start(index)};
}

// Frame, fonts, grid and paging (the fitted frame is written back outside metafile mode).
TableLayout Layout(DrawingSurface &dc, const PhotometricRecord &record, TableSettings &s, bool metafile,
                    Rect &frame)
{
    TableLayout t;
    // The frame is fitted to the polar aspect only for a full table on screen or paper.
    if (!metafile && !s.compact)
        frame = FitFrameToAspect(frame, kPolarAspect);
    t.frame = frame;
    ComputeTableGrid(record, s);
    SetTitleFont(dc, Round(0.4 * frame.Width()), QStringLiteral("Lichtstärkeverteilung"), metafile);
    t.bold = CurrentDrawingState().boldLineWidth;
    t.thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(metafile ? 112 : s.compact ? 150 : 180);
    const int32_t zero = dc.TextWidth(QStringLiteral("0"));
    // Decimals and cell width come from the digits of Imax. Imax 1234 gives d = 3, no decimals and
    // cells 7 zeros wide; Imax 250 gives d = 2, one decimal and 7 zeros.
    const int64_t d = int64_t(std::trunc(Log10(record.Imax)));
    t.decimals = d > 2 ? 0 : 1;
    t.u = std::max<int32_t>(1, d > 2 ? zero * int32_t(d + 4) : 7 * zero);
    t.h = std::max<int32_t>(1, Round(1.3 * dc.TextHeight(QStringLiteral("0"))));
    t.headerRows = HeaderRows(record, s);

    // Page sizes stored by MeasureIntensityTable take precedence, so later drawing pages match the
    // measured blocks.
    if (s.PageRows > 0 && s.PageColumns > 0) {
        t.dataRowsPerPage = s.PageRows;
        t.dataColumnsPerPage = s.PageColumns;
    } else {
        // The two label columns and the header rows count in the fit and are then taken off to
        // leave the data cells per page.
        const int64_t columns = int64_t(s.ColumnCount) + 2;
        const int64_t rows = int64_t(s.RowCount) + t.headerRows;
        const int64_t rowsPerPage = std::min<int64_t>(frame.Height() / t.h, rows);
        const int64_t columnsPerPage = std::min<int64_t>(frame.Width() / t.u, columns);
        // Label columns and header rows repeat on every page; each page holds at least one value.
        t.dataColumnsPerPage = int32_t(std::max<int64_t>(1, columnsPerPage - 2));
        t.dataRowsPerPage = int32_t(std::max<int64_t>(1, rowsPerPage - t.headerRows));
    }
    t.columnPages = CeilDiv(s.ColumnCount, t.dataColumnsPerPage);
    t.rowPages = CeilDiv(s.RowCount, t.dataRowsPerPage);
    s.PageTotal = t.columnPages * t.rowPages;
    return t;
}

// Whether a page holds a second column block below the first: a wide table of few rows.
bool SecondBlockFits(const TableLayout &t, const TableSettings &s, const Rect &frame)
{
    const int32_t rows = s.RowCount + t.headerRows;
    // A second block is placed only when the columns need several pages, the rows fit on one, and
    // two blocks plus one spacer row fit in the height.
    return t.columnPages > 1 && t.rowPages == 1 && int64_t(2 * rows + 1) * t.h <= frame.Height();
}

// Advances the page counter and returns the block of its page.
TableBlock NextBlock(const TableLayout &t, TableSettings &s)
{
    // The counter wraps to 1 after the last page, or when it is out of range, so drawing cycles
    // through the pages.
    if (++s.PageCounter > s.PageTotal || s.PageCounter < 1)
        s.PageCounter = 1;
    const int32_t counter = s.PageCounter;
    // Column pages vary fastest. With 3 column pages, counters 1, 2 and 3 give column pages 1–3 of
    // row page 1, and counter 4 gives column page 1 of row page 2.
    const int32_t g = counter % t.columnPages == 0 ? t.columnPages : counter % t.columnPages;
    const int32_t p = CeilDiv(counter, t.columnPages);
    TableBlock b;
    std::tie(b.firstRow, b.rows) = EvenShare(s.RowCount, t.rowPages, p - 1);
    std::tie(b.firstColumn, b.columns) = EvenShare(s.ColumnCount, t.columnPages, g - 1);
    return b;
}

QString CText(double c)
{
    const int64_t whole = RoundEven(c);
    // Right-aligned header text gets more spaces for fewer digits so that the C letters line up: 0
    // gets five spaces, 7.5 and 45 three, 180 one.
    const QString prefix = whole == 0 ? QStringLiteral("C     ")
                           : c < 100  ? QStringLiteral("C   ")
                                      : QStringLiteral("C ");
    return prefix + LocaleFixed(c, HasFraction(c) ? 1 : 0);
}

// The C values a column stands for, one per header row.
std::vector<double> ColumnHeader(const PhotometricRecord &record, const TableSettings &s, double c)
{
    // Tenths of a degree let the symmetry cases compare angles exactly.
    const int64_t t = RoundEven(10.0 * c);
    if (s.gridMode == 1 || record.Isym == 0)
        return {c};
    switch (record.Isym) {
    case 2:
        // Mirrored about the C0–C180 plane: column 30 also stands for 330.
        if (t == 0 || t == 1800)
            return {c};
        return {c, 360 - c};
    case 3: {
        if (t == 900 || t == 2700)
            return {c};
        // Mirrored about C90–C270: 60 pairs with 120, and 300 pairs with 240, listed smaller
        // first.
        const double mirror = std::fmod(540 - c, 360);  // 180 − C, taken modulo 360
        return {std::min(c, mirror), std::max(c, mirror)};
    }
    default:
        if (t == 0)
            return {c, 180};
        if (t == 900)
            return {c, 270};
        // Quadrant symmetry: 30 stands for 30, 150, 210 and 330; 0 for 0 and 180; 90 for 90 and
        // 270.
        return {c, 180 - c, 180 + c, 360 - c};
    }
}

void DrawBlock(DrawingSurface &dc, const PhotometricRecord &record, const TableSettings &s, const TableLayout &t,
               const TableBlock &b, int32_t offset)
{
    const Rect &f = t.frame;
    const int32_t A = t.headerRows, u = t.u, h = t.h;
    const int32_t top = f.top + offset;
    const int32_t x0 = f.left + t.bold, y0 = top + t.bold;
    // Two label columns plus the block's columns; half a bold pen is taken off so the border stays
    // inside the cells.
    const int32_t xr = x0 + (b.columns + 2) * u - t.bold / 2;
    const int32_t yb = y0 + (b.rows + A) * h - t.bold / 2;
    const int32_t yHeader = y0 + A * h;

    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(t.bold);
    dc.FrameRect(x0, y0, xr, yb);
    dc.Line(x0 + 2 * u, y0, x0 + 2 * u, yb);
    dc.Line(x0 + 2 * u, yHeader, xr, yHeader);
    dc.Pen().SetWidth(t.thin);
    dc.Line(x0, yHeader, x0 + 2 * u, yHeader);
    for (int32_t j = 1; j < b.columns; ++j)
        dc.Line(x0 + (2 + j) * u, y0, x0 + (2 + j) * u, yb);
    for (int32_t i = 1; i < b.rows; ++i)
        dc.Line(x0, yHeader + i * h, xr, yHeader + i * h);

    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    // The 40-twip inset keeps right-aligned text clear of each cell's right line.
    dc.TextOut(f.left + 2 * u - 40, top + h / 5, QStringLiteral("cd/klm"));
    dc.TextOut(f.left + 2 * u - 40, top + h / 5 + (A - 1) * h, QStringLiteral("γ / °"));
    const int gammaDecimals = HasFraction(s.GammaStep) ? 1 : 0;
    for (int32_t i = 0; i < b.rows; ++i) {
        // Row angles continue from the block's first row, so every page labels its own gamma
        // values.
        const double gamma = s.firstGamma + double(b.firstRow + i) * s.GammaStep;
        const int32_t y = y0 + (A + i) * h + 15;
        dc.TextOut(f.left + Round(1.5 * u) - 40, y, LocaleFixed(gamma, gammaDecimals));
        for (int32_t j = 0; j < b.columns; ++j) {
            const double c = TableColumnAngle(record, s, b.firstColumn + j);
            dc.TextOut(x0 + (j + 3) * u - 40, y,
                       LocaleFixed(record.Lookup(float(gamma), float(c)), t.decimals));
        }
    }
    for (int32_t j = 0; j < b.columns; ++j) {
        const double c = TableColumnAngle(record, s, b.firstColumn + j);
        const std::vector<double> header = ColumnHeader(record, s, c);
        for (size_t r = 0; r < header.size(); ++r)
            dc.TextOut(f.left + (j + 3) * u - 40, top + h / 5 + int32_t(r) * h, CText(header[r]));
    }
}

}  // namespace

void DrawIntensityTable(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile,
                        bool, TableSettings &settings, Rect &frame)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, frame);
    const TableLayout t = Layout(dc, record, settings, metafile, frame);
    if (settings.framed)
        dc.FrameRect(frame.left, frame.top, frame.right - t.thin, frame.bottom - t.bold);
    const TableBlock first = NextBlock(t, settings);
    DrawBlock(dc, record, settings, t, first, 0);
    // The second block is drawn only if another page remains, which matches the halved count of
    // IntensityTablePageCount.
    if (SecondBlockFits(t, settings, frame) && settings.PageCounter < settings.PageTotal) {
        const TableBlock second = NextBlock(t, settings);
        // The second block starts below the first block's rows and headers plus one spare row.
        DrawBlock(dc, record, settings, t, second, (first.rows + t.headerRows + 1) * t.h);
    }
}

int32_t IntensityTablePageCount(PhotometricRecord &record, DeviceContext &target, Rect frame, bool metafile,
                                TableSettings &settings)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, frame);
    const TableLayout t = Layout(dc, record, settings, metafile, frame);
    // With two blocks per page the call count is half the pages, rounded up: 5 pages take 3 calls.
    return SecondBlockFits(t, settings, frame) ? CeilDiv(settings.PageTotal, 2) : settings.PageTotal;
}

void MeasureIntensityTable(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile,
                           bool, TableSettings &settings, Rect &frame)
{
    DrawingSurface dc(target, metafile);
    const TableLayout t = Layout(dc, record, settings, metafile, frame);
    // This also advances the counter, so the frame is sized to the block that the next page
    // position gives.
    const TableBlock b = NextBlock(t, settings);
    settings.PageRows = t.dataRowsPerPage;
    settings.PageColumns = t.dataColumnsPerPage;
    // The frame shrinks to one block plus a bold line on each side, the size a graphic file of the
    // table is given.
    frame = {frame.left, frame.top, frame.left + (b.columns + 2) * t.u + 2 * t.bold,
             frame.top + (b.rows + t.headerRows) * t.h + 2 * t.bold};
}

}  // namespace brisel
