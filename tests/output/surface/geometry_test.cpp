// Pure geometry of the drawing layer: units, scales, polar points, picture fitting, mapping
// and the printer page.
#include "output/diagrams/diagramgeometry.h"
#include "output/sheets/pagegeometry.h"
#include "output/surface/drawstate.h"
#include "output/surface/fitrect.h"
#include "output/surface/drawingsurface.h"
#include "output/surface/viewportmapping.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(Geometry, UnitsAndLineWidths)
{
    EXPECT_EQ(MmToTwips(25.4), 1440);
    EXPECT_EQ(MmToTwips(152.4), 8640);
    EXPECT_EQ(MmToTwips(1), 57);  // 56.69
    EXPECT_DOUBLE_EQ(TwipsToMm(8640), 152.4);
    EXPECT_EQ(LineWidthTwips(0), 0);
    EXPECT_EQ(LineWidthTwips(4), 20);
    EXPECT_EQ(LineWidthTwips(8), 100);
    EXPECT_EQ(LineWidthTwips(42), 100);
    EXPECT_STREQ(kLineWidths[2].text, "0,25 pt");
    EXPECT_EQ(FloatToStrDot(2, 3.14159), QStringLiteral("3.14"));
    EXPECT_EQ(FloatToStrDot(0, 2.5), QStringLiteral("2"));  // half to even
}

TEST(Geometry, LogarithmicScales)
{
    EXPECT_EQ(LogScaleX(100, 1100, 1, 1000, 10), 433);
    EXPECT_EQ(LogScaleX(100, 1100, 1, 1000, 0.5), 100);  // below the axis start
    EXPECT_EQ(LogScaleX(100, 1100, 5, 5, 10), 100);      // no range
    EXPECT_EQ(LogScaleY(100, 1100, 1, 1000, 10), 767);
    EXPECT_EQ(LogScaleY(100, 1100, 7, 7, 10), 1100);
    EXPECT_EQ(LogScaleY(100, 1100, 1, 1000, 1000), 100);
}

TEST(Geometry, PolarPoints)
{
    EXPECT_EQ(PolarMath(100, 100, 0, 50), (Point{150, 100}));
    EXPECT_EQ(PolarMath(100, 100, 90, 50), (Point{100, 50}));
    EXPECT_EQ(PolarMath(0, 0, 45, 10), (Point{7, -7}));  // 7.07 rounded
    // γ = 0 points down; positive γ to the right; terms truncated.
    EXPECT_EQ(PolarGamma(100, 100, 0, 50), (Point{100, 150}));
    EXPECT_EQ(PolarGamma(100, 100, 90, 50), (Point{150, 100}));
    EXPECT_EQ(PolarGamma(0, 0, -45, 10), (Point{-7, 7}));
    EXPECT_EQ(PolarGamma(0, 0, 180, 10), (Point{0, -10}));
}

TEST(Geometry, FitRectKeepsTheAspectAndAligns)
{
    struct Case {
        Size source;
        Rect target;
        int32_t alignment;
        Rect expected;
    };
    const Case cases[] = {
        // wide target: the height fills, the width is placed left, centred or right
        {{100, 50}, {0, 0, 400, 100}, 0, {0, 0, 200, 100}},
        {{100, 50}, {0, 0, 400, 100}, 4, {100, 0, 300, 100}},
        {{100, 50}, {0, 0, 400, 100}, 8, {200, 0, 400, 100}},
        {{100, 50}, {10, 0, 411, 100}, 1, {110, 0, 310, 100}},
        // tall target: the width fills, the height is placed top, centred or bottom
        {{100, 50}, {0, 0, 100, 300}, 2, {0, 0, 100, 50}},
        {{100, 50}, {0, 0, 100, 300}, 5, {0, 125, 100, 175}},
        {{100, 50}, {0, 0, 100, 300}, 6, {0, 250, 100, 300}},
        // alignments outside 0…8 centre
        {{100, 50}, {0, 0, 100, 300}, 9, {0, 125, 100, 175}},
        {{100, 50}, {0, 0, 400, 100}, -1, {100, 0, 300, 100}},
        // a source without area leaves the target
        {{0, 50}, {0, 0, 400, 100}, 4, {0, 0, 400, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitRect(c.source, c.target, c.alignment), c.expected) << c.alignment;
}

TEST(Geometry, IsotropicMappingShrinksTheLargerScale)
{
    Mapping m;
    m.mode = gdi::MM_ISOTROPIC;
    m.windowExt = {8640, 6194};
    m.viewportExt = {1000, 1000};
    FixIsotropic(m, {96, 96});
    EXPECT_EQ(m.viewportExt, (Size{1000, 717}));
    m.viewportExt = {1000, -1000};  // signs survive
    m.windowExt = {1000, 2000};
    FixIsotropic(m, {96, 96});
    EXPECT_EQ(m.viewportExt, (Size{500, -1000}));
    const QPointF device = LPtoDP(m, {1000, 2000});
    EXPECT_DOUBLE_EQ(device.x(), 500);
    EXPECT_DOUBLE_EQ(device.y(), -1000);
}

TEST(Geometry, PreviewWithoutPrinterUsesTheFixedA4Page)
{
    PageGeometry preview({0, 0, 960, 480}, {96, 96});
    preview.SetPrinterContext(nullptr);
    EXPECT_EQ(preview.PrintableRectTwips(), (Rect{360, 240, 16594, 11669}));
    EXPECT_EQ(preview.PhysicalPageTwips(), (Rect{0, 0, 16834, 11909}));
    EXPECT_EQ(preview.PageSizeTwips(), (Size{14400, 7200}));
    preview.SetMode(PageGeometry::PrinterPage);
    EXPECT_EQ(preview.PageSizeTwips(), (Size{16834, 11909}));
    EXPECT_EQ(preview.CmToPageTwips(false, 1, 2), (Point{1134, 567}));
    EXPECT_EQ(preview.CmToPageTwips(true, 1, 2), (Point{1134 - 360, 567 - 240}));
}

}  // namespace
}  // namespace brisel
