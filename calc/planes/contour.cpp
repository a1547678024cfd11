#include "calc/planes/contour.h"

#include <algorithm>
#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

constexpr float kRingValue = -1e6f;
constexpr size_t kMaxThinned = 1601;
constexpr size_t kMaxSmoothed = 2000;
constexpr size_t kMaxBuilding = 16000;

// The node grid with its outer ring: node (i, j) of the ring grid is node (i - 1, j - 1) of the
// values, for 1 <= i <= Columns - 1, 1 <= j <= Rows - 1; the rest is the ring.
class RingGrid {
public:
    RingGrid(const NodeGrid &nodes, float level)
        : mNodes(nodes), mLevel(level), Columns(nodes.Values.UpperColumn() + 2),
          Rows(nodes.Values.UpperRow() + 2)
    {
    }

    double Value(int i, int j) const
    {
        if (i < 1 || i > Columns - 1 || j < 1 || j > Rows - 1)
            return kRingValue;
        return double(mNodes.Values.Get(i - 1, j - 1)) - mLevel;
    }
    bool High(int i, int j) const { return Value(i, j) >= 0; }
    double X(int i) const { return (i - 1) * mNodes.SpacingX; }
    double Y(int j) const { return (j - 1) * mNodes.SpacingY; }
    int Weight(int i, int j) const
    {
        return i == 1 || i == Columns - 1 || j == 1 || j == Rows - 1 ? 0 : 5;
    }

private:
    const NodeGrid &mNodes;
    float mLevel;

public:
    const int Columns;
    const int Rows;
};

struct Crossing {
    IsoPoint point;
    int i = 0, j = 0;  // the node the crossing belongs to (its left or lower end)
    bool used = false;
};

// Edges of the ring grid: the horizontal edge of node (i, j) joins it to (i + 1, j), the
// vertical edge to (i, j + 1). Each holds the index of its crossing or -1.
class Crossings {
public:
    explicit Crossings(const RingGrid &g)
        : mStride(g.Columns + 1), mHorizontal(size_t(mStride) * (g.Rows + 1), -1),
          mVertical(mHorizontal.size(), -1)
    {
        for (int j = 0; j <= g.Rows; ++j)
            for (int i = 0; i <= g.Columns; ++i) {
                const double v = g.Value(i, j);
                if (i < g.Columns && g.High(i, j) != g.High(i + 1, j)) {
                    const double v2 = g.Value(i + 1, j);
                    const double x = g.X(i) + v * (g.X(i + 1) - g.X(i)) / (v - v2);
                    Add(mHorizontal, i, j, x, g.Y(j), std::min(g.Weight(i, j), g.Weight(i + 1, j)));
                }
                if (j < g.Rows && g.High(i, j) != g.High(i, j + 1)) {
                    const double v2 = g.Value(i, j + 1);
                    const double y = g.Y(j) + v * (g.Y(j + 1) - g.Y(j)) / (v - v2);
                    Add(mVertical, i, j, g.X(i), y, std::min(g.Weight(i, j), g.Weight(i, j + 1)));
                }
            }
    }

    int Horizontal(int i, int j) const { return mHorizontal[size_t(j) * mStride + i]; }
    int Vertical(int i, int j) const { return mVertical[size_t(j) * mStride + i]; }
    bool IsHorizontal(int c) const { return Horizontal(List[c].i, List[c].j) == c; }

    std::vector<Crossing> List;

private:
    void Add(std::vector<int> &edges, int i, int j, double x, double y, int weight)
    {
        edges[size_t(j) * mStride + i] = int(List.size());
        List.push_back({{float(x), float(y), weight}, i, j, false});
    }

    int mStride;
    std::vector<int> mHorizontal;
    std::vector<int> mVertical;
};

// The crossing that leaves cell (ci, cj) (corner nodes ci..ci+1, cj..cj+1) on the same line
// as crossing `from`, which lies on one of the cell's edges.
int PairedCrossing(const RingGrid &g, const Crossings &x, int ci, int cj, int from)
{
    const int bottom = x.Horizontal(ci, cj), top = x.Horizontal(ci, cj + 1);
    const int left = x.Vertical(ci, cj), right = x.Vertical(ci + 1, cj);
    const bool saddle = bottom >= 0 && top >= 0 && left >= 0 && right >= 0;
    if (!saddle) {
        for (const int e : {bottom, right, top, left})
            if (e >= 0 && e != from)
                return e;
        return -1;
    }
    // Corners (ci, cj) and (ci + 1, cj + 1) share a side of the level; when the cell's mean
    // does too, the line cuts off the other two corners, else these two.
    const double mean = (g.Value(ci, cj) + g.Value(ci + 1, cj) + g.Value(ci, cj + 1) + g.Value(ci + 1, cj + 1)) / 4;
    const bool diagonalJoined = (mean >= 0) == g.High(ci, cj);
    auto pair = [&](int a, int b) { return from == a ? b : from == b ? a : -1; };
    const int p = diagonalJoined ? pair(bottom, right) : pair(left, bottom);
    if (p >= 0)
        return p;
    return diagonalJoined ? pair(left, top) : pair(right, top);
}

// The cell on the far side of crossing c, seen from cell (ci, cj).
void OtherCell(const Crossings &x, int c, int &ci, int &cj)
{
    const Crossing &k = x.List[c];
    if (x.IsHorizontal(c)) {
        ci = k.i;
        cj = cj == k.j ? k.j - 1 : k.j;
    } else {
        cj = k.j;
        ci = ci == k.i ? k.i - 1 : k.i;
    }
}

void AppendCapped(std::vector<IsoPoint> &list, const IsoPoint &p)
{
    if (list.size() >= kMaxBuilding) {
        size_t k = 0;
        for (size_t s = 1; s < list.size(); s += 2)
            list[k++] = list[s];
        list.resize(k);
    }
    list.push_back(p);
}

// Catmull-Rom pieces from p1 to p2 (p0 before, p3 after), appended to out.
void AppendSpline(std::vector<IsoPoint> &out, const IsoPoint &p0, const IsoPoint &p1, const IsoPoint &p2,
                  const IsoPoint &p3, double g)
{
    const double f = std::max(std::abs(double(p2.x) - p1.x), std::abs(double(p2.y) - p1.y));
    const int endWeight = p2.weight > 0 ? 1 : 0;
    if (f <= g) {
        AppendCapped(out, {p2.x, p2.y, endWeight});
        return;
    }
    const int count = int(std::max<int64_t>(1, RoundEven(f / g)));
    auto at = [](double t, double a, double b, double c, double d) {
        return b + t * (-0.5 * a + 0.5 * c) + t * t * (a - 2.5 * b + 2 * c - 0.5 * d)
             + t * t * t * (-0.5 * a + 1.5 * b - 1.5 * c + 0.5 * d);
    };
    for (int k = 1; k <= count; ++k) {
        const double t = double(k) / count;
        if (k == count) {
            AppendCapped(out, {p2.x, p2.y, endWeight});
            break;
        }
        AppendCapped(out, {float(at(t, p0.x, p1.x, p2.x, p3.x)), float(at(t, p0.y, p1.y, p2.y, p3.y)), 1});
    }
}

std::vector<IsoPoint> SmoothOnce(const std::vector<IsoPoint> &p, double g)
{
    const size_t n = p.size();
    std::vector<IsoPoint> out{p[0]};
    for (size_t k = 0; k < n; ++k) {
        const IsoPoint &p1 = p[k], &p2 = p[(k + 1) % n];
        if (p1.weight == 0 && p2.weight == 0) {
            AppendCapped(out, {p2.x, p2.y, 0});
            continue;
        }
        const IsoPoint &p0 = p1.weight == 0 ? p1 : p[(k + n - 1) % n];
        const IsoPoint &p3 = p2.weight == 0 ? p2 : p[(k + 2) % n];
        AppendSpline(out, p0, p1, p2, p3, g);
    }
    return out;
}

}  // namespace

std::vector<IsoPoint> SmoothContour(const std::vector<IsoPoint> &points, double tolerance)
{
    if (points.size() < 2 || !(tolerance > 0))
        return points;
    std::vector<IsoPoint> thinned;
    if (points.size() > kMaxThinned) {
        thinned.reserve(kMaxThinned);
        for (size_t k = 0; k < kMaxThinned; ++k)
            thinned.push_back(points[size_t(RoundEven(double(k) * double(points.size() - 1) / (kMaxThinned - 1)))]);
    } else {
        thinned = points;
    }
    for (int factor = 1;; ++factor) {
        std::vector<IsoPoint> out = SmoothOnce(thinned, factor * tolerance);
        if (out.size() <= kMaxSmoothed)
            return out;
    }
}

void TraceLevel(const NodeGrid &nodes, float level, std::vector<IsoLine> &lines)
{
    if (nodes.Values.Empty())
        return;
    const RingGrid g(nodes, level);
    Crossings x(g);
    const float tolerance = float(std::min(nodes.SpacingX, nodes.SpacingY) / 5);
    for (size_t start = 0; start < x.List.size(); ++start) {
        if (x.List[start].used)
            continue;
        std::vector<IsoPoint> points;
        int minI = x.List[start].i, maxI = minI, minJ = x.List[start].j, maxJ = minJ;
        // Enter the cell above (horizontal edge) or to the right (vertical edge) of the start.
        int ci = x.List[start].i, cj = x.List[start].j;
        for (int c = int(start); c >= 0 && !x.List[c].used;) {
            Crossing &k = x.List[c];
            k.used = true;
            AppendCapped(points, k.point);
            minI = std::min(minI, k.i);
            maxI = std::max(maxI, k.i);
            minJ = std::min(minJ, k.j);
            maxJ = std::max(maxJ, k.j);
            if (c != int(start))
                OtherCell(x, c, ci, cj);
            c = PairedCrossing(g, x, ci, cj, c);
        }
        if (points.size() < 4)
            continue;
        lines.push_back({level, tolerance, float((maxI - minI) * (maxJ - minJ)), SmoothContour(points, tolerance)});
    }
}

}  // namespace brisel
