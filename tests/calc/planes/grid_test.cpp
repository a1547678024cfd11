// Grids: statistics, interpolation, cells to nodes and resampling.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/planes/grid.h"

using namespace brisel;

namespace {

// A cell grid nx x ny of dx x dy cells holding f at the cell centres.
template <typename F>
Grid CellGrid(int nx, int ny, double dx, double dy, F f)
{
    Grid g(nx, ny);
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i)
            g.Put(i, j, float(f((i - 0.5) * dx, (j - 0.5) * dy)));
    return g;
}

TEST(Grid, StatisticsOverTheCellsOnly)
{
    Grid g(3, 2);
    g.Put(0, 0, -50);  // column 0 and row 0 are not cells
    const float cells[2][3] = {{2, 4, 6}, {8, 10, 6}};
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i)
            g.Put(i, j, cells[j - 1][i - 1]);
    const GridStats s = g.Statistics();
    EXPECT_FLOAT_EQ(s.Min, 2);
    EXPECT_FLOAT_EQ(s.Max, 10);
    EXPECT_FLOAT_EQ(s.Average, 6);
    EXPECT_FLOAT_EQ(s.G1, 2.0f / 6);
    EXPECT_FLOAT_EQ(s.G2, 0.2f);
    const GridStats row = g.RowStatistics(2);
    EXPECT_FLOAT_EQ(row.Min, 6);
    EXPECT_FLOAT_EQ(row.Max, 10);
    EXPECT_FLOAT_EQ(row.Average, 8);

    const GridStats zero = Grid(2, 2).Statistics();  // g1 and g2 are 0, not a division by 0
    EXPECT_EQ(zero.G1, 0);
    EXPECT_EQ(zero.G2, 0);
    EXPECT_EQ(Grid().Statistics().Average, 0);
}

TEST(Grid, InterpolatesBilinearlyAndHoldsTheLastRowAndColumn)
{
    Grid g(1, 1);
    g.Put(0, 0, 0);
    g.Put(1, 0, 10);
    g.Put(0, 1, 20);
    g.Put(1, 1, 50);
    struct Case {
        double y, x;
        float expected;
    } cases[] = {
        {0, 0, 0}, {0, 0.5, 5}, {0.5, 0, 10}, {0.5, 0.5, 20}, {1, 1, 50}, {0.25, 1, 20},
        {3, 3, 50},  // outside: clamped to the corner
    };
    for (const Case &c : cases)
        EXPECT_NEAR(g.Interpolate(c.y, c.x), c.expected, 1e-5) << c.y << "," << c.x;
}

TEST(CellsToNodes, ReproducesALinearFieldAtEveryNode)
{
    // Cell averages of a linear field equal its centre values; the interior average and the
    // edge and corner extrapolation are exact for it.
    const auto f = [](double x, double y) { return 3 + 2 * x + 0.5 * y; };
    const NodeGrid n = CellsToNodes(CellGrid(5, 4, 1.0, 2.0, f), 1.0, 2.0);
    ASSERT_EQ(n.Values.UpperColumn(), 5);
    ASSERT_EQ(n.Values.UpperRow(), 4);
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 5; ++i)
            EXPECT_NEAR(n.Values.Get(i, j), f(i * 1.0, j * 2.0), 1e-4) << i << "," << j;
}

TEST(CellsToNodes, EdgesDoNotGoNegative)
{
    // Steeply falling towards x = 0: the extrapolated left edge would be negative.
    const NodeGrid n = CellsToNodes(CellGrid(4, 3, 1, 1, [](double x, double) { return 10 * x - 4; }), 1, 1);
    for (int j = 0; j <= 3; ++j)
        EXPECT_EQ(n.Values.Get(0, j), 0.0f);
    EXPECT_NEAR(n.Values.Get(1, 1), 6, 1e-5);
}

TEST(Resample, SixtyByFortyFiveCellsOnTwelveByNineMetres)
{
    const auto f = [](double x, double y) { return 100 - x * x - y; };
    int failed = -1;
    const NodeGrid fine = Resample(CellGrid(60, 45, 0.2, 0.2, f), 0.2, 0.2, 12, 9, 48, &failed);
    EXPECT_EQ(fine.Values.UpperColumn(), 64);
    EXPECT_EQ(fine.Values.UpperRow(), 48);
    EXPECT_DOUBLE_EQ(fine.SpacingX, 0.1875);
    EXPECT_DOUBLE_EQ(fine.SpacingY, 0.1875);
    EXPECT_EQ(failed, 0);
    // Inside, bilinear resampling of a smooth field stays within the curvature error.
    EXPECT_NEAR(fine.Values.Get(32, 24), f(6, 4.5), 0.05);
}

TEST(Resample, RefusesEmptyPlanesAndCountsNodesThatCannotBeComputed)
{
    const Grid cells = CellGrid(4, 4, 1, 1, [](double, double) { return 1.0; });
    EXPECT_TRUE(Resample(cells, 1, 1, 0, 4).Values.Empty());
    EXPECT_TRUE(Resample(cells, 1, 1, 4, -1).Values.Empty());
    EXPECT_TRUE(Resample(cells, 0, 1, 4, 4).Values.Empty());
    EXPECT_TRUE(Resample(Grid(), 1, 1, 4, 4).Values.Empty());

    Grid bad = cells;
    bad.Put(2, 2, NAN);
    int failed = 0;
    const NodeGrid fine = Resample(bad, 1, 1, 4, 4, 8, &failed);
    EXPECT_GT(failed, 0);
    for (int j = 0; j <= fine.Values.UpperRow(); ++j)
        for (int i = 0; i <= fine.Values.UpperColumn(); ++i)
            ASSERT_TRUE(std::isfinite(fine.Values.Get(i, j)));
}

}  // namespace
