// Grids of single values over a rectangular plane: the cell grid a calculation fills and the
// node grid the iso-line tracer reads, with statistics, bilinear interpolation and the
// conversion of cells to nodes.
//
// A grid has columns 0..UpperColumn() and rows 0..UpperRow(), index 0 included. A cell grid
// keeps its values at columns 1..nx and rows 1..ny (column 0 and row 0 unused); a node grid
// uses 0..nx and 0..ny. x runs along the columns (drawn to the right), y along the rows
// (drawn upwards); positions are in metres.
#pragma once

#include <cstddef>
#include <vector>

namespace brisel {

// Minimum, maximum, average, g1 = min / average and g2 = min / max (0 when the divisor is 0).
struct GridStats {
    float Min = 0;
    float Max = 0;
    float Average = 0;
    float G1 = 0;
    float G2 = 0;
};

class Grid {
public:
    Grid() = default;
    // Columns 0..upperColumn, rows 0..upperRow, all 0. Negative sizes give an empty grid.
    Grid(int upperColumn, int upperRow);

    bool Empty() const { return mValues.empty(); }
    int UpperColumn() const { return mN; }
    int UpperRow() const { return mM; }
    // No range check: callers stay inside 0..UpperColumn, 0..UpperRow.
    float Get(int column, int row) const { return mValues[Index(column, row)]; }
    void Put(int column, int row, float value) { mValues[Index(column, row)] = value; }

    // Over the cells 1..UpperColumn x 1..UpperRow (min starts at 1e6, max at -1e6).
    GridStats Statistics() const;
    // Over columns 1..UpperColumn of one row.
    GridStats RowStatistics(int row) const;
    // Bilinear between the four elements around (x, y) in index units; x and y are clamped
    // into the grid, and the last column and row use themselves as their upper neighbours.
    float Interpolate(double y, double x) const;

private:
    GridStats RangeStatistics(int firstRow, int lastRow) const;
    size_t Index(int column, int row) const { return size_t(row) * size_t(mN + 1) + size_t(column); }

    int mN = -1;
    int mM = -1;
    std::vector<float> mValues;
};

// A node grid with its node spacing in metres (node i at x = i * SpacingX).
struct NodeGrid {
    Grid Values;
    double SpacingX = 0;
    double SpacingY = 0;
};

// Node values from cell averages: interior nodes average their four cells, edge and corner
// nodes extrapolate linearly from the cells and the node inside (negative results become 0).
// Needs at least 1 x 1 cells; node spacing = the cell size dx, dy.
NodeGrid CellsToNodes(const Grid &cells, double dx, double dy);

// The fine node grid of a width x depth plane whose cells are dx x dy: the shorter side gets
// `target` intervals, the longer one proportionally more, so the spacing is near square.
// Values are interpolated bilinearly between the nodes of CellsToNodes. A node that comes out
// not finite stays 0 and is counted in *failedNodes (when given). An empty grid is returned
// when a size or spacing is not positive or the cell grid is empty.
NodeGrid Resample(const Grid &cells, double dx, double dy, double width, double depth,
                  int target = 48, int *failedNodes = nullptr);

}  // namespace brisel
