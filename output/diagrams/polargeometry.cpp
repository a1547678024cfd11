/*
 * Computes the layout of a polar intensity diagram and the shapes and labels drawn on it.
 * LayoutPolar samples the curves at half-degree steps, picks a diagram type and a layout that
 * fixes centre and radius, records distances and angles to the box's edges and corners, and
 * derives a rounded scale with ring spacing. PolarCurve, RadialLines, RingArcs and RingLabels read
 * that PolarGeometry, so it must be built first. DropCrowdedLabels, TouchesCurve, CurveHolding and
 * PlaceCornerBox keep text off the curves and off each other, and the text helpers print numbers
 * with the system decimal point.
 */
#include "output/diagrams/polargeometry.h"

#include "output/diagrams/diagramgeometry.h"
#include "output/surface/drawingsurface.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

// Angles are whole tenths of a degree, so comparisons such as ≤ 90° do not hinge on float noise;
// 90.04 gives 900.
int64_t Tenths(double angle)
{
    return RoundEven(10.0 * angle);
}

double Opposite(double c)
{
    // Plane across the axis: 90 gives 270, and 270 gives 90.
    return std::fmod(c + 180.0, 360.0);
}

// The curves are drawn at γ = 0°, 0.5°, ... 180°; their extent and maximum are taken at the same
// angles, so that an interpolated peak between two measured angles stays on the scale.
constexpr double kCurveStep = 0.5;
constexpr int kCurveSteps = 360;

}  // namespace

NiceScale NiceScaleFor(double x)
{
    // A mantissa between 10 and 100, together with the number of rings used for it.
    struct Entry {
        double value;
        int32_t rings;
    };
    static constexpr Entry kTable[16] = {{10, 5}, {12.5, 5}, {15, 5}, {17.5, 7}, {20, 5}, {25, 5},
                                         {30, 6}, {35, 7},   {40, 4}, {50, 5},   {60, 6}, {70, 7},
                                         {75, 5}, {80, 4},   {90, 6}, {100, 5}};
    // Zero, negative, NaN and infinite input give a default NiceScale.
    if (!(x > 0) || !std::isfinite(x))
        return {};
    // unit brings x to a mantissa s from 10 up to 100. For 437, unit is 10 and s is 43.7; the
    // first entry not below it is 50 with 5 rings, giving 500 in 5 rings of 100. The tolerance
    // lets an s that should equal a table value match it.
    const double unit = std::pow(10.0, double(Floor(Log10(x) - 1)));
    const double s = x / unit;
    const Entry *entry = &kTable[15];
    for (const Entry &e : kTable)
        if (e.value >= s * (1 - 1e-12)) {
            entry = &e;
            break;
        }
    return {unit * entry->value, entry->rings};
}

NiceScale ScaleFor(double required, float maxV)
{
    // A user maximum wins when it exceeds the required value by more than 5%; required 400 with
    // maxV 500 gives 500.
    if (1.05 * required < maxV)
        return NiceScaleFor(maxV);
    // Required 500 gives a 500 scale, so 525 is used instead, which rounds to 600 with 6 rings.
    const NiceScale scale = NiceScaleFor(required);
    // A curve reaching exactly the outermost ring would vanish in it.
    if (RoundEven(100.0 * required) == RoundEven(100.0 * scale.maximum))
        return NiceScaleFor(1.05 * required);
    return scale;
}

bool UpperHemisphereEmpty(const PhotometricRecord &record)
{
    // Without gamma angles beyond 90.0° there is no upper hemisphere to show.
    if (Tenths(record.LastGamma) <= 900)
        return true;
    // Any value above 90° that rounds to a nonzero hundredth makes the hemisphere non-empty.
    for (int j = 1; j <= record.Ng; ++j) {
        if (Tenths(record.GammaAngle(j)) <= 900)
            continue;
        for (int i = 1; i <= record.Mc; ++i)
            if (RoundEven(100.0 * record.Value(i, j)) != 0)
                return false;
    }
    return true;
}

CurveExtents MeasureCurveExtents(const PhotometricRecord &record, const std::vector<float> &planes)
{
    // imax is first taken over both halves of every plane. The curve points are then scaled so
    // imax lies at radius 1000 around the origin, and their bounding box is returned in those
    // units. With imax 0, every radius is 1000.
    CurveExtents e;
    for (const float plane : planes)
        for (const double c : {double(plane), Opposite(plane)})
            for (int k = 0; k <= kCurveSteps; ++k)
                e.imax = std::max(e.imax, double(record.Lookup(float(k * kCurveStep), float(c))));
    auto extend = [&e](Point p) {
        e.left = std::min(e.left, double(p.x));
        e.right = std::max(e.right, double(p.x));
        e.top = std::min(e.top, double(p.y));
        e.bottom = std::max(e.bottom, double(p.y));
    };
    auto radius = [&](double c, double gamma) {
        return e.imax > 0 ? record.Lookup(float(gamma), float(c)) / e.imax * 1000.0 : 1000.0;
    };
    for (const float plane : planes) {
        const double c = CurvePlane(plane);
        for (int k = 0; k <= kCurveSteps; ++k) {
            const double gamma = k * kCurveStep;
            extend(PolarGamma(0, 0, gamma, radius(c, gamma)));
            extend(PolarGamma(0, 0, -gamma, radius(Opposite(c), gamma)));
        }
    }
    return e;
}

std::vector<float> DiagramPlanes(const PhotometricRecord &record, const PolarSettings &settings)
{
    std::vector<float> planes;
    // Choice 0 gives C0 and C90. Choice 1 adds the peak-intensity plane unless it lies on 0, 90,
    // 180 or 270, folded into 0–180 and mirrored for Isym 3: 235 becomes 55, or 125. Other choices
    // take the user's planes. The list comes back ascending.
    switch (settings.planeChoice) {
    case 0:
        planes = {0.0f, 90.0f};
        break;
    case 1: {
        planes = {0.0f, 90.0f};
        double c = record.CAtImax;
        const int64_t t = Tenths(c);
        if (t != 0 && t != 900 && t != 1800 && t != 2700) {
            if (c > 180)
                c -= 180;
            if (record.Isym == 3 && c < 180)
                c = 180 - c;
            planes.push_back(float(c));
        }
        break;
    }
    default:
        planes = settings.planes;
        break;
    }
    std::sort(planes.begin(), planes.end());
    return planes;
}

DiagramType DiagramTypeOf(const PhotometricRecord &record, uint8_t dtype)
{
    // dtype 1 to 3 forces the type. Otherwise, upward flux below 5% of the total means Direct, and
    // downward flux up to 5% means Indirect; a total of 1000 with 30 upward is 3%, hence Direct.
    if (dtype >= 1 && dtype <= 3)
        return DiagramType(dtype);
    const double total = record.LuminaireFlux;
    if (!(total > 0))
        return DiagramType::DirectIndirect;
    if (record.UpwardFlux / total < 0.05)
        return DiagramType::Direct;
    if (record.DownwardFlux / total <= 0.05)
        return DiagramType::Indirect;
    return DiagramType::DirectIndirect;
}

QString LocaleFixed(double value, int decimals)
{
    QString text = QString::fromStdString(FormatFixed(value, decimals));
    // FormatFixed writes a point, which is swapped for the locale's decimal separator.
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

QString LocaleFixedOrNone(double value, int decimals)
{
    return std::isfinite(value) ? LocaleFixed(value, decimals) : QStringLiteral("--");
}

QString ScaleValueText(double value)
{
    // Decimals are one minus the exponent, never negative: 0.25 gets 2, 5 gets 1, and 12.5 or more
    // gets 0.
    const int decimals = value > 0 ? std::max<int>(0, int(1 - Floor(Log10(value)))) : 0;
    return LocaleFixed(value, decimals).trimmed();
}

QString PlaneAngleText(const PhotometricRecord &record, double c)
{
    // Plane angles get one decimal only when the C step has tenths; a step of 2.5 is 25 tenths,
    // remainder 5, so one decimal is printed.
    const double step = record.Dc > 0 ? record.Dc : record.CStepMin;
    const bool fractional = Tenths(step) % 10 != 0;
    return LocaleFixed(c, fractional ? 1 : 0);
}

QString PlanePairText(const PhotometricRecord &record, double c)
{
    return QLatin1Char('C') + PlaneAngleText(record, c) + QStringLiteral("-C")
           + PlaneAngleText(record, c + 180);
}

Rect FitFrameToAspect(const Rect &frame, double aspect)
{
    Rect r = frame;
    const int32_t w = frame.Width(), h = frame.Height();
    if (w <= 0 || h <= 0)
        return r;
    // The too-long side is shrunk and the result centred; 1000 × 500 at aspect 1 becomes 500 wide,
    // starting 250 further right.
    if (double(w) / h < aspect) {
        const int32_t height = Round(w / aspect);
        r.top = frame.top + (h - height) / 2;
        r.bottom = r.top + height;
    } else {
        const int32_t width = Round(h * aspect);
        r.left = frame.left + (w - width) / 2;
        r.right = r.left + width;
    }
    return r;
}

namespace {

// The scale maximum every curve needs to fit the box, before rounding to a nice value.
double RequiredMaximum(const PolarGeometry &g)
{
    // Extents are per-mille of imax, so perMille turns them into intensities. Each extent needs a
    // scale reaching it on its own side, weighted by that side's room against the other. With dTop
    // 400 and dBottom 800, vertical is 0.5, and an upward intensity of 100 needs 200 unless the
    // layout is Indirect.
    const CurveExtents &e = g.extents;
    const double perMille = e.imax / 1000.0;
    const double vertical = g.dBottom > 0 ? double(g.dTop) / g.dBottom : 1.0;
    double o = std::fabs(e.bottom) * perMille;
    if (e.top != 0) {
        double p = perMille * std::fabs(e.top);
        if (g.layout != PolarLayout::Indirect && vertical > 0)
            p /= vertical;
        o = std::max(o, p);
    }
    if (e.bottom != 0) {
        double p = perMille * std::fabs(e.bottom);
        if (g.layout != PolarLayout::Direct)
            p *= vertical;
        o = std::max(o, p);
    }
    struct Diagonal {
        double horizontal, vertical;
        int32_t dVertical, dHorizontal;
    };
    const Diagonal diagonals[4] = {{e.left, e.bottom, g.dBottom, g.dLeft},
                                   {e.right, e.bottom, g.dBottom, g.dRight},
                                   {e.left, e.top, g.dTop, g.dLeft},
                                   {e.right, e.top, g.dTop, g.dRight}};
    // A point flatter than the diagonal to its corner leaves through the side edge, so its
    // horizontal extent is scaled by that corner's vertical-to-horizontal room.
    for (const Diagonal &d : diagonals) {
        if (d.horizontal == 0 || d.dHorizontal <= 0)
            continue;
        const double ratio = double(d.dVertical) / d.dHorizontal;
        if (std::fabs(d.vertical / d.horizontal) < ratio)
            o = std::max(o, ratio * perMille * std::fabs(d.horizontal));
    }
    return o;
}

double Degrees(double radians)
{
    return radians / kDegToRad;
}

}  // namespace

PolarGeometry LayoutPolar(const PhotometricRecord &record, const std::vector<float> &planes,
                           const Rect &box, int32_t bold, const PolarOptions &options)
{
    PolarGeometry g;
    g.box = box;
    g.bold = bold;
    const int32_t boxWidth = box.Width(), boxHeight = box.Height();
    // thirdCentre puts the centre a third of the way across instead of halfway.
    g.cx = box.left + (options.thirdCentre ? boxWidth / 3 : boxWidth / 2);
    g.extents = MeasureCurveExtents(record, planes);
    g.type = DiagramTypeOf(record, options.dtype);
    // Only a Direct diagram with nothing above 90° hides the upper half; CurveIntensity then
    // returns 0 there.
    g.suppressUpper = g.type == DiagramType::Direct && UpperHemisphereEmpty(record);
    g.layout = g.type == DiagramType::Direct     ? PolarLayout::Direct
               : g.type == DiagramType::Indirect ? PolarLayout::Indirect
                                                  : PolarLayout::Centred;
    if (g.type == DiagramType::DirectIndirect) {
        // A direct-indirect distribution still takes the Direct layout when its upper reach is
        // small; an upper extent of 100 gives 9.9 to compare with reachTest. Indirect follows the
        // same test downward.
        const double up = std::fabs(g.extents.top), down = g.extents.bottom;
        if (up > 2 && 990 / up > options.reachTest)
            g.layout = PolarLayout::Direct;
        else if (down > 2 && 990 / down > options.reachTest)
            g.layout = PolarLayout::Indirect;
    }
    switch (g.layout) {
    case PolarLayout::Direct: g.cy = box.top + Round(options.directCentre * boxHeight); break;
    case PolarLayout::Indirect: g.cy = box.top + Round(options.indirectCentre * boxHeight); break;
    case PolarLayout::Centred: g.cy = box.top + boxHeight / 2; break;
    }
    // The radius is the room on the side the main lobe points to: above the centre for Indirect,
    // below it otherwise.
    g.radius = g.layout == PolarLayout::Indirect ? g.cy - box.top : box.bottom - g.cy;

    g.dTop = g.cy - box.top;
    g.dBottom = box.bottom - g.cy - bold / 2;
    g.dRight = box.right - g.cx - bold / 2;
    g.dLeft = g.cx - box.left;
    auto corner = [](int32_t a, int32_t b) { return int32_t(std::hypot(double(a), double(b))); };
    g.cornerTR = corner(g.dRight, g.dTop);
    g.cornerTL = corner(g.dLeft, g.dTop);
    g.cornerBL = corner(g.dLeft, g.dBottom);
    g.cornerBR = corner(g.dRight, g.dBottom);
    // Corner angles run counterclockwise from the right, one per quadrant; with all four distances
    // equal they are 45, 135, 225 and 315. RadialLines uses them to pick the edge a line meets.
    auto angle = [](int32_t a, int32_t b) { return Degrees(std::atan2(double(a), double(b))); };
    g.angleTR = angle(g.dTop, g.dRight);
    g.angleTL = 90 + angle(g.dLeft, g.dTop);
    g.angleBL = 180 + angle(g.dBottom, g.dLeft);
    g.angleBR = 270 + angle(g.dRight, g.dBottom);
    // Rings with a radius below minEdge fit whole in the box.
    g.minEdge = std::min({g.dTop, g.dBottom, g.dLeft, g.dRight});

    g.scale = ScaleFor(RequiredMaximum(g), options.maxV);
    // ringStep is the value per ring, and spacing is its length in drawing units, rounded down.
    g.ringStep = g.scale.maximum / g.scale.rings;
    g.spacing = g.radius / g.scale.rings;
    if (g.spacing > 0) {
        const double reach = std::max(g.dLeft, g.dRight);
        // Rings continue past the scale towards the corners. Radius 800 with 5 rings gives spacing
        // 160; with reach 900, hypot is 1204, so 7 rings.
        g.ringCount = Round(std::hypot(reach, double(g.radius))) / g.spacing;
    }
    return g;
}

double CurveIntensity(const PhotometricRecord &record, const PolarGeometry &g, double c, double gamma)
{
    if (g.suppressUpper && std::fabs(gamma) > 90)
        return 0;
    return record.Lookup(float(gamma), float(c));
}

double CurvePlane(double c)
{
    const int64_t t = Tenths(c);
    // Planes past 180 up to 360 fold back by 180: 270 draws as 90, and 360 as 180.
    return t > 1800 && t <= 3600 ? c - 180 : c;
}

std::vector<Point> PolarCurve(const PhotometricRecord &record, const PolarGeometry &g, double c)
{
    c = CurvePlane(c);
    const double opposite = Opposite(c);
    const double scale = g.scale.maximum > 0 ? g.radius / g.scale.maximum : 0;
    // The outline runs from γ 179.5 down to 0.5 in plane c, then from 0 to 180 at negative γ in
    // the opposite plane: 359 + 361 = 720 points in one closed loop.
    std::vector<Point> points;
    points.reserve(720);
    for (int i = 1; i < kCurveSteps; ++i) {
        const double gamma = 180 - kCurveStep * i;
        points.push_back(
            PolarGamma(g.cx, g.cy, gamma, CurveIntensity(record, g, c, gamma) * scale));
    }
    for (int k = 0; k <= kCurveSteps; ++k) {
        const double gamma = kCurveStep * k;
        points.push_back(
            PolarGamma(g.cx, g.cy, -gamma, CurveIntensity(record, g, opposite, gamma) * scale));
    }
    return points;
}

std::vector<RadialLine> RadialLines(const PolarGeometry &g, uint8_t amode, int32_t q)
{
    std::vector<RadialLine> lines;
    auto degreeText = [](double a) { return QString::number(Round(a)) + QChar(0x00B0); };
    for (double a = 0; a < 360;) {
        RadialLine line;
        const double t = Tangent(a);
        Point edge;
        // The sector between corner angles decides which edge the line from the centre meets.
        if (a < g.angleTR || a > g.angleBR)
            edge = {g.cx + g.dRight, g.cy - Round(g.dRight * t)};
        else if (a <= g.angleTL)
            edge = {g.cx + Round(g.dTop / t), g.cy - g.dTop};
        else if (a < g.angleBL)
            edge = {g.cx - g.dLeft, g.cy + Round(g.dLeft * t)};
        else
            edge = {g.cx - Round(g.dBottom / t), g.cy + g.dBottom};
        line.from = PolarMath(g.cx, g.cy, a, g.spacing);
        line.to = edge;
        // The line starts at the first ring and is drawn only if that start lies in the box.
        line.drawn = InBox(g.box, line.from);
        const int32_t bottom = g.box.bottom, right = g.box.right, left = g.box.left;
        // Bottom labels count from straight down, and side labels from the vertical: a = 0 reads
        // 90° on the right, and a = 180 reads 90° on the left. Lines meeting the top edge get no
        // label.
        if (a > 269 && a < g.angleBR)
            line.label = AngleLabel{{edge.x, bottom + q / 3}, degreeText(a - 270), 6, 0};
        else if (a > g.angleBL && a < 270)
            line.label = AngleLabel{{edge.x, bottom + q / 3}, degreeText(270 - a), 6, 0};
        else if (a > g.angleBR || a < g.angleTR)
            line.label =
                AngleLabel{{right + q / 3, edge.y}, degreeText(std::fmod(a + 90, 360)), 0, 24};
        else if (a > g.angleTL && a < g.angleBL)
            line.label = AngleLabel{{left - q / 3, edge.y}, degreeText(270 - a), 2, 24};
        lines.push_back(line);
        // Mode 1 steps 15° between 30 and 149 and between 210 and 329, and 10° elsewhere; other
        // modes always step 15°.
        const bool coarse = amode == 1 && ((a >= 30 && a <= 149) || (a >= 210 && a <= 329));
        a += amode == 1 && !coarse ? 10 : 15;
    }
    return lines;
}

void DropCrowdedLabels(std::vector<RadialLine> &lines, const PolarGeometry &g,
                       const std::function<int32_t(const QString &)> &width, int32_t gap,
                       std::vector<std::pair<int32_t, int32_t>> reserved)
{
    // Only labels with vertical 0, which RadialLines gives to the bottom row, compete. Those
    // nearest the centre claim space first, and the ranges in reserved start out taken.
    std::vector<AngleLabel *> bottom;
    for (RadialLine &line : lines)
        if (line.label && line.label->vertical == 0)
            bottom.push_back(&*line.label);
    std::stable_sort(bottom.begin(), bottom.end(), [&g](const AngleLabel *a, const AngleLabel *b) {
        return std::abs(a->at.x - g.cx) < std::abs(b->at.x - g.cx);
    });
    std::vector<std::pair<int32_t, int32_t>> &kept = reserved;
    for (AngleLabel *label : bottom) {
        const int32_t half = width(label->text) / 2 + gap;
        const int32_t from = label->at.x - half, to = label->at.x + half;
        // Ranges overlap only when they share interior, so touching labels are both kept.
        const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const auto &k) {
            return from < k.second && to > k.first;
        });
        if (crowded)
            label->text.clear();
        else
            kept.push_back({from, to});
    }
    // Dropped labels are marked by emptying their text and removed here; any label whose text was
    // already empty goes too.
    for (RadialLine &line : lines)
        if (line.label && line.label->text.isEmpty())
            line.label.reset();
}

std::vector<RingArc> RingArcs(const PolarGeometry &g, int32_t r)
{
    std::vector<RingArc> arcs;
    // Angle at which the ring leaves the box through an edge at distance d, measured from the
    // axis perpendicular to that edge.
    auto leave = [r](int32_t d) { return r >= d && r > 0 ? Degrees(std::acos(double(d) / r)) : 0.0; };
    // A quadrant gets an arc only while its corner lies beyond the ring. With dRight 300, dTop 400
    // and r 350, the top-right arc runs from acos(300/350) ≈ 31° to 90°; at r 500 the ring reaches
    // the corner and no arc remains.
    if (r < g.cornerTR)
        arcs.push_back({leave(g.dRight), 90 - leave(g.dTop)});
    if (r < g.cornerTL)
        arcs.push_back({90 + leave(g.dTop), 180 - leave(g.dLeft)});
    if (r < g.cornerBL)
        arcs.push_back({180 + leave(g.dLeft), 270 - leave(g.dBottom)});
    if (r < g.cornerBR)
        arcs.push_back({270 + leave(g.dBottom), 360 - leave(g.dRight)});
    return arcs;
}

namespace {

// Whether the segment a-b meets the rectangle, edges included (Liang-Barsky clipping).
bool SegmentMeetsRect(Point a, Point b, const Rect &r)
{
    // The segment is a + t(b − a) for t from 0 to 1. Each edge narrows that range, and a segment
    // parallel to an edge and outside it fails at once.
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x) - r.left, double(r.right) - a.x, double(a.y) - r.top,
                         double(r.bottom) - a.y};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool InsidePolygon(Point p, const std::vector<Point> &polygon)
{
    bool inside = false;
    // Even-odd rule: each edge crossed by a ray to the right of p flips the result, and j trails i
    // so the closing edge is included.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y)
            && p.x < a.x + (double(b.x) - a.x) * (double(p.y) - a.y) / (double(b.y) - a.y))
            inside = !inside;
    }
    return inside;
}

Point Centre(const Rect &r)
{
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

bool Within(const Rect &outer, const Rect &inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
           && inner.bottom <= outer.bottom;
}

}  // namespace

bool TouchesCurve(const Rect &rect, const PolarCurves &curves, int32_t clearance)
{
    const Rect wide{rect.left - clearance, rect.top - clearance, rect.right + clearance,
                     rect.bottom + clearance};
    for (const std::vector<Point> &curve : curves)
        for (size_t i = 0, j = curve.size() - 1; i < curve.size(); j = i++)
            if (SegmentMeetsRect(curve[j], curve[i], wide))
                return true;
    return false;
}

int CurveHolding(Point p, const PolarCurves &curves)
{
    // Curves are searched from the last, so a later curve wins where they overlap; -1 means
    // outside all of them.
    for (size_t k = curves.size(); k-- > 0;)
        if (!curves[k].empty() && InsidePolygon(p, curves[k]))
            return int(k);
    return -1;
}

std::vector<RingLabel> RingLabels(const PolarGeometry &g, const PolarCurves &curves,
                                   const std::function<int32_t(const QString &)> &width, int32_t z,
                                   int32_t clearance)
{
    // Labels follow a ray at γ 0 for the Direct layout and γ 180 otherwise.
    const double axis = g.layout == PolarLayout::Direct ? 0 : 180;
    const int32_t inset = g.bold / 2;
    const Rect inside{g.box.left + inset, g.box.top + inset, g.box.right - inset, g.box.bottom - inset};
    auto along = [&](double gamma) {
        std::vector<RingLabel> labels;
        // Ring 1 and the scale's outermost ring are never labelled. A label needs its 1.1× text
        // width and ±z height inside the inset box and clear of the curves.
        for (int32_t ring = 2; ring <= g.ringCount; ++ring) {
            if (ring == g.scale.rings)
                continue;
            RingLabel label;
            label.at = PolarGamma(g.cx, g.cy, gamma, ring * g.spacing);
            label.value = ring * g.ringStep;
            label.text = ScaleValueText(label.value);
            const int32_t half = Round(1.1 * width(label.text)) / 2;
            label.area = {label.at.x - half, label.at.y - z, label.at.x + half, label.at.y + z};
            if (!Within(inside, label.area) || TouchesCurve(label.area, curves, clearance))
                continue;
            label.curve = CurveHolding(label.at, curves);
            labels.push_back(label);
        }
        return labels;
    };
    std::vector<RingLabel> best = along(axis);
    // Rays turned by 5° to 45° either way replace the current best only with strictly more labels,
    // so ties keep the earlier ray.
    for (int turn = 5; turn <= 45; turn += 5)
        for (const int side : {1, -1}) {
            std::vector<RingLabel> labels = along(axis + side * turn);
            if (labels.size() > best.size())
                best = std::move(labels);
        }
    return best;
}

CornerBox PlaceCornerBox(const Rect &box, int32_t width, int32_t height, int32_t inset,
                          const PolarCurves &curves, const std::vector<Corner> &order)
{
    auto at = [&](Corner corner) {
        const bool left = corner == Corner::BottomLeft || corner == Corner::TopLeft;
        const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
        const int32_t x = left ? box.left + inset : box.right - inset - width;
        const int32_t y = bottom ? box.bottom - inset - height : box.top + inset;
        return CornerBox{corner, {x, y, x + width, y + height}};
    };
    // A corner is taken when its box touches no curve and its centre lies outside every curve;
    // otherwise the first listed corner is used, or bottom left for an empty list.
    for (const Corner corner : order) {
        const CornerBox candidate = at(corner);
        if (!TouchesCurve(candidate.area, curves, 0) && CurveHolding(Centre(candidate.area), curves) < 0)
            return candidate;
    }
    return at(order.size() > 0 ? *order.begin() : Corner::BottomLeft);
}

}  // namespace brisel
