// The polar diagram, the catalogue polar diagram and the polar thumbnails.
#include "output/diagrams/intensitydiagrams.h"

#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramreadout.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace brisel {

namespace {

// Converts a computed position or size to int32 device units through RoundEven.
int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

// Runs ComputeFlux only while FluxDone is unset. Both polar drawings call it before anything reads
// the record.
void EnsureFlux(PhotometricRecord &record)
{
    if (!record.FluxDone)
        ComputeFlux(record);
}

// The pen is set to null so the area has no outline; the outline is stroked later. Afterwards the
// pen style is restored and the brush cleared, so later shapes stay unfilled.
void FillCurve(DrawingSurface &dc, std::span<const Point> points, ColorRef colour)
{
    dc.Brush().SetColor(colour);
    dc.Pen().SetStyle(gdi::PS_NULL);
    dc.Polygon(points);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Brush().Clear();
}

// Labels are measured with the font set before the call (f1 in DrawPolar), and crowded labels are
// dropped with a gap of a third of a "Q". Passing labels false, as the thumbnail does, draws the
// lines only.
void DrawRadialLines(DrawingSurface &dc, const PolarGeometry &g, uint8_t amode, bool labels)
{
    dc.Pen().SetWidth(CurrentDrawingState().thinLineWidth);
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    const int32_t q = dc.TextWidth(QStringLiteral("Q"));
    std::vector<RadialLine> lines = RadialLines(g, amode, q);
    DropCrowdedLabels(lines, g, [&dc](const QString &text) { return dc.TextWidth(text); }, q / 3);
    for (const RadialLine &line : lines) {
        if (line.drawn)
            dc.Line(line.from.x, line.from.y, line.to.x, line.to.y);
        if (labels && line.label) {
            dc.SetTextAlign(line.label->horizontal, line.label->vertical);
            dc.TextOut(line.label->at.x, line.label->at.y, line.label->text);
        }
    }
}

// Rings, clipped to the box where they reach its edges.
void DrawRings(DrawingSurface &dc, const PolarGeometry &g)
{
    dc.Pen().SetWidth(CurrentDrawingState().thinLineWidth);
    dc.Pen().SetColor(0);
    // Ring i has radius i x spacing. A ring smaller than minEdge fits in the box and is drawn as a
    // circle; larger rings are drawn as their arcs inside the box, and an arc whose end is not
    // past its start is skipped.
    for (int32_t i = 1; i <= g.ringCount; ++i) {
        const int32_t r = i * g.spacing;
        if (r >= g.minEdge) {
            for (const RingArc &arc : RingArcs(g, r))
                if (arc.end > arc.start)
                    dc.ArcPolyline(g.cx, g.cy, r, arc.end, arc.start);
        } else {
            dc.Circle(g.cx, g.cy, r);
        }
    }
}

// The curves in the order they are filled, with their line style index and fill colour.
struct DiagramCurves {
    // The three vectors run in parallel: entry k is one curve's points, its line style index and
    // its fill colour.
    PolarCurves points;
    std::vector<size_t> styles;
    std::vector<ColorRef> fills;
};

void FillCurves(DrawingSurface &dc, const DiagramCurves &curves)
{
    // Curves are filled in vector order, so a later curve is painted over an earlier one.
    for (size_t k = 0; k < curves.points.size(); ++k)
        FillCurve(dc, curves.points[k], curves.fills[k]);
}

void StrokeCurves(DrawingSurface &dc, const PolarSettings &s, const DiagramCurves &curves)
{
    for (size_t k = 0; k < curves.points.size(); ++k)
        StrokeCurve(dc, s, curves.styles[k], curves.points[k], true);
}

// Ring values on boxes of the colour below them, clear of every curve line.
void DrawRingLabels(DrawingSurface &dc, const PolarGeometry &g, const DiagramCurves &curves,
                    const PolarSettings &s)
{
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
    const int32_t z = dc.TextWidth(QStringLiteral("0"));
    const auto width = [&dc](const QString &text) { return dc.TextWidth(text); };
    // label.curve is the index of the curve whose area lies under the label, or negative for none.
    // The box takes that area's colour so that only the text stands out.
    for (const RingLabel &label : RingLabels(g, curves.points, width, z, g.bold)) {
        FillBox(dc, label.area, label.curve < 0 ? s.backgroundColour : curves.fills[size_t(label.curve)]);
        dc.TextOut(label.at.x, label.at.y + Round(0.6 * z), label.text);
    }
}

// The unit box, in the bottom left corner of the plot box unless a curve passes there, and on
// screen the light output ratio box, bottom right unless a curve passes there; z is the width
// of "0" in the label font.
void DrawCornerBoxes(DrawingSurface &dc, const PhotometricRecord &record, const Rect &box, bool print,
                     const PolarSettings &s, const PolarCurves &curves)
{
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t z = dc.TextWidth(QStringLiteral("0"));
    const ColorRef fill = print ? 0xFFFFFF : s.backgroundColour;
    // The unit box is 6 digit widths by 2.5 and goes to the first corner in the listed order that
    // no curve passes through.
    const CornerBox unit = PlaceCornerBox(box, 6 * z, Round(2.5 * z), bold / 2, curves,
                                           {Corner::BottomLeft, Corner::TopLeft, Corner::TopRight,
                                            Corner::BottomRight});
    const Rect &u = unit.area;
    FillBox(dc, u, fill);
    // The edges that do not lie on the plot box.
    const bool left = unit.corner == Corner::BottomLeft || unit.corner == Corner::TopLeft;
    const bool bottom = unit.corner == Corner::BottomLeft || unit.corner == Corner::BottomRight;
    const int32_t innerX = left ? u.right : u.left, innerY = bottom ? u.top : u.bottom;
    dc.Line(u.left, innerY, u.right, innerY);
    dc.Line(innerX, u.top, innerX, u.bottom);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
    dc.TextOut(u.left, u.bottom - bold, QStringLiteral(" cd/klm "));
    // The η box appears only on screen and only when showLor is set.
    if (print || !s.showLor)
        return;
    const QString text =
        QStringLiteral("η = ") + QString::number(RoundEven(record.LOR)) + QStringLiteral(" %");
    // Wide enough for the text also in the catalogue diagram's large label font.
    const int32_t width = std::max(9 * z, dc.TextWidth(text) + 3 * bold + z / 2);
    std::vector<Corner> order{Corner::BottomRight, Corner::TopRight, Corner::TopLeft,
                               Corner::BottomLeft};
    // The η box may not share the unit box's corner, so it tries the remaining corners, starting
    // from the bottom right.
    std::erase(order, unit.corner);
    const Rect lor = PlaceCornerBox(box, width, Round(2.5 * z), bold + 2, curves, order).area;
    dc.Pen().SetWidth(bold);
    dc.Brush().SetColor(fill);
    dc.Rectangle(lor);
    dc.Brush().Clear();
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BOTTOM);
    dc.TextOut(lor.right - 3 * bold, lor.bottom - bold, text);
}

// Area below which a region counts as empty (GDI regions lose slivers thinner than a pixel).
double NegligibleArea(const Rect &box)
{
    // A region counts as empty below a ten-thousandth of the box area, with 1 as the lower bound.
    // A 9000 x 8000 box gives 7200.
    return std::max(1.0, 1e-4 * double(box.Width()) * box.Height());
}

// Number of pieces of a region (an outline and each hole count one), slivers left out.
int RegionPieces(const QPainterPath &region, double negligible)
{
    int pieces = 0;
    for (const QPolygonF &polygon : region.toSubpathPolygons()) {
        double area = 0;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // A shoelace sum over each closed subpath; half its absolute value is the subpath's
            // area.
            area += a.x() * b.y() - b.x() * a.y();
        }
        pieces += std::fabs(area / 2) >= negligible;
    }
    return pieces;
}

// The region a plane pair's curve encloses, from γ in 2.5° steps.
QPainterPath CurveRegion(const PhotometricRecord &record, const PolarGeometry &g, double c)
{
    // A scale maximum of 0 sets every point to the centre. The region then has no area, and
    // CatalogCurves draws nothing.
    const double scale = g.scale.maximum > 0 ? g.radius / g.scale.maximum : 0;
    QPolygonF polygon;
    // 73 points from γ 0 to 180 on plane c, then 72 points on the opposite plane at negative
    // angles from 180 back down to 2.5, giving 145 points around the curve.
    for (int k = 0; k <= 72; ++k) {
        const Point p = PolarGamma(g.cx, g.cy, 2.5 * k, CurveIntensity(record, g, c, 2.5 * k) * scale);
        polygon.append(QPointF(p.x, p.y));
    }
    for (int k = 72; k >= 1; --k) {
        const Point p = PolarGamma(g.cx, g.cy, -2.5 * k,
                                    CurveIntensity(record, g, c + 180, 2.5 * k) * scale);
        polygon.append(QPointF(p.x, p.y));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// The catalogue diagram shows C0-C180 and C90-C270 in the order that keeps the smaller curve
// visible; nothing when the C0-C180 region cannot be formed.
DiagramCurves CatalogCurves(const PhotometricRecord &record, const PolarGeometry &g, const PolarSettings &s)
{
    const double negligible = NegligibleArea(g.box);
    const QPainterPath c0 = CurveRegion(record, g, 0);
    const QPainterPath c90 = CurveRegion(record, g, 90);
    if (RegionPieces(c0, negligible) == 0)
        return {};
    // a counts the pieces of C0-C180 outside C90-C270, and b the pieces of C90-C270 outside
    // C0-C180.
    const int a = RegionPieces(c0.subtracted(c90), negligible);
    const int b = RegionPieces(c90.subtracted(c0), negligible);
    std::vector<size_t> order;  // plane indexes: 0 is C0-C180, 1 is C90-C270
    // Equal regions draw C0-C180 alone. When a is 1, C90-C270 is filled first and C0-C180 over it;
    // every other case fills C0-C180 first.
    if (a == 0 && b == 0)
        order = {0};
    else if (a == 1)
        order = {1, 0};
    else
        order = {0, 1};
    const ColorRef fills[2] = {s.fillColour, s.fillColour2};
    DiagramCurves curves;
    for (const size_t k : order) {
        curves.points.push_back(PolarCurve(record, g, k == 0 ? 0 : 90));
        // The style and fill follow the plane index, not the drawing position, so C0-C180 keeps
        // style 0 and fillColour in either order.
        curves.styles.push_back(k);
        curves.fills.push_back(fills[k]);
    }
    return curves;
}

DiagramCurves PlaneCurves(const PhotometricRecord &record, const PolarGeometry &g, const PolarSettings &s,
                           const std::vector<float> &planes)
{
    DiagramCurves curves;
    for (size_t k = 0; k < planes.size(); ++k) {
        // Planes keep DiagramPlanes order; curve k gets style k and all share one fill colour.
        curves.points.push_back(PolarCurve(record, g, planes[k]));
        curves.styles.push_back(k);
        curves.fills.push_back(s.fillColour);
    }
    return curves;
}

void DrawLegend(DrawingSurface &dc, const PhotometricRecord &record, const PolarGeometry &g,
                const PolarSettings &s, const std::vector<float> &planes, const Rect &frame)
{
    const int32_t w = frame.Width();
    const int32_t h = dc.TextHeight(QStringLiteral("A"));
    const int32_t sampleLength = Round(0.08 * w);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    for (size_t k = 0; k < planes.size(); ++k) {
        // Legend entry k starts k quarters of the box width right of its left edge. Its line
        // sample sits 0.6 text heights above the frame bottom, and its text's top 1.2 above it.
        const int32_t x0 = g.box.left + Round(g.box.Width() / 4.0) * int32_t(k);
        const int32_t y = frame.bottom - Round(0.6 * h);
        StrokeCurve(dc, s, k, LegendSample(x0, y, sampleLength), false);
        dc.TextOut(x0 + sampleLength + Round(0.01 * w), frame.bottom - Round(1.2 * h),
                   PlanePairText(record, CurvePlane(planes[k])));
    }
}

// The intensities of the drawn plane pairs at the γ of p (PolarGamma backwards): the planes on
// the right half, their opposites on the left.
QString PolarReadout(const PhotometricRecord &record, const PolarGeometry &g, const std::vector<float> &planes, Point p)
{
    if (!InBox(g.box, p))
        return {};
    // γ is 0 along +y from the centre and positive toward larger x. A point 100 right of and 100
    // beyond the centre in y gives 45°.
    const double gamma = std::atan2(double(p.x - g.cx), double(p.y - g.cy)) / kDegToRad;
    std::vector<std::pair<double, double>> values;
    for (const float plane : planes) {
        const double c = CurvePlane(plane);
        // On the negative side each plane is read from its opposite: plane 90 is shown as 270.
        const double shown = gamma >= 0 ? c : std::fmod(c + 180, 360);
        values.emplace_back(shown, CurveIntensity(record, g, shown, std::fabs(gamma)));
    }
    return IntensityReadout(record, std::fabs(gamma), values);
}

enum class PolarKind { Standard, Catalog };

void DrawPolar(PhotometricRecord &record, DeviceContext &target, bool metafile, bool print,
               const PolarSettings &s, Rect &frame, PolarKind kind)
{
    EnsureFlux(record);
    const bool catalog = kind == PolarKind::Catalog;
    const Rect given = frame;
    // The frame is narrowed to the diagram's aspect and handed back as the area used.
    frame = FitFrameToAspect(frame, catalog ? kCatalogPolarAspect : kPolarAspect);
    const Rect f = frame;
    const int32_t w = f.Width(), h = f.Height();

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.4 * w),
                 IntensityDiagramTitle(), metafile);
    if (metafile)
        CurrentDrawingState().titleSize = 40;
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t thin = CurrentDrawingState().thinLineWidth;
    // Catalogue fonts scale with the frame width: a frame as wide as kCatalogPolarFileFrame.cx
    // gets 120 and 160.
    const double catalogScale = double(w) / kCatalogPolarFileFrame.cx;
    const int32_t f1 = catalog ? Round(120 * catalogScale) : DiagramFontF1(w);
    const int32_t f2 = catalog ? Round(160 * catalogScale) : DiagramFontF2(w);
    Rect box;
    // The plot box starts 5% in, is 90% of the width wide, and leaves 8% of the height at the
    // bottom for the legend.
    box.left = f.left + Round(0.05 * w);
    box.right = box.left + Round(0.9 * w);
    box.top = f.top + Round(0.01 * h) + bold;
    box.bottom = f.bottom - Round(0.08 * h);
    // The angle labels beside the box must stay inside the frame (the catalogue diagram's
    // fixed font is wide for its small frame).
    dc.Font().SetHeight(f1);
    const int32_t margin = dc.TextWidth(QStringLiteral("000°")) + dc.TextWidth(QStringLiteral("Q")) / 3;
    // If the 5% inset is narrower than "000°" plus a third of "Q" in font f1, both sides are
    // pulled in by that margin.
    if (box.left - f.left < margin) {
        box.left = f.left + margin;
        box.right = f.right - margin;
    }

    if (s.framed)
        dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    dc.Pen().SetWidth(bold);
    dc.Brush().SetColor(s.backgroundColour);
    dc.Rectangle(box);
    dc.Brush().Clear();

    const std::vector<float> planes =
        catalog ? std::vector<float>{0.0f, 90.0f} : DiagramPlanes(record, s);
    // With no planes, only the frame and the empty box are drawn.
    if (planes.empty())
        return;
    PolarOptions options;
    options.dtype = s.diagramType;
    options.maxV = s.scaleMaximum;
    options.thirdCentre = s.layoutMode == 1;
    options.reachTest = catalog ? 3.666 : 5.666;
    const PolarGeometry g = LayoutPolar(record, planes, box, bold, options);
    if (!metafile)
        target.SetReadout([&record, g, planes](Point p) { return PolarReadout(record, g, planes, p); });

    const DiagramCurves curves =
        catalog ? CatalogCurves(record, g, s) : PlaneCurves(record, g, s, planes);
    // An empty list comes only from a catalogue diagram whose C0-C180 region has no pieces.
    if (curves.points.empty())
        return;
    // Grid, labels and boxes lie between the curves' areas and their lines, and no label or box
    // covers a line.
    FillCurves(dc, curves);
    dc.Font().SetHeight(f1);
    DrawRadialLines(dc, g, s.radialLineMode, true);
    dc.Font().SetHeight(f2);
    DrawRings(dc, g);
    DrawRingLabels(dc, g, curves, s);
    DrawCornerBoxes(dc, record, box, print, s, curves.points);
    StrokeCurves(dc, s, curves);
    // The legend is drawn only for the standard diagram, and only on screen or when PrintLegend is
    // set.
    if (!catalog && (s.PrintLegend || !print)) {
        dc.Font().SetHeight(f1);
        DrawLegend(dc, record, g, s, planes, f);
    }
    dc.Pen().SetWidth(bold);
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Line(box.left, box.top, box.left, box.bottom);
}

void DrawThumbnail(PhotometricRecord &record, DeviceContext &target, bool metafile,
                   const PolarSettings &s, Rect &frame, double c = 0)
{
    EnsureFlux(record);
    const Rect given = frame;
    frame = FitFrameToAspect(frame, 1.0);
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, frame.Width(), QString(), true);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const Rect box = frame;
    dc.Pen().SetWidth(CurrentDrawingState().thinLineWidth);
    dc.Brush().SetColor(s.backgroundColour);
    dc.Rectangle(box);
    dc.Brush().Clear();

    // The second plane is 90° on from c: c = 300 gives 30.
    const double across = std::fmod(c + 90.0, 360.0);
    const std::vector<float> planes{float(c), float(across)};
    PolarOptions options;
    options.directCentre = 0.2;
    options.indirectCentre = 0.8;
    const PolarGeometry g = LayoutPolar(record, planes, box, bold, options);
    DrawRings(dc, g);
    DrawRadialLines(dc, g, s.radialLineMode, false);

    const std::vector<Point> c0 = PolarCurve(record, g, c);
    const std::vector<Point> c90 = PolarCurve(record, g, across);
    // Only plane c is filled and outlined in the first colour; the crossing plane is stroked
    // dashed and left unfilled.
    FillCurve(dc, c0, s.fillColour);
    dc.Pen().SetWidth(bold);
    dc.Pen().SetColor(s.curveColours[0]);
    dc.Polygon(c0);
    dc.Pen().SetColor(s.curveColours[1]);
    // The dash is a thirtieth of the box width, at least 1. A box 300 wide gives dashes 5 long
    // with gaps of 10.
    const int32_t dash = std::max(1, box.Width() / 30);
    dc.DashedPolyline(c90, dash / 2, dash);
}

}  // namespace

QString IntensityDiagramTitle()
{
    return DiagramMessage("LVKSCT", "LVKM1", QStringLiteral("luminous intensity distribution"));
}

int32_t DiagramFontF1(int32_t frameWidth)
{
    // The font height is 160 per 140 mm of width, rounded down to a multiple of 20. If TwipsToMm
    // gives 141.1, 160 x 141.1/140 = 161.3, which rounds to 161, and 161/20 x 20 = 160.
    return 20 * (Round(160 * TwipsToMm(frameWidth) / 140) / 20);
}

int32_t DiagramFontF2(int32_t frameWidth)
{
    // Same as F1 with 240: a width of 141.1 mm gives 241.9, then 242, then 240.
    return 20 * (Round(240 * TwipsToMm(frameWidth) / 140) / 20);
}

void DrawPolarDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile,
                      bool print, PolarSettings &settings, Rect &frame)
{
    DrawPolar(record, target, metafile, print, settings, frame, PolarKind::Standard);
}

void DrawCatalogPolarDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &,
                             bool metafile, bool print, PolarSettings &settings, Rect &frame)
{
    DrawPolar(record, target, metafile, print, settings, frame, PolarKind::Catalog);
}

void DrawPolarThumbnail(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile,
                        bool, PolarSettings &settings, Rect &frame)
{
    // The thumbnail without an editor uses plane 0 and its crossing plane 90.
    DrawThumbnail(record, target, metafile, settings, frame);
}

void DrawPolarThumbnailEditor(PhotometricRecord &record, DeviceContext &target, const Rect &,
                              bool metafile, bool, PolarSettings &settings, Rect &frame, double cPlane)
{
    DrawThumbnail(record, target, metafile, settings, frame, cPlane);
}

}  // namespace brisel
