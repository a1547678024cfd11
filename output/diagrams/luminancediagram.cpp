// The luminance diagram: plan view of the luminance L(gamma, C) over the full circle of C at up
// to three gamma angles, radius proportional to the luminance, on rings and rays.
#include "output/diagrams/planediagrams.h"

#include "calc/planes/cone.h"
#include "calc/planes/luminancecurves.h"
#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "output/surface/drawingsurface.h"
#include "photometry/common/mathutil.h"

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

void StrokeLuminance(DrawingSurface &dc, const PolarSettings &s, int k, const std::vector<Point> &points, int32_t bold)
{
    dc.Pen().SetWidth(bold);
    dc.Pen().SetStyle(gdi::PS_SOLID);
    // Style 0 draws each curve solid in its own colour. Otherwise all curves are black: the first
    // solid, the second in long dashes, the third in short dashes with wide gaps. b is at least 1,
    // so zero-width lines still get dash lengths.
    dc.Pen().SetColor(s.curveStyle == 0 ? s.curveColours[k] : 0);
    const int32_t b = std::max(bold, 1);
    if (s.curveStyle == 0 || k == 0)
        dc.Polyline(points);
    else if (k == 1)
        dc.DashedPolyline(points, 4 * b, 2 * b);
    else
        dc.DashedPolyline(points, 2 * b, 5 * b);
}

// A ring clipped to the box: whole circle when it fits, else the pieces inside (1° steps).
void DrawRing(DrawingSurface &dc, const Rect &box, int32_t cx, int32_t cy, int32_t r)
{
    if (cx - r >= box.left && cx + r <= box.right && cy - r >= box.top && cy + r <= box.bottom) {
        dc.Circle(cx, cy, r);
        return;
    }
    std::vector<Point> piece;
    auto flush = [&] {
        if (piece.size() > 1)
            dc.Polyline(piece);
        piece.clear();
    };
    // Running to 360 inclusive closes the circle. Runs of points inside the box become polylines,
    // and a run of a single point is dropped.
    for (int a = 0; a <= 360; ++a) {
        const Point p = PolarMath(cx, cy, a, r);
        if (InBox(box, p))
            piece.push_back(p);
        else
            flush();
    }
    flush();
}

// Even-odd test of a point against a closed polygon.
bool InsidePolygon(const std::vector<Point> &poly, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        // Each edge straddling the height y toggles the result when its crossing lies right of x.
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace

void DrawLuminanceDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool,
                          PolarSettings &s, Rect &frame)
{
    const Rect given = frame;
    frame = FitFrameToAspect(frame, 1.0);
    const Rect layout = frame;
    const int32_t side = layout.Height();

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.4 * side), QStringLiteral("Lichtst\u00e4rkeverteilung"), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    const int32_t f1 = WidthFont(layout.Width(), 160, 100), f2 = WidthFont(layout.Width(), 240, 100);
    Rect box;
    // The square box is 0.8 of the side, 10 % in from the left and 6 % down.
    box.left = layout.left + Round(0.1 * side);
    box.top = layout.top + Round(0.06 * side);
    box.right = box.left + Round(0.8 * side);
    box.bottom = box.top + Round(0.8 * side);
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    FillBox(dc, box, s.backgroundColour);

    const std::array<float, 3> angles = {s.LumAngles[0], s.LumAngles[1], s.LumAngles[2]};
    const LuminanceCurves l = ComputeLuminanceCurves(record, angles, s.LumCurves);
    // The scale never drops below the maximum kept in the settings, and the new maximum is written
    // back, so later draws start from at least this one.
    const ScaleDivisions scale = ConeScale(std::max(l.Maximum, s.LumScaleMax));
    s.LumScaleMax = float(scale.Maximum);
    const int n = scale.Divisions;
    // The rings are spaced so that n of them fit in half the box height, at least 1 unit apart.
    const int32_t spacing = std::max(1, (box.Height() / 2) / n);
    const int32_t radius = n * spacing;

    // Curves and their filled areas; the union of the areas decides the ring label boxes.
    std::array<std::vector<Point>, 3> curves;
    // The areas are filled without outlines first; their outlines are stroked after the rays and
    // rings so the curves stay on top.
    dc.Pen().SetStyle(gdi::PS_NULL);
    dc.Brush().SetColor(s.fillColour);
    for (int k = 0; k < l.Count; ++k) {
        if (l.Values[k].empty())
            continue;
        std::vector<Point> &pts = curves[k];
        for (int i = 0; i < LuminanceCurves::kPoints; ++i) {
            const double r = l.Values[k][size_t(i)] / scale.Maximum * radius;
            // Point i lies at C = i/2 degrees. x uses sin and y uses cos, so C = 0 points along +y
            // from the centre. The first point is repeated to close the polygon.
            const double c = i / 2.0;
            pts.push_back({cx + int32_t(std::trunc(SinDeg(c) * r)), cy + int32_t(std::trunc(CosDeg(c) * r))});
        }
        pts.push_back(pts.front());
        dc.Polygon(pts);
    }
    dc.Brush().Clear();
    dc.Pen().SetStyle(gdi::PS_SOLID);

    // Rays every 15° and the rings.
    dc.Pen().SetWidth(CurrentDrawingState().thinLineWidth);
    dc.Pen().SetColor(0);
    for (int a = 0; a < 360; a += 15) {
        // Rays start at the first ring, and a ray whose start lies outside the box is skipped.
        const Point from = PolarMath(cx, cy, a, spacing);
        if (!InBox(box, from))
            continue;
        const double reach = std::hypot(box.Width(), box.Height());
        Point to = PolarMath(cx, cy, a, reach);
        // Cut the ray at the box edge.
        const double dx = to.x - cx, dy = to.y - cy;
        double t = 1;
        if (dx != 0)
            t = std::min(t, ((dx > 0 ? box.right : box.left) - cx) / dx);
        if (dy != 0)
            t = std::min(t, ((dy > 0 ? box.bottom : box.top) - cy) / dy);
        to = {cx + Round(dx * t), cy + Round(dy * t)};
        dc.Line(from.x, from.y, to.x, to.y);
    }
    // The ring count reaches past the box corners, from half the layout side and half the box
    // height. DrawRing clips the outer rings to the box.
    const int rings = int(Round(std::sqrt(double(side) * side / 4 + double(box.Height()) * box.Height() / 4))) / spacing;
    for (int i = 1; i <= rings; ++i)
        DrawRing(dc, box, cx, cy, i * spacing);

    for (int k = 0; k < l.Count; ++k)
        if (!curves[k].empty())
            StrokeLuminance(dc, s, k, curves[k], bold);

    // Key below the box.
    dc.Font().SetHeight(f1);
    const int32_t q = dc.TextWidth(QStringLiteral("Q"));
    for (int k = 0; k < l.Count; ++k) {
        // Key entries sit in quarters of the box width, three font heights below it. Each sample
        // is 61 points long so that its dashes look like those of the curves.
        const int32_t x0 = box.left + k * box.Width() / 4, y = box.bottom + 3 * f1;
        const int32_t length = box.Width() / 16;
        std::vector<Point> sample;
        for (int i = 0; i <= 60; ++i)
            sample.push_back({x0 + Round(length * i / 60.0), y});
        StrokeLuminance(dc, s, k, sample, bold);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(x0 + length + q, y + f1 / 3, QStringLiteral("\u03b3= ") + LocaleFixed(angles[size_t(k)], 1) + QChar(0x00B0));
    }

    // Ring labels on the downward ray.
    const double step = scale.Maximum / n;
    const int32_t zero = dc.TextWidth(QStringLiteral("0"));
    dc.Pen().SetStyle(gdi::PS_NULL);
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
    // Rings 2 to n−1 are labelled, skipping any whose value lies within 1 of the maximum.
    for (int i = 2; i <= n - 1; ++i) {
        if (!(i * step < scale.Maximum - 1))
            continue;
        const QString text = ScaleValueText(i * step);
        const int32_t half = Round(1.25 * dc.TextWidth(text) / 2);
        const int32_t y = cy + i * spacing;
        // The label box is 1.25 text widths wide and twice the width of "0" tall, centred on the
        // ring below the centre.
        const Rect r{cx - half, y - zero, cx + half, y + zero};
        int cornersInside = 0;
        for (const Point corner : {Point{r.left, r.top}, Point{r.right, r.top}, Point{r.left, r.bottom},
                                    Point{r.right, r.bottom}})
            cornersInside += std::any_of(curves.begin(), curves.end(), [&](const std::vector<Point> &c) {
                return !c.empty() && InsidePolygon(c, corner.x, corner.y);
            });
        const bool inside = cornersInside == 4, outside = cornersInside == 0;
        // A label is drawn only when all four corners lie inside some curve area or none do. It is
        // filled with the matching colour so it blends in, and a box straddling a curve edge is
        // skipped.
        if (!inside && !outside)
            continue;
        dc.Brush().SetColor(inside ? s.fillColour : s.backgroundColour);
        dc.Rectangle(r);
        dc.Brush().Clear();
        dc.TextOut(cx, y + Round(0.3 * r.Height()), text);
    }
    dc.Pen().SetStyle(gdi::PS_SOLID);

    // Unit box in the lower left corner, measured in the font of its text so that it covers
    // the rings behind the text.
    dc.Font().SetHeight(f2);
    const int32_t q2 = dc.TextWidth(QStringLiteral("Q"));
    const Rect unit{box.left + bold / 2, box.bottom - bold / 2 - Round(2.5 * q2), box.left + bold / 2 + 6 * q2,
                     box.bottom - bold / 2};
    FillBox(dc, unit, s.backgroundColour);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
    const QString unitText = QStringLiteral(" cd/m\u00b2 ");
    // The text is inset by the width of "l" and raised a quarter of its height from the unit box
    // bottom.
    dc.TextOut(unit.left + dc.TextWidth(QStringLiteral("l")), unit.bottom - dc.TextHeight(unitText) / 4, unitText);
}

}  // namespace brisel
