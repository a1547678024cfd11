// The isolux diagram: iso-lines of the horizontal illuminance on a floor area with metre axes,
// level labels and a legend of the luminaire's placement.
#include "output/diagrams/planediagrams.h"

#include "calc/planes/isoluxcalc.h"
#include "calc/planes/planeilluminance.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramreadout.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/isolinedrawing.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <cmath>

namespace brisel {

namespace {

// Rounds through RoundEven and narrows the result to int32_t.
int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

// The width-to-height ratio that the diagram's frame is fitted to.
constexpr double kPlaneAspect = 1.3951;

// Ticks along one axis: positions in metres from the diagram's lower or left edge and labels.
struct Tick {
    double at;
    int label;
};

// When centred, the ticks are symmetric about the middle with signed labels: length 20, step 5
// gives n = 2, ticks at 0, 5, 10, 15 and 20 m, labelled −10 to 10. Otherwise they count from 0 and
// a remainder shorter than a step gets no tick: length 23, step 5 gives ticks up to 20.
std::vector<Tick> AxisTicks(double length, double step, bool centred)
{
    std::vector<Tick> ticks;
    if (centred) {
        const int n = int(std::trunc(length / 2 / step));
        for (int k = -n; k <= n; ++k)
            ticks.push_back({length / 2 + k * step, int(k * step)});
    } else {
        const int n = int(std::trunc(length / step));
        for (int k = 0; k <= n; ++k)
            ticks.push_back({k * step, int(k * step)});
    }
    return ticks;
}

// Only the outermost tick carries the unit.
QString TickText(const Tick &t, bool outermost)
{
    QString text = QString::number(t.label);
    if (outermost)
        text += QStringLiteral(" m");
    return text;
}

void DrawAxes(DrawingSurface &dc, const Rect &r, double width, double depth, bool centred, int32_t bold)
{
    // The step follows the width alone and is used for the depth too: up to 32 m gives 2 m, up to
    // 60 m gives 5 m, wider gives 10 m.
    const double step = width <= 32 ? 2 : width <= 60 ? 5 : 10;
    // The tick length is 0.5 % of the box height, at least 1 unit.
    const int32_t tick = std::max(1, Round(0.005 * r.Height()));
    const int32_t gap = dc.TextWidth(QStringLiteral("0")) / 2;
    const std::vector<Tick> xs = AxisTicks(width, step, centred), ys = AxisTicks(depth, step, centred);
    auto x = [&](double m) { return r.left + Round(m / width * r.Width()); };
    auto y = [&](double m) { return r.bottom - Round(m / depth * r.Height()); };
    for (size_t k = 0; k < xs.size(); ++k) {
        const int32_t px = x(xs[k].at);
        const bool centre = centred && xs[k].label == 0;
        dc.Pen().SetStyle(centre ? gdi::PS_DOT : gdi::PS_SOLID);
        dc.Pen().SetColor(centre ? 0 : 0xC0C0C0);
        // Grid lines are drawn only strictly inside the box, leaving its edges to the bold frame.
        // On a centred area the zero line is dotted black and every other grid line is light grey.
        if (px > r.left && px < r.right)
            dc.Line(px, r.top, px, r.bottom);
        dc.Pen().SetStyle(gdi::PS_SOLID);
        dc.Pen().SetColor(0);
        dc.Line(px, r.bottom, px, r.bottom + tick);
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
        // The last tick is the outermost one, so only it gets " m".
        dc.TextOut(px, r.bottom + tick + gap / 2, TickText(xs[k], k + 1 == xs.size()));
    }
    for (size_t k = 0; k < ys.size(); ++k) {
        const int32_t py = y(ys[k].at);
        const bool centre = centred && ys[k].label == 0;
        dc.Pen().SetStyle(centre ? gdi::PS_DOT : gdi::PS_SOLID);
        dc.Pen().SetColor(centre ? 0 : 0xC0C0C0);
        if (py > r.top && py < r.bottom)
            dc.Line(r.left, py, r.right, py);
        dc.Pen().SetStyle(gdi::PS_SOLID);
        dc.Pen().SetColor(0);
        dc.Line(r.left - tick, py, r.left, py);
        dc.Line(r.right, py, r.right + tick, py);
        const QString text = TickText(ys[k], k + 1 == ys.size());
        // Lowering the baseline by a third of the text height centres the label on its grid line.
        // The label is written on both sides of the box.
        const int32_t baseline = py + dc.TextHeight(text) / 3;
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
        dc.TextOut(r.left - tick - gap, baseline, text);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(r.right + tick + gap, baseline, text);
    }
    dc.Pen().SetWidth(bold);
    dc.FrameRect(r);
    dc.Pen().SetWidth(0);
}

QString Degrees(double v)
{
    return LocaleFixed(v, 1) + QChar(0x00B0);
}

void DrawLegend(DrawingSurface &dc, const PhotometricRecord &record, const IsoluxSettings &s, const Rect &r)
{
    const int32_t th = dc.TextHeight(QStringLiteral("0"));
    // Two legend rows sit above the box, 2.5 and 1.25 text heights above its top.
    const int32_t y1 = r.top - Round(2.5 * th), y2 = r.top - Round(1.25 * th);
    auto caption = [](const char *key) { return DiagramMessage("Iso_Txt", key, QString()); };
    const double tilt = s.useFileTilt ? record.MeasurementTilt : s.tilt;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(r.left, y1, caption("AWMSG") + QStringLiteral(" : ") + Degrees(tilt));
    dc.TextOut(r.left, y2, caption("SWMSG") + QStringLiteral(" : ") + Degrees(s.swivel));
    const int32_t centre = (r.left + r.right) / 2;
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    dc.TextOut(centre, y1, caption("LPHMSG") + QStringLiteral(" : ") + LocaleFixed(s.mountingHeight, 2) + QStringLiteral(" m"));
    dc.TextOut(centre, y2, caption("OriMsg") + QStringLiteral(" : ") + Degrees(s.orientation));
    // Shows two decimals only when the hundredths digit is not zero: 0.85 gives 85, 85 % 10 = 5,
    // so two decimals; 0.8 gives 80, so one.
    const int decimals = RoundEven(100 * s.maintenanceFactor) % 10 ? 2 : 1;
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(r.right, y1, caption("VMMsg") + QStringLiteral("  :  ") + LocaleFixed(s.maintenanceFactor, decimals));
    dc.TextOut(r.right, y2, QStringLiteral("E / lx"));  // the unit of the iso-line labels
}

// The illuminance at the floor point under p, placed as the axes count (from the centre of a
// centred area).
QString IsoluxReadout(const PhotometricRecord &record, const IsoluxSettings &s, double width, double depth, double flux,
                      const Rect &r, Point p)
{
    // Points outside the box give an empty readout.
    if (!InBox(r, p))
        return {};
    const double x = double(p.x - r.left) / r.Width() * width;
    // Device y grows downward, so the floor y is measured up from the box bottom.
    const double y = double(r.bottom - p.y) / r.Height() * depth;
    // Origin 1 counts from the corner, any other value from the centre. Only the displayed
    // coordinates are shifted; IsoluxIlluminance always gets corner-based x and y.
    const bool centred = s.origin != 1;
    const QString where = QStringLiteral("x = ") + LocaleFixed(centred ? x - width / 2 : x, 2) + QStringLiteral(" m, y = ")
                          + LocaleFixed(centred ? y - depth / 2 : y, 2) + QStringLiteral(" m");
    return IlluminanceReadout(where, {ReadoutValue(IsoluxIlluminance(record, s, width, depth, flux, x, y), QStringLiteral("lx"))});
}

}  // namespace

int32_t WidthFont(int32_t width, double numerator, double denominator)
{
    // Converts the width to mm, scales it by numerator/denominator, rounds, and truncates to a
    // multiple of 20: 157 becomes 140.
    return 20 * (Round(TwipsToMm(width) * numerator / denominator) / 20);
}

void DrawIsoluxDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool print,
                       IsoluxSettings &s, Rect &frame)
{
    // The frame as given is kept for the metafile mapping, since frame itself is refitted to the
    // aspect.
    const Rect given = frame;
    frame = FitFrameToAspect(frame, kPlaneAspect);
    const Rect layout = frame;
    const int32_t h = layout.Height();
    // The plot box is 0.87 of the frame height deep and 4:3 wide, centred across, starting 8 %
    // down.
    const int32_t d = Round(0.87 * h), w = Round(4.0 * d / 3);
    Rect r;
    r.left = layout.left + (layout.Width() - w) / 2;
    r.top = layout.top + Round(0.08 * h);
    r.right = r.left + w;
    r.bottom = r.top + d;

    double width = s.length, depth = s.width;
    // To scale, the width is the even number of metres the box spans at 1:scale. A 200 mm box at
    // scale 100 gives 20 m wide and 15 m deep, and the box becomes 200 × 150 mm, centred on its
    // old centre.
    if (print && s.toScale && s.scale > 0) {
        width = 2 * std::trunc(TwipsToMm(w) / 1000 * s.scale / 2);
        depth = width * 3 / 4;
        const int32_t sw = MmToTwips(width * 1000 / s.scale), sd = MmToTwips(depth * 1000 / s.scale);
        const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        r = {cx - sw / 2, cy - sd / 2, cx - sw / 2 + sw, cy - sd / 2 + sd};
    }

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.2 * layout.Width()), QStringLiteral("Lichtst\u00e4rkeverteilung"), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    dc.Font().SetHeight(WidthFont(layout.Width(), 160, 140));
    if (s.framed)
        dc.FrameRect(layout.left, layout.top, layout.right - thin, layout.bottom - bold);

    IsoObject iso;
    const double flux = LampSetFlux(record, 0);
    const LuminairePlacement place = IsoluxPlacement(record, s, width, depth);
    // The luminaire position is written back into the settings before computing.
    s.luminaireX = place.x;
    s.luminaireY = place.y;
    int failed = 0;
    // When ComputeIsolux fails, only the empty box and a message are drawn. No readout is
    // installed.
    if (!ComputeIsolux(record, s, width, depth, flux, iso, &failed)) {
        dc.Pen().SetWidth(bold);
        dc.FrameRect(r);
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
        dc.TextOut((r.left + r.right) / 2, (r.top + r.bottom) / 2,
                   DiagramMessage("Iso_Txt", "AREAMSG", QStringLiteral("area without size")));
        return;
    }
    if (!metafile)
        target.SetReadout([&record, s, width, depth, flux, r](Point p) {
            return IsoluxReadout(record, s, width, depth, flux, r, p);
        });
    // The viewport is set to the box before the lines and labels are taken from the iso object.
    iso.SetViewport(r.left, r.top, r.right, r.bottom);
    DrawAxes(dc, r, width, depth, s.origin != 1, bold);
    DrawIsoLines(dc, iso, r, s.boldLines ? bold : thin, bold);
    // Label boxes are a fifteenth of the box width by a thirtieth of its height.
    DrawIsoLabels(dc, iso, r, r.Width() / 30, r.Height() / 60);
    DrawLegend(dc, record, s, r);
    if (failed > 0) {  // one note for all of them, below the axis labels
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
        dc.TextOut(r.left, layout.bottom,
                   QString::number(failed)
                       + DiagramMessage("Iso_Txt", "FAILMSG", QStringLiteral(" grid points could not be computed (taken as 0 lx)")));
    }
}

}  // namespace brisel
