// Iso-lines (contours) of a node grid: tracing one level into closed lines and smoothing
// them with uniform Catmull-Rom splines.
//
// The tracer puts a ring of very low nodes around the grid, so every contour is closed: a
// line that would leave the plane runs back along its edge. Points on or next to the edge get
// weight 0; they stay straight when smoothed and never carry a label. Inside each grid cell
// the crossings are paired by marching squares (a saddle cell decides by its mean value), and
// every crossing belongs to exactly one line, so lines of one level never cross or touch and
// lines of different levels are nested.
#pragma once

#include <vector>

#include "calc/planes/grid.h"

namespace brisel {

// A contour point in metres. Weight 0: on or next to the outer edge; >= 1: interior.
struct IsoPoint {
    float x = 0;
    float y = 0;
    int weight = 0;
};

// One closed contour. Points run round the line; a smoothed line repeats its first point at
// the end.
struct IsoLine {
    float Level = 0;
    float Tolerance = 0;     // smoothing spacing, m
    float BoundingArea = 0;  // width x height of the traced nodes' box, in node steps
    std::vector<IsoPoint> Points;
};

// Appends the lines of `level` on `nodes` (spacing sx, sy in m) to `lines`. Lines of fewer
// than 4 traced points are dropped; the others are smoothed with tolerance min(sx, sy) / 5.
void TraceLevel(const NodeGrid &nodes, float level, std::vector<IsoLine> &lines);

// Smooths a closed list: at most 1601 input points (evenly thinned), segments between interior
// points become Catmull-Rom pieces sampled about every `tolerance` m (coarser, in whole
// multiples of it, until the result has at most 2000 points); segments between two edge
// points stay straight.
std::vector<IsoPoint> SmoothContour(const std::vector<IsoPoint> &points, double tolerance);

}  // namespace brisel
