// Geometric checks on iso-lines shared by the engine and diagram tests: closed lines, no two
// lines crossing, label boxes apart and inside their area.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/planes/isoobject.h"

namespace brisel::test {

struct Segment {
    double x1, y1, x2, y2;
};

// Proper crossing or touching of two segments (shared end points included).
inline bool SegmentsMeet(const Segment &a, const Segment &b)
{
    auto orient = [](double ax, double ay, double bx, double by, double cx, double cy) {
        const double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        return v > 1e-12 ? 1 : v < -1e-12 ? -1 : 0;
    };
    const int o1 = orient(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1), o2 = orient(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const int o3 = orient(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1), o4 = orient(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    auto within = [](double p, double q, double r) { return std::min(p, q) <= r && r <= std::max(p, q); };
    auto onSegment = [&](const Segment &s, double x, double y) {
        return within(s.x1, s.x2, x) && within(s.y1, s.y2, y);
    };
    return (o1 == 0 && onSegment(a, b.x1, b.y1)) || (o2 == 0 && onSegment(a, b.x2, b.y2))
        || (o3 == 0 && onSegment(b, a.x1, a.y1)) || (o4 == 0 && onSegment(b, a.x2, a.y2));
}

// The segments of a line, without those that run along the edge of the width x depth plane
// (lines close there and are not drawn there).
inline std::vector<Segment> SegmentsOf(const IsoLine &line, double width, double depth)
{
    constexpr double eps = 1e-3;
    auto edge = [&](float a, float b, double at) { return std::abs(a - at) < eps && std::abs(b - at) < eps; };
    std::vector<Segment> s;
    const auto &p = line.Points;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        const IsoPoint &a = p[k], &b = p[k + 1];
        if (edge(a.x, b.x, 0) || edge(a.x, b.x, width) || edge(a.y, b.y, 0) || edge(a.y, b.y, depth))
            continue;
        if (a.x != b.x || a.y != b.y)
            s.push_back({a.x, a.y, b.x, b.y});
    }
    return s;
}

// Every line closed (first point repeated at the end); no two lines meet inside the plane.
inline void ExpectClosedAndApart(const std::vector<IsoLine> &lines, double width, double depth,
                                 const std::string &what)
{
    std::vector<std::vector<Segment>> segments;
    for (const IsoLine &line : lines) {
        ASSERT_GE(line.Points.size(), 4u) << what;
        EXPECT_EQ(line.Points.front().x, line.Points.back().x) << what;
        EXPECT_EQ(line.Points.front().y, line.Points.back().y) << what;
        segments.push_back(SegmentsOf(line, width, depth));
    }
    for (size_t a = 0; a < segments.size(); ++a)
        for (size_t b = a + 1; b < segments.size(); ++b) {
            int meetings = 0;
            for (const Segment &s : segments[a])
                for (const Segment &t : segments[b])
                    meetings += SegmentsMeet(s, t);
            EXPECT_EQ(meetings, 0) << what << ": lines " << a << " (level " << lines[a].Level << ") and " << b
                                   << " (level " << lines[b].Level << ")";
        }
}

// No two label boxes overlap, and each lies inside `allowed`.
inline void ExpectLabelsApart(const std::vector<LabelGroup> &groups, const DeviceRect &allowed,
                              const std::string &what)
{
    std::vector<DeviceRect> all;
    for (const LabelGroup &g : groups)
        all.insert(all.end(), g.Boxes.begin(), g.Boxes.end());
    for (size_t a = 0; a < all.size(); ++a) {
        EXPECT_TRUE(allowed.Contains(all[a])) << what;
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_FALSE(all[a].Intersects(all[b])) << what << ": boxes " << a << " and " << b;
    }
}

}  // namespace brisel::test
