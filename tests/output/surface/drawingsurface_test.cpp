/*
 * Each test drives a DrawingSurface over a RecordingContext and inspects the records it leaves:
 * calls of a kind such as Text, Polyline, Polygon or Ellipse, and State records that carry a
 * ContextState with change flags. Of picks records of one kind from a given index on, so a test
 * can look only at what one action produced. StateAt walks the log up to a record to find the
 * attributes that applied to it. The tests check that attributes are pushed only when they change,
 * that shapes become polylines and polygons, that the target's attributes come back when the
 * surface is destroyed, and that measuring works only when asked for.
 */
#include "output/surface/drawingsurface.h"

#include "output/surface/recordingcontext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brisel {
namespace {

using Kind = RecordingContext::RecordedCall::Kind;

// The records of one kind, from record `from` on.
std::vector<const RecordingContext::RecordedCall *> Of(const RecordingContext &log, Kind kind, size_t from = 0)
{
    std::vector<const RecordingContext::RecordedCall *> out;
    for (size_t i = from; i < log.Records().size(); ++i)
        if (log.Records()[i].kind == kind)
            out.push_back(&log.Records()[i]);
    return out;
}

// The state in effect at a record: that of the last State record before it.
ContextState StateAt(const RecordingContext &log, const RecordingContext::RecordedCall *record)
{
    // If no State record precedes the record, the default ContextState is returned. Matching is by
    // address, so record must point into this same log, as the pointers from Of do.
    ContextState state;
    for (const RecordingContext::RecordedCall &r : log.Records()) {
        if (&r == record)
            break;
        if (r.kind == Kind::State)
            state = r.state;
    }
    return state;
}

TEST(SimpleDC, EmptyTextNeverReachesTheDevice)
{
    RecordingContext log;
    {
        DrawingSurface dc(log, false);
        // No Text record appears and no State record either, so empty text does not even push the
        // current attributes.
        dc.TextOut(10, 10, QString());
    }
    EXPECT_EQ(Of(log, Kind::Text).size(), 0u);
    EXPECT_EQ(Of(log, Kind::State).size(), 0u);
}

TEST(SimpleDC, PenIsRecreatedOnlyWhenAValueChanges)
{
    RecordingContext log;
    DrawingSurface dc(log, false);
    // The helper notes the log length, applies the change, and draws a line so that pending
    // attributes are flushed. It then reports whether the last State record since then flags
    // SC_PEN. No State record at all counts as no pen change.
    auto pensAfter = [&](auto change) {
        const size_t from = log.Records().size();
        change();
        dc.Line(0, 0, 10, 10);
        const auto states = Of(log, Kind::State, from);
        return states.empty() ? false : (states.back()->changes & SC_PEN) != 0;
    };
    EXPECT_TRUE(pensAfter([&] { dc.Pen().SetWidth(20); }));
    // Setting the same width again produces no new pen.
    EXPECT_FALSE(pensAfter([&] { dc.Pen().SetWidth(20); }));
    // Colour 0 is already the pen's colour, so this is no change either.
    EXPECT_FALSE(pensAfter([&] { dc.Pen().SetColor(0); }));
    // A system colour (top bit) is applied every time, resolved to its RGB value.
    EXPECT_TRUE(pensAfter([&] { dc.Pen().SetColor(0x80000005); }));
    EXPECT_EQ(StateAt(log, Of(log, Kind::Polyline).back()).pen.color, 0xFFFFFFu);
    // The same system colour set a second time still counts as a change.
    EXPECT_TRUE(pensAfter([&] { dc.Pen().SetColor(0x80000005); }));
}

TEST(SimpleDC, StockBrushesAndTheIgnoredSeventh)
{
    RecordingContext log;
    DrawingSurface dc(log, false);
    EXPECT_EQ(dc.Brush().Style(), gdi::BS_NULL);  // a new brush paints nothing
    // Stock brush 1 is a solid 0xC0C0C0.
    dc.Brush().UseStock(1);
    EXPECT_EQ(log.State().brush, (BrushSpec{gdi::BS_SOLID, 0, 0xC0C0C0}));
    // Stock 6 is ignored, so the brush keeps the previous stock-1 values.
    dc.Brush().UseStock(6);
    EXPECT_EQ(log.State().brush, (BrushSpec{gdi::BS_SOLID, 0, 0xC0C0C0}));
    dc.Brush().UseStock(5);
    EXPECT_EQ(log.State().brush.style, gdi::BS_NULL);
    // Setting a colour on a null brush turns it solid with that colour.
    dc.Brush().SetColor(0x00FF00);
    EXPECT_EQ(log.State().brush, (BrushSpec{gdi::BS_SOLID, 0, 0x00FF00}));
}

TEST(SimpleDC, ArcPolylineHasAPointEveryTwoDegreesAndEndsExactly)
{
    struct Case {
        double start, end;
        size_t points;
    };
    // From 0 to 90 there are 45 steps of two degrees, so 46 points. From 0 to 91 there are 45 full
    // steps plus a shorter last one ending at 91, so 47 points. From 30 to 31 only the two ends
    // are drawn.
    for (const Case c : {Case{0, 90, 46}, Case{0, 91, 47}, Case{30, 31, 2}}) {
        RecordingContext log;
        DrawingSurface dc(log, false);
        // The end angle is passed before the start. The checks below show the points still run
        // from c.start to c.end.
        dc.ArcPolyline(1000, 1000, 500, c.end, c.start);
        ASSERT_EQ(Of(log, Kind::Polyline).size(), 1u);
        const auto &points = Of(log, Kind::Polyline)[0]->points;
        ASSERT_EQ(points.size(), c.points) << c.start << "-" << c.end;
        // Angles turn counter-clockwise on a y-down device, hence 1000 minus the sine term.
        const double a = c.end * M_PI / 180;
        EXPECT_EQ(points.back(), (Point{1000 + int32_t(std::lround(500 * std::cos(a))),
                                         1000 - int32_t(std::lround(500 * std::sin(a)))}));
        EXPECT_EQ(points.front(), (Point{1000 + int32_t(std::lround(500 * std::cos(c.start * M_PI / 180))),
                                          1000 - int32_t(std::lround(500 * std::sin(c.start * M_PI / 180)))}));
    }
}

TEST(SimpleDC, DashesSwitchAtPointsOnceTheLengthIsCovered)
{
    // Points 10 apart along x; dash 25, gap 15. A switch happens at the first point at least
    // the current length away from the last switch, and the segment up to it takes the new
    // style: solid up to 20, a switch to the gap at 30, back to solid at 50 (20 ≥ 15), to the
    // gap at 80 and solid again at 100.
    std::vector<Point> points;
    for (int32_t x = 0; x <= 100; x += 10)
        points.push_back({x, 0});
    RecordingContext log;
    DrawingSurface dc(log, false);
    dc.Pen().SetStyle(gdi::PS_DOT);
    // The gap length comes first (15), then the dash length (25).
    dc.DashedPolyline(points, 15, 25);
    const auto runs = Of(log, Kind::Polyline);
    // Only solid stretches are recorded; gaps produce no polyline. Each run also keeps its first
    // point, at the switch where the dash began.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->points, (std::vector<Point>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(runs[1]->points, (std::vector<Point>{{40, 0}, {50, 0}, {60, 0}, {70, 0}}));
    EXPECT_EQ(runs[2]->points, (std::vector<Point>{{90, 0}, {100, 0}}));
    // Dashes are drawn with a solid pen, and the dotted style is restored afterwards.
    EXPECT_EQ(StateAt(log, runs[0]).pen.style, gdi::PS_SOLID);
    EXPECT_EQ(dc.Pen().Style(), gdi::PS_DOT);
}

TEST(SimpleDC, FramesAreClosedPolylinesAndRectanglesArePolygons)
{
    RecordingContext log;
    DrawingSurface dc(log, false);
    // The frame closes by repeating its first corner, giving five points.
    dc.FrameRect(1, 2, 30, 40);
    dc.Brush().UseStock(0);
    dc.Rectangle({1, 2, 30, 40});
    dc.Circle(100, 100, 10);
    // This is the only polyline, so neither the filled rectangle nor the circle used one. The
    // circle's record holds its bounding box, centre ± radius.
    ASSERT_EQ(Of(log, Kind::Polyline).size(), 1u);
    EXPECT_EQ(Of(log, Kind::Polyline)[0]->points,
              (std::vector<Point>{{1, 2}, {30, 2}, {30, 40}, {1, 40}, {1, 2}}));
    EXPECT_EQ(Of(log, Kind::Polygon)[0]->points.size(), 4u);
    EXPECT_EQ(Of(log, Kind::Ellipse)[0]->points, (std::vector<Point>{{90, 90}, {110, 110}}));
}

TEST(SimpleDC, RestoresTheTargetAttributesItChanged)
{
    RecordingContext log;
    // This text colour is the one in effect when the surface is created, and it is what the
    // surface restores.
    log.SetTextColor(0x123456);
    {
        DrawingSurface dc(log, false);
        EXPECT_EQ(log.State().bkMode, gdi::TRANSPARENT);
        // These changes go straight to the target while the surface lives. The destructor still
        // restores OPAQUE, 0x123456 and ALTERNATE.
        log.SetTextColor(0xFF);
        log.SetPolyFillMode(gdi::WINDING);
    }
    EXPECT_EQ(log.State().bkMode, gdi::OPAQUE);
    EXPECT_EQ(log.State().textColor, 0x123456u);
    EXPECT_EQ(log.State().polyFillMode, gdi::ALTERNATE);
}

TEST(SimpleDC, WindowCallsReturnThePreviousValuePacked)
{
    RecordingContext log;
    DrawingSurface dc(log, false);
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    // The previous extent is packed as (height << 16) | width. The first call returns 1 × 1; the
    // second returns 8640 × 6194.
    EXPECT_EQ(dc.SetWindowExt(8640, 6194), 0x00010001u);
    EXPECT_EQ(dc.SetWindowExt(100, 200), (6194u << 16) | 8640u);
    EXPECT_EQ(dc.SetWindowOrg(-5, 7), 0u);
    // The negative origin x of −5 is packed as the 16-bit value 0xFFFB.
    EXPECT_EQ(dc.SetWindowOrg(0, 0), (7u << 16) | 0xFFFBu);
    EXPECT_EQ(dc.GetWindowExt(), (Size{100, 200}));
}

TEST(SimpleDC, MetafilesMeasureOnlyInMeasureMode)
{
    RecordingContext metafile;  // cannot measure, like every recording context
    DrawingSurface plain(metafile, false);
    EXPECT_EQ(plain.TextWidth(QStringLiteral("Polar")), 0);
    DrawingSurface measuring(metafile, true);
    measuring.Font().SetHeight(180);
    EXPECT_GT(measuring.TextWidth(QStringLiteral("Polar")), 300);
    EXPECT_EQ(measuring.TextHeight(QStringLiteral("Polar")), 180);  // cell height
}

TEST(SimpleDC, TextWidthHoldsLongTextsAtLargeSizes)
{
    RecordingContext metafile;
    DrawingSurface dc(metafile, true);
    dc.Font().SetHeight(2000);
    const QString text(200, QLatin1Char('W'));
    const int32_t width = dc.TextWidth(text);
    // A width above 65535 shows that the result is not cut to 16 bits. Halving the font height
    // roughly halves the width, within 2.
    EXPECT_GT(width, 65535);
    dc.Font().SetHeight(1000);
    EXPECT_NEAR(dc.TextWidth(text), width / 2, 2);
}

TEST(SimpleDC, RectInRegion)
{
    // The region is a 100 × 100 square plus a 50 × 50 block to its right, covering rows 0 to 50. A
    // rectangle reaching to x = 140 fits up to y = 40 but not to y = 60, so the test needs full
    // containment, not just overlap.
    const QRegion region = QRegion(0, 0, 100, 100).united(QRegion(100, 0, 50, 50));
    EXPECT_TRUE(DrawingSurface::RectInRegion(region, {10, 10, 140, 40}));
    EXPECT_FALSE(DrawingSurface::RectInRegion(region, {10, 10, 140, 60}));
}

}  // namespace
}  // namespace brisel
