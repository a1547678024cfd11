// The geometry of the polar intensity diagrams, shared by the routines that draw through a
// DrawingSurface (polar, catalogue polar, thumbnails) and the EPS polar diagram: plane choice,
// diagram type, centre and scale, curves, radial lines, clipped rings and ring labels. All in
// twips; intensities in cd/klm; angles in degrees.
#pragma once

#include "output/diagrams/polarsettings.h"
#include "output/surface/drawtypes.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brisel {

class PhotometricRecord;

// Scale maximum and number of rings (or divisions) for a required maximum.
struct NiceScale {
    double maximum = 1;
    int32_t rings = 5;
};
NiceScale NiceScaleFor(double x);
// The scale of a diagram: the fixed maximum when the required one (with 5 % room) stays below
// it, else the nice scale of the required maximum, one step up when that would be reached
// exactly.
NiceScale ScaleFor(double required, float maxV);

// True when the distribution sends no light above the horizontal (every stored value above
// 90° rounds to 0 at 0.01 cd/klm, or nothing is stored there).
bool UpperHemisphereEmpty(const PhotometricRecord &record);

// Extent of the curves of the planes (and their opposites) in per mille of their largest
// intensity imax: left and top ≤ 0, right and bottom ≥ 0; top is the upward reach.
struct CurveExtents {
    double imax = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};
CurveExtents MeasureCurveExtents(const PhotometricRecord &record, const std::vector<float> &planes);

// The planes a diagram shows by SMODE, ascending; each C stands for the pair C / C+180.
std::vector<float> DiagramPlanes(const PhotometricRecord &record, const PolarSettings &settings);

enum class DiagramType { Direct = 1, DirectIndirect = 2, Indirect = 3 };
// DTYPE 1-3 as chosen; 0 by the record's fluxes (a record without flux is direct-indirect).
DiagramType DiagramTypeOf(const PhotometricRecord &record, uint8_t dtype);

// A plane angle as the legends show it: one decimal (the user's separator) when the record's
// C step has a fractional part, none otherwise.
QString PlaneAngleText(const PhotometricRecord &record, double c);
// "C0-C180" for the pair of a plane.
QString PlanePairText(const PhotometricRecord &record, double c);
// Fixed-point text with the user's decimal separator.
QString LocaleFixed(double value, int decimals);
// The same, "--" where there is no value (NaN or infinite).
QString LocaleFixedOrNone(double value, int decimals);
// A scale value with two significant digits.
QString ScaleValueText(double value);

enum class PolarLayout { Direct, Centred, Indirect };

struct PolarOptions {
    uint8_t dtype = 0;            // DTYPE
    float maxV = 0;               // fixed scale maximum, 0 automatic
    bool thirdCentre = false;     // HMODE 1: centre at a third of the box width
    double directCentre = 0.15;   // centre height of the direct layout, share of the box from the top
    double indirectCentre = 0.85; // the same for the indirect layout
    double reachTest = 5.666;     // direct-indirect: a reach r counts as small when 990 / r > this
};

struct PolarGeometry {
    Rect box;
    int32_t bold = 0;
    int32_t cx = 0, cy = 0;
    DiagramType type = DiagramType::Direct;
    PolarLayout layout = PolarLayout::Direct;
    bool suppressUpper = false;   // intensities above the horizontal drawn as 0
    CurveExtents extents;
    int32_t radius = 0;           // the scale maximum lies this far from the centre
    int32_t dTop = 0, dBottom = 0, dLeft = 0, dRight = 0;
    int32_t cornerTR = 0, cornerTL = 0, cornerBL = 0, cornerBR = 0;
    double angleTR = 0, angleTL = 0, angleBL = 0, angleBR = 0;  // ccw from +x
    int32_t minEdge = 0;
    NiceScale scale;
    double ringStep = 0;          // cd/klm per ring
    int32_t spacing = 0;          // twips per ring
    int32_t ringCount = 0;        // rings drawn, continuing into the box corners
};

PolarGeometry LayoutPolar(const PhotometricRecord &record, const std::vector<float> &planes,
                           const Rect &box, int32_t bold, const PolarOptions &options);

// I(C, γ) as the curves draw it (0 above the horizontal when suppressed).
double CurveIntensity(const PhotometricRecord &record, const PolarGeometry &g, double c, double gamma);
// The drawn plane of a pair: C above 180° (up to 360°) becomes its opposite.
double CurvePlane(double c);
// The 720 points of a plane pair: C on the right half, its opposite mirrored on the left.
std::vector<Point> PolarCurve(const PhotometricRecord &record, const PolarGeometry &g, double c);

struct AngleLabel {
    Point at;
    QString text;
    uint32_t horizontal = 0;  // gdi::TA_* values
    uint32_t vertical = 0;
};

struct RadialLine {
    bool drawn = false;  // the line starts one ring out and only inside the box
    Point from, to;
    std::optional<AngleLabel> label;
};

// Radial lines every 15° (AMODE 1: 10° near the axes), with the γ labels at the left, right
// and bottom edges, q apart from the box (q = width of "Q").
std::vector<RadialLine> RadialLines(const PolarGeometry &g, uint8_t amode, int32_t q);

// Leaves out the bottom-edge labels that would run into one nearer to 0° (the edge lies close
// to the centre in the indirect layout) or into one of the reserved ranges of x below the box
// (a legend); `width` measures a label.
void DropCrowdedLabels(std::vector<RadialLine> &lines, const PolarGeometry &g,
                       const std::function<int32_t(const QString &)> &width, int32_t gap,
                       std::vector<std::pair<int32_t, int32_t>> reserved = {});

struct RingArc {
    double start = 0;
    double end = 0;
};
// The parts inside the box of the ring of radius r (r ≥ minEdge), one per visible quadrant.
std::vector<RingArc> RingArcs(const PolarGeometry &g, int32_t r);

// The curves of a diagram in the order they are filled, each a closed polygon.
using PolarCurves = std::vector<std::vector<Point>>;

// True when a line of a curve (widened by `clearance` on each side) crosses or enters the
// rectangle.
bool TouchesCurve(const Rect &rect, const PolarCurves &curves, int32_t clearance);
// Index of the last curve whose area holds p (even-odd), -1 when none does.
int CurveHolding(Point p, const PolarCurves &curves);

struct RingLabel {
    Point at;            // centre of the label
    Rect area;           // the filled box behind the text
    double value = 0;
    int curve = -1;       // the curve whose area holds the label (CurveHolding), -1 outside
    QString text;
};
// Value labels of the rings from the second on, but for the outermost scale ring, along one ray
// from the centre: straight down in the direct
// layout and straight up otherwise, unless another ray within 45° of it keeps more labels clear
// of the curves (the nearest such ray then). A label whose box (1.1 × the text width by ±z)
// would touch a curve line or leave the plot box is left out, so no label paints over a curve.
std::vector<RingLabel> RingLabels(const PolarGeometry &g, const PolarCurves &curves,
                                   const std::function<int32_t(const QString &)> &width, int32_t z,
                                   int32_t clearance);

enum class Corner { BottomLeft, TopLeft, TopRight, BottomRight };
struct CornerBox {
    Corner corner = Corner::BottomLeft;
    Rect area;
};
// A box of the given size in a corner of the plot box, `inset` in from its edges: the first
// corner of `order` where it keeps clear of the curves' lines and areas, else the first one.
CornerBox PlaceCornerBox(const Rect &box, int32_t width, int32_t height, int32_t inset,
                          const PolarCurves &curves, const std::vector<Corner> &order);

// Frame fitted to an aspect (width / height), centred in the given one.
Rect FitFrameToAspect(const Rect &frame, double aspect);

inline bool InBox(const Rect &box, Point p)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

}  // namespace brisel
