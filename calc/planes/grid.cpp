/*
 * Stores a grid as one row-major float vector of (UpperColumn + 1) x (UpperRow + 1) elements. It
 * computes statistics over a band of rows and bilinear interpolation in index units. Resample
 * first turns cell averages into corner nodes with CellsToNodes. It then interpolates that node
 * grid at each node of a finer, near-square grid, converting metres back to node indices.
 */
#include "calc/planes/grid.h"

#include <algorithm>
#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

Grid::Grid(int upperColumn, int upperRow)
{
    // The grid stays empty with both upper indexes at -1.
    if (upperColumn < 0 || upperRow < 0)
        return;
    mN = upperColumn;
    mM = upperRow;
    mValues.assign(size_t(mN + 1) * size_t(mM + 1), 0.0f);
}

// Statistics of the cells in columns 1..n of rows firstRow..lastRow (min starts at 1e6, max at
// -1e6, as the diagrams expect for an empty range).
GridStats Grid::RangeStatistics(int firstRow, int lastRow) const
{
    double min = 1e6, max = -1e6, sum = 0, count = 0;
    // Rows are clamped to 0..UpperRow; column 0 is always skipped.
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, mM); ++r)
        for (int c = 1; c <= mN; ++c) {
            const double v = Get(c, r);
            min = std::min(min, v);
            max = std::max(max, v);
            sum += v;
            ++count;
        }
    GridStats s;
    s.Min = float(min);
    s.Max = float(max);
    s.Average = count > 0 ? float(sum / count) : 0.0f;
    s.G1 = s.Average != 0 ? s.Min / s.Average : 0.0f;
    s.G2 = s.Max != 0 ? s.Min / s.Max : 0.0f;
    return s;
}

GridStats Grid::Statistics() const
{
    // Row 0 of a cell grid is unused, so it is left out.
    return RangeStatistics(1, mM);
}

GridStats Grid::RowStatistics(int row) const
{
    return RangeStatistics(row, row);
}

float Grid::Interpolate(double y, double x) const
{
    if (Empty())
        return 0.0f;
    // Clamping before truncation keeps c and r inside the grid. For x = 2.3, c = 2 and fx = 0.3;
    // with p00 = 10, p10 = 20, p01 = 30, p11 = 40 and fy = 0.5, a = 13, b = 33 and the result is
    // 23.
    x = std::clamp(x, 0.0, double(mN));
    y = std::clamp(y, 0.0, double(mM));
    const int c = int(x), r = int(y);
    const double p00 = Get(c, r);
    const double p10 = c < mN ? Get(c + 1, r) : p00;
    const double p01 = r < mM ? Get(c, r + 1) : p00;
    const double p11 = c < mN && r < mM ? Get(c + 1, r + 1) : p00;
    const double fx = x - c, fy = y - r;
    const double a = p00 + (p10 - p00) * fx;
    const double b = p01 + (p11 - p01) * fx;
    return float(a + (b - a) * fy);
}

NodeGrid CellsToNodes(const Grid &cells, double dx, double dy)
{
    const int nx = cells.UpperColumn(), ny = cells.UpperRow();
    // Node (i, j) is the corner shared by cells i..i+1 and j..j+1, so nx cells give nodes 0..nx.
    NodeGrid result{Grid(nx, ny), dx, dy};
    if (nx < 1 || ny < 1)
        return {};
    Grid &n = result.Values;
    auto c = [&](int i, int j) { return double(cells.Get(i, j)); };
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i)
            n.Put(i, j, float((c(i, j) + c(i + 1, j) + c(i, j + 1) + c(i + 1, j + 1)) / 4));
    auto edge = [&](int i, int j, double value) { n.Put(i, j, float(std::max(value, 0.0))); };
    for (int i = 1; i < nx; ++i) {
        // An edge node and the inner node are taken to average to the mean of the two cells
        // between them, so edge = cell sum - inner node. Cells 10 and 14 with an inner node of 11
        // give 13. This needs the interior filled first.
        edge(i, 0, c(i, 1) + c(i + 1, 1) - n.Get(i, 1));
        edge(i, ny, c(i, ny) + c(i + 1, ny) - n.Get(i, ny - 1));
    }
    for (int j = 1; j < ny; ++j) {
        edge(0, j, c(1, j) + c(1, j + 1) - n.Get(1, j));
        edge(nx, j, c(nx, j) + c(nx, j + 1) - n.Get(nx - 1, j));
    }
    // A corner is twice its cell minus the diagonal interior node: cell 10 and node 12 give 8.
    edge(0, 0, 2 * c(1, 1) - n.Get(1, 1));
    edge(nx, 0, 2 * c(nx, 1) - n.Get(nx - 1, 1));
    edge(nx, ny, 2 * c(nx, ny) - n.Get(nx - 1, ny - 1));
    edge(0, ny, 2 * c(1, ny) - n.Get(1, ny - 1));
    return result;
}

NodeGrid Resample(const Grid &cells, double dx, double dy, double width, double depth, int target,
                  int *failedNodes)
{
    // Reset before any early return, so callers always read a count.
    if (failedNodes)
        *failedNodes = 0;
    if (!(width > 0 && depth > 0 && dx > 0 && dy > 0 && target > 0) || cells.UpperColumn() < 1
        || cells.UpperRow() < 1)
        return {};
    const NodeGrid nodes = CellsToNodes(cells, dx, dy);
    // The shorter side sets the step: width 10, depth 6 and target 48 give a step of 0.125, so tx
    // = 80 and ty = 48.
    const double step = std::min(width / target, depth / target);
    const int tx = int(std::max<int64_t>(1, RoundEven(width / step)));
    const int ty = int(std::max<int64_t>(1, RoundEven(depth / step)));
    NodeGrid result{Grid(tx, ty), width / tx, depth / ty};
    for (int j = 0; j <= ty; ++j)
        for (int i = 0; i <= tx; ++i) {
            // Node spacing equals the cell size, so dividing by dy and dx gives node indices; y
            // comes first in Interpolate's arguments.
            const float v = nodes.Values.Interpolate(j * result.SpacingY / dy, i * result.SpacingX / dx);
            if (std::isfinite(v))
                result.Values.Put(i, j, v);
            else if (failedNodes)
                ++*failedNodes;
        }
    return result;
}

}  // namespace brisel
