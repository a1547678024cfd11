#include <gtest/gtest.h>

#include "calc/common/viewfactor.h"

namespace brisel {
namespace {

// The three-surface room gives the CIE 190 (Table 5) transfer factors F_T: walls from floor,
// walls from walls minus 1, walls from ceiling, rooms in H with H = 1.
TEST(ThreeSurfaceTransfer, MeetsTheCie190TransferFactors)
{
    struct Case {
        double x, y, ceiling, walls, fw, ww, cw;
    };
    const Case cases[] = {
        {2, 2, 0.7, 0.5, 0.220, 0.422, 0.646}, {4, 8, 0.7, 0.5, 0.115, 0.211, 0.307},
        {12, 8, 0.7, 0.5, 0.071, 0.133, 0.183}, {2, 2, 0.3, 0.3, 0.157, 0.181, 0.227},
        {4, 4, 0.5, 0.3, 0.114, 0.129, 0.244}, {8, 6, 0.7, 0.3, 0.088, 0.098, 0.231},
    };
    for (const Case &c : cases) {
        const RoomTransfer t = ThreeSurfaceTransfer(c.x, c.y, 1, 0.2, c.walls, c.ceiling);
        EXPECT_NEAR(t[rsWalls][rsFloor], c.fw, 0.0006) << c.x << "x" << c.y;
        EXPECT_NEAR(t[rsWalls][rsWalls] - 1, c.ww, 0.0006) << c.x << "x" << c.y;
        EXPECT_NEAR(t[rsWalls][rsCeiling], c.cw, 0.0006) << c.x << "x" << c.y;
    }
}

TEST(ThreeSurfaceTransfer, BlackRoomAndViewFactorLimits)
{
    const RoomTransfer t = ThreeSurfaceTransfer(3, 5, 1, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(t[i][j], i == j ? 1.0 : 0.0, 1e-12);
    // Two unit squares at distance 1: 0.1998 (the classic value); far apart: the inverse square.
    EXPECT_NEAR(ParallelRectanglesViewFactor(1, 1, 1), 0.19982, 1e-5);
    EXPECT_NEAR(ParallelRectanglesViewFactor(1, 1, 100), 1 / (3.14159265358979 * 1e4), 1e-8);
}

}  // namespace
}  // namespace brisel
