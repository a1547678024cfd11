/*
 * Renders a polar intensity diagram as EPS text and saves it. PolarEPSContents measures texts on a
 * surface over the screen and asks LayoutPolar for the centre, scale and rings. It then writes in
 * a fixed order: frame, title, yellow curve fills, black outlines with legend, radial lines and
 * angle labels, rings, ring labels on backdrops, and the unit box. Every fill comes before any
 * outline, so later strokes stay visible. DrawPolarEPS writes the result to the file and reports
 * failures to the sink.
 */
#include "output/diagrams/polareps.h"

#include "output/diagrams/curvestyle.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/intensitydiagrams.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "output/surface/epsfile.h"
#include "output/surface/savebytes.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

constexpr int32_t kTextHeight = 100;

// The writer's vertical factors know top, centre and bottom; a baseline sits on the bottom.
int32_t EpsVertical(uint32_t vertical)
{
    return vertical == gdi::TA_BASELINE ? int32_t(gdi::TA_BOTTOM) : int32_t(vertical);
}

}  // namespace

std::string PolarEPSContents(PhotometricRecord &record, DeviceContext &screen, const QString &fileName, PolarSettings &s,
                             Rect &frame, MessageSink &sink)
{
    // Flux is computed only when not done yet; DiagramTypeOf, reached through LayoutPolar, reads
    // the record's flux totals.
    if (!record.FluxDone)
        ComputeFlux(record);
    frame = kEpsFrame;
    const int32_t w = frame.Width(), h = frame.Height();
    EpsFile eps;
    eps.SetFileName(fileName);
    eps.SetSize(w, h);

    DrawingSurface dc(screen, true);
    const QString title = IntensityDiagramTitle();
    SetTitleFont(dc, Round(0.4 * w), title, false);
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    dc.Font().SetName(QStringLiteral("Helvetica"));
    dc.Font().SetHeight(kTextHeight);
    dc.Font().SetStyle(0);
    auto width = [&dc](const QString &text) { return dc.TextWidth(text); };
    // The widths of Q and 0 at 100 twips serve as spacing units: q for the offset of angle labels,
    // z for ring label and unit box sizes.
    const int32_t q = width(QStringLiteral("Q"));
    const int32_t z = width(QStringLiteral("0"));
    const int32_t textHeight = dc.TextHeight(QStringLiteral("A"));

    // With the 2140 × 2041 frame, the box spans x 235 to 1904 and y 163 + bold to 1878.
    Rect box;
    box.left = Round(0.11 * w);
    box.right = box.left + Round(0.78 * w);
    box.top = Round(0.08 * h) + bold;
    box.bottom = h - Round(0.08 * h);

    eps.SetDrawColor(EpsFile::kBlack);
    eps.SetFillColor(EpsFile::kWhite);
    eps.SetLineWidth(0.6f);
    eps.SetFont(QStringLiteral("Helvetica"));
    eps.SetTextSize(kTextHeight);
    eps.FrameRect(box);

    // The C0 plane is always drawn, and C90 is added unless Isym is 1; each plane's curve also
    // covers its opposite half.
    std::vector<float> planes{0.0f};
    if (record.Isym != 1)
        planes.push_back(90.0f);
    PolarOptions options;
    options.dtype = s.diagramType;
    options.maxV = s.scaleMaximum;
    const PolarGeometry g = LayoutPolar(record, planes, box, bold, options);

    eps.SetTextAlign(0, 1);
    eps.Text(box.left, 110, title);

    eps.SetFillColor(EpsFile::kYellow);
    std::vector<std::vector<Point>> curves;
    for (const float c : planes) {
        curves.push_back(PolarCurve(record, g, c));
        eps.SetDrawColor(EpsFile::kYellow);
        eps.FilledPolygon(curves.back());
    }
    // The legend shares the strip below the box with the angle labels: its entries stand at
    // the two ends of the box, and labels that would run into them are left out.
    const int32_t sampleLength = Round(0.08 * w);
    // Horizontal extents of the legend entries, handed to DropCrowdedLabels as ranges already
    // taken.
    std::vector<std::pair<int32_t, int32_t>> legend;
    for (size_t k = 0; k < planes.size(); ++k) {
        eps.SetDrawColor(EpsFile::kWhite);
        if (k == 1)
            eps.SetLineStyle(2);
        eps.SetDrawColor(EpsFile::kBlack);
        eps.Polyline(curves[k]);
        const QString text = PlanePairText(record, planes[k]);
        // Entry width is the sample, a gap of 1% of the frame, and the text; with w 2140 that is
        // 171 + 21 + text width.
        const int32_t entry = sampleLength + Round(0.01 * w) + width(text);
        // The first entry starts at the box's left edge, and the second ends at its right edge.
        const int32_t x0 = k == 0 ? box.left : box.right - entry;
        legend.push_back({x0, x0 + entry});
        eps.Polyline(LegendSample(x0, frame.bottom - Round(0.6 * textHeight), sampleLength));
        eps.Text(x0 + sampleLength + Round(0.01 * w), frame.bottom - Round(1.2 * textHeight) + 95, text);
    }

    eps.SetLineStyle(0);
    eps.SetLineWidth(0.4f);
    std::vector<RadialLine> lines = RadialLines(g, s.radialLineMode, q);
    // Bottom angle labels must keep q/3 apart from each other and from the legend entries.
    DropCrowdedLabels(lines, g, width, q / 3, legend);
    for (const RadialLine &line : lines) {
        if (line.drawn)
            eps.Line(line.from.x, line.from.y, line.to.x, line.to.y);
        if (line.label) {
            eps.SetTextAlign(int32_t(line.label->horizontal), EpsVertical(line.label->vertical));
            eps.Text(line.label->at.x, line.label->at.y, line.label->text);
        }
    }

    // Rings smaller than the nearest box edge are whole circles; larger ones are cut into the
    // per-quadrant arcs inside the box, and empty arcs are skipped.
    for (int32_t i = 1; i <= g.ringCount; ++i) {
        const int32_t r = i * g.spacing;
        if (r >= g.minEdge) {
            for (const RingArc &arc : RingArcs(g, r))
                if (arc.end > arc.start)
                    eps.Arc(g.cx, g.cy, arc.start, arc.end, r);
        } else {
            eps.Arc(g.cx, g.cy, 0, 360, r);
        }
    }
    eps.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
    for (const RingLabel &label : RingLabels(g, curves, width, z, bold)) {
        // A label's backdrop is yellow when its anchor lies inside a curve and white otherwise, so
        // the text stays readable over fill and ring lines.
        eps.SetFillColor(label.curve >= 0 ? EpsFile::kYellow : EpsFile::kWhite);
        eps.FillRect(label.area);
        eps.Text(label.at.x, label.at.y + Round(0.6 * z), label.text);
    }

    // The unit box, 7z by 2.5z, takes the first of these corners that is clear of the curves,
    // falling back to bottom left.
    const Rect unit = PlaceCornerBox(box, 7 * z, Round(2.5 * z), bold / 2, curves,
                                      {Corner::BottomLeft, Corner::TopLeft, Corner::TopRight,
                                       Corner::BottomRight})
                           .area;
    eps.SetFillColor(EpsFile::kYellow);
    eps.FillRect(unit);
    eps.SetTextAlign(0, 0);
    eps.Text(unit.left, unit.bottom - bold - 110, QStringLiteral(" cd/klm "));
    return eps.Contents(sink);
}

bool DrawPolarEPS(PhotometricRecord &record, DeviceContext &screen, const Rect &, const QString &fileName,
                  PolarSettings &s, Rect &frame, MessageSink &sink)
{
    const std::string contents = PolarEPSContents(record, screen, fileName, s, frame, sink);
    QString error;
    // An empty text means PolarEPSContents has already reported the problem, so nothing is
    // written.
    if (contents.empty())
        return false;
    if (SaveBytes(fileName, QByteArray::fromStdString(contents), error))
        return true;
    sink.Error((QStringLiteral("cannot write ") + error).toStdString());
    return false;
}

}  // namespace brisel
