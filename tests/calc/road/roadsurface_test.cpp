#include <gtest/gtest.h>

#include <cmath>

#include "calc/road/roadsurface.h"

namespace brisel {
namespace {

constexpr int kSurfacesWithTable[] = {1, 2, 3, 4, kRoadSurfaceC1, kRoadSurfaceC2};

// Q0 of the tables, the first row (r x 10^4 at tan gamma = 0, equal for every beta) and the
// beta and tan gamma axes, as published.
TEST(RoadSurfaceTest, TablesHoldThePublishedReferenceValues)
{
    struct Case {
        int surface;
        float q0;
        float firstRow;
    };
    const Case cases[] = {{1, 0.10f, 655}, {2, 0.07f, 390}, {3, 0.07f, 294}, {4, 0.08f, 264},
                          {kRoadSurfaceC1, 0.10f, 770}, {kRoadSurfaceC2, 0.07f, 329}};
    const float betas[] = {0, 2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
    for (const Case &c : cases) {
        SCOPED_TRACE(RoadSurfaceName(c.surface));
        RoadSurface surface;
        ASSERT_TRUE(surface.SelectSurface(c.surface));
        const RoadSurface::Table &m = surface.Cells();
        EXPECT_FLOAT_EQ(surface.ReferenceQ0(), c.q0);
        for (int column = 1; column < RoadSurface::kColumns; ++column) {
            EXPECT_EQ(m[0][column], betas[column - 1]);
            EXPECT_FLOAT_EQ(m[1][column], c.firstRow * 1e-4f);
        }
        for (int row = 1; row < RoadSurface::kRows; ++row)
            EXPECT_FLOAT_EQ(m[row][0], row <= 9 ? (row - 1) * 0.25f : 2.0f + (row - 9) * 0.5f);
    }
    RoadSurface r3;
    const float row025[] = {326, 326, 321, 321, 317, 312, 308, 308, 303, 298, 294, 280, 271, 262, 258, 253, 249, 244, 240, 240};
    for (int column = 1; column < RoadSurface::kColumns; ++column)
        EXPECT_FLOAT_EQ(r3.Cells()[2][column], row025[column - 1] * 1e-4f);
}

// Q0 is the mean of q = r / cos^3 gamma over the solid angle the table covers; with
// t = tan gamma, q dOmega = r t dt dbeta and dOmega = t / (1 + t^2)^1.5 dt dbeta. Summed over
// the cells whose corners are all tabulated. A table read at the wrong scale, with shifted
// rows or columns, misses its nominal Q0 by far more than 5 %.
TEST(RoadSurfaceTest, IntegratedQ0MatchesTheNominalValue)
{
    for (int n : kSurfacesWithTable) {
        SCOPED_TRACE(RoadSurfaceName(n));
        RoadSurface surface;
        surface.SelectSurface(n);
        const RoadSurface::Table &m = surface.Cells();
        double q = 0.0, omega = 0.0;
        for (int row = 1; row + 1 < RoadSurface::kRows; ++row) {
            for (int column = 1; column + 1 < RoadSurface::kColumns; ++column) {
                const double cell = (m[row + 1][0] - m[row][0]) * (m[0][column + 1] - m[0][column]);
                double qCorners = 0.0, omegaCorners = 0.0;
                bool tabulated = true;
                for (int a : {0, 1}) {
                    for (int b : {0, 1}) {
                        const double t = m[row + a][0], r = m[row + a][column + b];
                        tabulated = tabulated && r > 0.0;
                        qCorners += r * t;
                        omegaCorners += t / std::pow(1.0 + t * t, 1.5);
                    }
                }
                if (tabulated) {
                    q += qCorners * cell;
                    omega += omegaCorners * cell;
                }
            }
        }
        EXPECT_NEAR(q / omega, surface.ReferenceQ0(), 0.05 * surface.ReferenceQ0());
    }
}

TEST(RoadSurfaceTest, LookupReturnsEveryStoredNode)
{
    for (int n : kSurfacesWithTable) {
        RoadSurface surface;
        surface.SelectSurface(n);
        const RoadSurface::Table &m = surface.Cells();
        for (int row = 1; row < RoadSurface::kRows; ++row)
            for (int column = 1; column < RoadSurface::kColumns; ++column)
                ASSERT_EQ(surface.Coefficient(m[0][column], m[row][0]), m[row][column])
                    << RoadSurfaceName(n) << " row " << row << " column " << column;
    }
}

// Between two nodes of a monotone stretch the lookup stays between their values, along beta
// at a tabulated tan gamma and along tan gamma at a tabulated beta. (Plain three-point
// Lagrange overshoots: R1 at tan gamma 0.25 is 619 at beta 10 and 610 at 15 and 20.)
TEST(RoadSurfaceTest, LookupStaysBetweenNeighboursOnMonotoneStretches)
{
    for (int n : kSurfacesWithTable) {
        RoadSurface surface;
        surface.SelectSurface(n);
        const RoadSurface::Table &m = surface.Cells();
        auto check = [&](double beta, double t, float a, float b) {
            const float v = surface.Coefficient(beta, t);
            ASSERT_GE(v, std::min(a, b)) << RoadSurfaceName(n) << " beta " << beta << " t " << t;
            ASSERT_LE(v, std::max(a, b)) << RoadSurfaceName(n) << " beta " << beta << " t " << t;
        };
        for (int row = 1; row < RoadSurface::kRows; ++row)
            for (int c = 1; c + 1 < RoadSurface::kColumns; ++c)
                for (double f : {0.1, 0.3, 0.5, 0.7, 0.9})
                    check(m[0][c] + f * (m[0][c + 1] - m[0][c]), m[row][0], m[row][c], m[row][c + 1]);
        for (int c = 1; c < RoadSurface::kColumns; ++c)
            for (int r = 1; r + 1 < RoadSurface::kRows; ++r)
                for (double f : {0.1, 0.3, 0.5, 0.7, 0.9})
                    check(m[0][c], m[r][0] + f * (m[r + 1][0] - m[r][0]), m[r][c], m[r + 1][c]);
    }
}

TEST(RoadSurfaceTest, OutsideTheTableIsZeroAndBetaCountsByMagnitude)
{
    RoadSurface surface;
    EXPECT_EQ(surface.Coefficient(0.0, 12.01), 0.0f);
    EXPECT_EQ(surface.Coefficient(0.0, -0.01), 0.0f);
    EXPECT_EQ(surface.Coefficient(180.5, 1.0), 0.0f);
    EXPECT_EQ(surface.Coefficient(0.0, std::nan("")), 0.0f);
    EXPECT_EQ(surface.Coefficient(-37.0, 1.3), surface.Coefficient(37.0, 1.3));
    EXPECT_GT(surface.Coefficient(0.0, 12.0), 0.0f);
}

TEST(RoadSurfaceTest, SurfacesWithoutTableFallBackToR3WithAMessage)
{
    struct Case {
        int stored;
        int used;
        double q0;
        const char *named;  // in the message, empty when none
    };
    const Case cases[] = {{2, 2, 0.5, ""}, {kRoadSurfaceC2, kRoadSurfaceC2, 0.5, ""}, {5, 3, 0.07, "N 1"},
                          {8, 3, 0.07, "N 4"}, {0, 3, 0.07, "number 0"}, {11, 3, 0.07, "number 11"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const RoadSurfaceChoice choice = ResolveRoadSurface(c.stored, 0.5);
        EXPECT_EQ(choice.surface, c.used);
        EXPECT_DOUBLE_EQ(choice.q0, c.q0);
        if (*c.named)
            EXPECT_NE(choice.message.find(c.named), std::string::npos) << choice.message;
        else
            EXPECT_TRUE(choice.message.empty());
        RoadSurface surface;
        EXPECT_EQ(surface.SelectSurface(c.stored), c.stored == c.used);
        EXPECT_EQ(surface.Surface(), c.used);
    }
    EXPECT_EQ(RoadSurfaceName(3), "R 3");
    EXPECT_EQ(RoadSurfaceName(6), "N 2");
    EXPECT_EQ(RoadSurfaceName(kRoadSurfaceC1), "C 1");
}

}  // namespace
}  // namespace brisel
