/*
 * Checks that the painter-backed drawing context puts lines and text where the GDI-style mapping
 * says. Each test draws through a DrawingSurface onto a white image and then measures the bounding
 * box of the ink. Render sets a mapping of ten logical units per pixel, optionally with y growing
 * upwards, and every test works out its expected pixel positions from that scale.
 */
#include "output/surface/paintercontext.h"

#include "output/rasterutil.h"
#include "output/surface/drawingsurface.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::InkBounds;
using test::WhiteImage;

// A 1000 × 1000 pixel image showing a 10000 × 10000 unit logical window.
template <class Draw>
QImage Render(Draw draw, bool yUp = false)
{
    QImage image = WhiteImage(1000, 1000);
    QPainter painter(&image);
    PainterContext target(painter);
    // Anisotropic mapping of a 10000-unit window onto a 1000-pixel viewport gives 0.1 pixel per
    // unit in each direction.
    target.SetMapMode(gdi::MM_ANISOTROPIC);
    target.SetWindowExt({10000, 10000});
    if (yUp) {
        // A negative viewport height, with the origin at the bottom row, puts logical y = 0 at
        // pixel row 1000 and makes y grow upwards.
        target.SetViewportExt({1000, -1000});
        target.SetViewportOrg({0, 1000});
    } else {
        target.SetViewportExt({1000, 1000});
    }
    {
        // The surface lives in its own block, so it is destroyed before the painter ends.
        DrawingSurface dc(target, false);
        // A height of 1000 units is a 100-pixel font.
        dc.Font().SetHeight(1000);
        draw(dc);
    }
    painter.end();
    return image;
}

TEST(PainterDC, LinesLandWhereTheMappingPutsThem)
{
    const QImage image = Render([](DrawingSurface &dc) {
        dc.Pen().SetWidth(50);
        // The line from (1000, 5000) to (9000, 5000) lands at pixels 100 to 900 on row 500.
        dc.Line(1000, 5000, 9000, 5000);
        dc.Pen().SetColor(0x0000FF);
        dc.Line(2000, 1000, 2000, 3000);
    });
    const QRect horizontal = InkBounds(image, QRect(0, 450, 1000, 100));
    EXPECT_NEAR(horizontal.left(), 100, 4);
    EXPECT_NEAR(horizontal.right(), 900, 4);
    EXPECT_NEAR(horizontal.center().y(), 500, 1);
    EXPECT_NEAR(horizontal.height(), 5, 2);  // 50 units at 0.1 pixel per unit
    // The second line runs down pixel column 200 from row 100 to row 300. 0x0000FF must come out
    // as pure red, so the low byte carries red.
    EXPECT_EQ(QColor(image.pixel(200, 200)), QColor(255, 0, 0));
}

TEST(PainterDC, TextAlignsToItsReferencePoint)
{
    struct Case {
        uint32_t h, v;
    };
    for (const Case c : {Case{gdi::TA_LEFT, gdi::TA_BASELINE}, Case{gdi::TA_RIGHT, gdi::TA_TOP},
                         Case{gdi::TA_CENTER, gdi::TA_BOTTOM}}) {
        int32_t width = 0;
        const QImage image = Render([&](DrawingSurface &dc) {
            width = dc.TextWidth(QStringLiteral("HHHH"));
            dc.SetTextAlign(c.h, c.v);
            dc.TextOut(5000, 5000, QStringLiteral("HHHH"));
        });
        const QRect ink = InkBounds(image);
        // Text widths are measured in logical units, ten to a pixel.
        const double w = width / 10.0;  // pixels
        // "H" has small side bearings, so its ink nearly spans the measured width.
        EXPECT_NEAR(ink.width(), w, 0.12 * w);
        switch (c.h) {
        case gdi::TA_LEFT: EXPECT_NEAR(ink.left(), 500, 0.06 * w); break;
        case gdi::TA_RIGHT: EXPECT_NEAR(ink.right(), 500, 0.06 * w); break;
        default: EXPECT_NEAR(ink.center().x(), 500, 2); break;
        }
        switch (c.v) {
        case gdi::TA_BASELINE: EXPECT_NEAR(ink.bottom(), 500, 2); break;
        // With top alignment the glyphs hang below the reference point, within 40 pixels for this
        // 100-pixel font. Bottom alignment leaves the descent below the ink, so the ink ends above
        // row 500.
        case gdi::TA_TOP: EXPECT_GT(ink.top(), 500); EXPECT_LT(ink.top(), 540); break;
        default: EXPECT_LT(ink.bottom(), 500); EXPECT_GT(ink.bottom(), 460); break;
        }
    }
}

TEST(PainterDC, TextStaysUprightAndTurnsWithTheEscapement)
{
    // With y growing upwards the text must not be mirrored: the bar of a "T" stays on top.
    const QImage upright = Render(
        [](DrawingSurface &dc) {
            dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
            dc.TextOut(5000, 5000, QStringLiteral("T"));
        },
        true);
    const QRect ink = InkBounds(upright);
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.bottom(), 500 + 2);
    int topInk = 0, bottomInk = 0;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        // Samples rows two pixels inside the ink box: a T has its wide bar near the top and only
        // its stem near the bottom.
        topInk += test::IsInk(upright.pixel(x, ink.top() + 2));
        bottomInk += test::IsInk(upright.pixel(x, ink.bottom() - 2));
    }
    EXPECT_GT(topInk, 3 * bottomInk);

    // 90° counter-clockwise: the text runs upwards from the reference point.
    const QImage turned = Render([](DrawingSurface &dc) {
        // Escapement is in tenths of a degree, so 900 is a quarter turn.
        dc.Font().SetEscapement(900);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(5000, 5000, QStringLiteral("HHHH"));
    });
    const QRect run = InkBounds(turned);
    EXPECT_GT(run.height(), 2 * run.width());
    EXPECT_LE(run.bottom(), 500);
    // Turned counter-clockwise, the glyph tops point left, so the baseline becomes the ink's right
    // edge at x = 500 and the run rises from there.
    EXPECT_NEAR(run.right(), 500, 2);
}

}  // namespace
}  // namespace brisel
