// The iso-line engine: tracing, closing along the edge, smoothing, projection and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/planes/isoobject.h"
#include "calc/planes/isolevels.h"
#include "calc/planes/isolinechecks.h"

using namespace brisel;
using namespace brisel::test;

namespace {

using Field = std::function<double(double x, double y)>;

// A 60 x 45 cell iso object over width x depth filled with f at the cell centres.
IsoObject Filled(double width, double depth, const Field &f)
{
    IsoObject iso;
    // SetGrid takes dy, dx, depth and width in that order; cells are numbered from 1, and the 0
    // row and column are not cells.
    EXPECT_TRUE(iso.SetGrid(depth / 45, width / 60, depth, width));
    for (int j = 1; j <= iso.Ny(); ++j)
        for (int i = 1; i <= iso.Nx(); ++i)
            iso.Cells().Put(i, j, float(f((i - 0.5) * iso.Dx(), (j - 0.5) * iso.Dy())));
    // Prepare runs after the cells are filled, so the default levels and lines it produces come
    // from these values.
    iso.Prepare();
    return iso;
}

double Bump(double x, double y, double cx, double cy, double w)
{
    // The bump has height 1 at (cx, cy) and falls to 1/e at distance w.
    return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (w * w));
}

// Fields with several peaks, a saddle and lines running off the plane.
const std::vector<std::pair<std::string, Field>> &Samples()
{
    // Static, so the lambdas are built once and the returned reference stays valid for every
    // caller.
    static const std::vector<std::pair<std::string, Field>> samples = {
        {"cone", [](double x, double y) { return std::max(0.0, 100 - 8 * std::hypot(x - 6, y - 4.5)); }},
        {"two peaks",
         [](double x, double y) { return 300 * Bump(x, y, 4, 4.5, 2) + 300 * Bump(x, y, 8, 4.5, 2); }},
        {"off the edge", [](double x, double y) { return 500 * Bump(x, y, 0, 0, 5) + 40 * Bump(x, y, 11, 8, 1.5); }},
        {"saddle", [](double x, double y) { return 50 + (x - 6) * (x - 6) - (y - 4.5) * (y - 4.5) * 1.5; }},
        {"ripples", [](double x, double y) { return 20 + 10 * std::sin(x * 1.7) * std::cos(y * 1.3); }},
    };
    return samples;
}

TEST(IsoObject, RefusesPlanesWithoutSize)
{
    IsoObject iso;
    // Each case has one zero or negative size. SetGrid must refuse it and leave no cells, and
    // Prepare on the empty object must give no lines.
    struct Case {
        double dy, dx, d, w;
    } cases[] = {{0.2, 0.2, 9, 0}, {0.2, 0.2, 0, 12}, {0, 0.2, 9, 12}, {0.2, -1, 9, 12}};
    for (const Case &c : cases) {
        EXPECT_FALSE(iso.SetGrid(c.dy, c.dx, c.d, c.w));
        EXPECT_TRUE(iso.Cells().Empty());
    }
    iso.Prepare();  // nothing to trace, no crash
    EXPECT_TRUE(iso.Lines().empty());
    // 9 / 45 and 12 / 60 steps over a 9 x 12 plane must give back exactly 60 by 45 cells.
    ASSERT_TRUE(iso.SetGrid(9.0 / 45, 12.0 / 60, 9, 12));
    EXPECT_EQ(iso.Nx(), 60);
    EXPECT_EQ(iso.Ny(), 45);
}

TEST(IsoObject, NoLinesBelowTheGridAndNoDefaultLevelsForAZeroGrid)
{
    // An all-zero field offers no default levels. Levels above every value (1 + x stays below 14)
    // trace nothing.
    IsoObject flat = Filled(12, 9, [](double, double) { return 0.0; });
    EXPECT_TRUE(flat.DefaultLevels().empty());
    EXPECT_TRUE(flat.Lines().empty());
    IsoObject low = Filled(12, 9, [](double x, double) { return 1 + x; });
    low.TraceLevels({100, 200});
    EXPECT_TRUE(low.Lines().empty());
}

TEST(IsoObject, ASinglePeakGivesOneClosedLinePerLevel)
{
    // A 4 x 4 node region: one high node in the middle.
    NodeGrid nodes{Grid(3, 3), 1, 1};
    nodes.Values.Put(1, 1, 10);
    std::vector<IsoLine> lines;
    TraceLevel(nodes, 5, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, 5);
    EXPECT_EQ(lines[0].Points.front().x, lines[0].Points.back().x);
    // Around node (1, 1) at half way to its neighbours.
    for (const IsoPoint &p : lines[0].Points) {
        EXPECT_LE(std::abs(p.x - 1), 0.5f + 1e-4);
        EXPECT_LE(std::abs(p.y - 1), 0.5f + 1e-4);
    }
}

TEST(IsoObject, LinesLeavingThePlaneCloseAlongItsEdgeWithUnlabelledPoints)
{
    // Highest in the lower left corner: every line is a quarter ring closed along two edges.
    IsoObject iso = Filled(12, 9, [](double x, double y) { return 100 - 5 * std::hypot(x, y); });
    iso.TraceLevels({50});
    ASSERT_EQ(iso.Lines().size(), 1u);
    int onEdge = 0;
    for (const IsoPoint &p : iso.Lines()[0].Points) {
        const bool edge = p.x < 0.2 || p.y < 0.2 || p.x > 11.8 || p.y > 8.8;
        if (p.weight == 0) {
            ++onEdge;
            EXPECT_TRUE(edge) << p.x << "," << p.y;
        }
        // The corner (0, 0) lies inside the line's region: points reach it along the edges.
        EXPECT_GE(p.x, -0.01);
        EXPECT_GE(p.y, -0.01);
    }
    EXPECT_GT(onEdge, 10);
    // Labels go only on interior points.
    iso.SetViewport(0, 0, 1200, 900);
    iso.PlaceLabels({-100, -100, 1300, 1000}, 1, 20, 10);
    const DevicePolyline &d = iso.DevicePolylines()[0];
    for (const LabelGroup &g : iso.LabelGroups())
        for (const DeviceRect &box : g.Boxes) {
            const DevicePoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            bool interior = false;
            for (size_t k = 0; k < d.Points.size(); ++k)
                interior |= d.Points[k].x == centre.x && d.Points[k].y == centre.y && d.Weights[k] >= 1;
            EXPECT_TRUE(interior);
        }
}

TEST(IsoObject, ConeGivesRoundLinesAfterSmoothing)
{
    // For the cone 100 - 8r, level L has radius (100 - L) / 8, e.g. 70 gives 3.75. Both the spread
    // of radii and their mean must stay within 1 percent of it.
    IsoObject iso = Filled(12, 9, Samples()[0].second);
    iso.TraceLevels({70, 80, 90});
    ASSERT_EQ(iso.Lines().size(), 3u);
    for (const IsoLine &line : iso.Lines()) {
        const double radius = (100 - line.Level) / 8;
        double lo = 1e9, hi = 0;
        for (const IsoPoint &p : line.Points) {
            const double r = std::hypot(p.x - 6, p.y - 4.5);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_LT((hi - lo) / radius, 0.01) << line.Level;
        EXPECT_NEAR((hi + lo) / 2, radius, 0.01 * radius);
    }
    // Largest line first.
    EXPECT_EQ(iso.Lines().front().Level, 70);
}

TEST(IsoObject, LinesClosedAndApartAndLabelsApartOverSeveralFields)
{
    // Prepare alone must give default levels and lines for each sample. The allowed rectangle is
    // inset 100 units inside the viewport, and labels must fit within it without overlapping, with
    // at least one placed.
    for (const auto &[name, field] : Samples()) {
        IsoObject iso = Filled(12, 9, field);
        ASSERT_FALSE(iso.DefaultLevels().empty()) << name;
        ASSERT_FALSE(iso.Lines().empty()) << name;
        ExpectClosedAndApart(iso.Lines(), 12, 9, name);
        iso.SetViewport(1000, 500, 7000, 5000);
        const DeviceRect allowed{1100, 600, 6900, 4900};
        iso.PlaceLabels(allowed, 100, 200, 75);
        const auto groups = iso.LabelGroups();
        ExpectLabelsApart(groups, allowed, name);
        size_t boxes = 0;
        for (const LabelGroup &g : groups)
            boxes += g.Boxes.size();
        EXPECT_GT(boxes, 0u) << name;
    }
}

TEST(IsoObject, ProjectsTheLowerLeftCornerToLeftBottom)
{
    IsoObject iso = Filled(12, 9, [](double x, double y) { return 100 - 5 * std::hypot(x, y); });
    iso.TraceLevels({50});
    // 1200 x 900 units over 12 x 9 m is 100 per metre. Y is flipped, so y = 0 maps to 1100 at the
    // bottom, and projection keeps every point.
    iso.SetViewport(100, 200, 1300, 1100);
    ASSERT_EQ(iso.DevicePolylines().size(), 1u);
    const DevicePolyline &d = iso.DevicePolylines()[0];
    EXPECT_EQ(d.Level, 50);
    ASSERT_EQ(d.Points.size(), iso.Lines()[0].Points.size());
    for (size_t k = 0; k < d.Points.size(); ++k) {
        const IsoPoint &p = iso.Lines()[0].Points[k];
        EXPECT_NEAR(d.Points[k].x, 100 + p.x * 100, 0.5);
        EXPECT_NEAR(d.Points[k].y, 1100 - p.y * 100, 0.5);
    }
}

TEST(SmoothContour, CapsThePointCountByCoarsening)
{
    // A long thin loop of many interior points with a tiny tolerance.
    std::vector<IsoPoint> loop;
    // The loop has 3000 interior points (weight 5) on a circle of radius 100. The 0.01 tolerance
    // alone would keep too many, so the count must drop below 2000 but stay above 1500, and each
    // kept point must still lie on the circle within 0.01.
    for (int k = 0; k < 3000; ++k) {
        const double a = 2 * 3.14159265358979 * k / 3000;
        loop.push_back({float(100 * std::cos(a)), float(100 * std::sin(a)), 5});
    }
    const auto smooth = SmoothContour(loop, 0.01);
    EXPECT_LE(smooth.size(), 2000u);
    EXPECT_GT(smooth.size(), 1500u);
    for (const IsoPoint &p : smooth)
        EXPECT_NEAR(std::hypot(p.x, p.y), 100, 0.01);
}

}  // namespace
