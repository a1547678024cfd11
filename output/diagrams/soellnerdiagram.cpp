// The Söllner glare limitation diagram: the luminaire's luminance over gamma 45°..85° in two
// planes, over the limiting curves of the quality classes, with the class table above.
#include "output/diagrams/planediagrams.h"

#include "calc/glare/soellner.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawstate.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace brisel {

namespace {

int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

constexpr double kLMax = 40000;

struct Axes {
    Rect r;
    double lmin = 100;
    int32_t X(double l) const { return LogScaleX(r.left, r.right, lmin, kLMax, l); }
    int32_t Y(double gamma) const { return r.bottom - Round((gamma - 45) / 40 * r.Height()); }
};

void DrawLuminanceAxis(DrawingSurface &dc, const Axes &a)
{
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    const int32_t tick = Round(0.01 * a.r.Height());
    for (double v = a.lmin; v <= 30000;) {
        const double p = std::pow(10.0, double(Floor(std::log10(v) + 1e-9)));
        const int lead = int(RoundEven(v / p));
        if (lead == 1 || lead == 2 || lead == 3 || lead == 4 || lead == 6) {
            const int32_t x = a.X(v);
            dc.Pen().SetColor(0xC0C0C0);
            dc.Line(x, a.r.top, x, a.r.bottom);
            dc.Pen().SetColor(0);
            dc.Line(x, a.r.bottom, x, a.r.bottom + tick);
            dc.TextOut(x, a.r.bottom + 2 * tick, LocaleFixed(v / 1000, v >= 1000 ? 0 : 1));
        }
        v += p;
    }
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(a.r.right, a.r.bottom + 2 * tick + dc.TextHeight(QStringLiteral("0")),
               QStringLiteral("L (kcd/m\u00b2)"));
}

void DrawAngleAxis(DrawingSurface &dc, const Axes &a)
{
    const int32_t tick = Round(0.01 * a.r.Width());
    const int32_t th3 = dc.TextHeight(QStringLiteral("0")) / 3;
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
    for (int g = 45; g <= 85; g += 10) {
        const int32_t y = a.Y(g);
        dc.Pen().SetColor(0xC0C0C0);
        dc.Line(a.r.left, y, a.r.right, y);
        dc.Pen().SetColor(0);
        dc.Line(a.r.left - tick, y, a.r.left, y);
        dc.TextOut(a.r.left - 2 * tick, y + th3, QString::number(g) + QChar(0x00B0));
    }
    // The a / hs scale on the right.
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    for (const int ratio : {2, 4, 6, 8}) {
        const int32_t y = a.Y(std::atan(double(ratio)) / kDegToRad);
        dc.Line(a.r.right, y, a.r.right + tick, y);
        dc.TextOut(a.r.right + 2 * tick, y + th3, QString::number(ratio));
    }
    dc.TextOut(a.r.right + 2 * tick, a.r.top - th3, QStringLiteral("a / hs"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
    dc.TextOut(a.r.left - 2 * tick, a.r.top - 4 * th3, QStringLiteral("\u03b3"));
}

// Labels centred over their x on one line, each moved right as far as it needs to keep a
// space from the one before.
void DrawLabelsApart(DrawingSurface &dc, std::vector<std::pair<int32_t, QString>> labels, int32_t y)
{
    std::sort(labels.begin(), labels.end());
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
    const int32_t space = dc.TextWidth(QStringLiteral(" "));
    int32_t freeFrom = std::numeric_limits<int32_t>::min();
    for (const auto &[x, text] : labels) {
        const int32_t half = (dc.TextWidth(text) + 1) / 2;
        const int32_t at = freeFrom == std::numeric_limits<int32_t>::min() ? x : std::max(x, freeFrom + half);
        dc.TextOut(at, y, text);
        freeFrom = at + half + space;
    }
}

// The limiting curves of one diagram type, dotted when a second set is drawn as well.
void DrawLimits(DrawingSurface &dc, const Axes &a, int diagram, bool dotted)
{
    dc.Pen().SetColor(0);
    dc.Pen().SetStyle(dotted ? gdi::PS_DOT : gdi::PS_SOLID);
    dc.Pen().SetWidth(dotted ? 0 : CurrentDrawingState().thinLineWidth);
    std::vector<std::pair<int32_t, QString>> labels;  // at the top of each curve's vertical line
    for (const SoellnerLimit &limit : LimitCurves(diagram)) {
        const double lk = std::min(limit.LK, kLMax), lm = limit.LMinus;
        const int32_t xk = a.X(lk), top = a.Y(85), y75 = a.Y(75);
        if (lk < kLMax)
            dc.Line(xk, top, xk, y75);
        // Straight to L- at 45°, cut at the right edge (in log space).
        double x45 = a.X(std::min(lm, kLMax)), y45 = a.Y(45);
        if (lm > kLMax) {
            const double t = (std::log10(kLMax) - std::log10(lk)) / (std::log10(lm) - std::log10(lk));
            y45 = y75 + t * (a.Y(45) - y75);
        }
        if (lk < kLMax)
            dc.Line(xk, y75, int32_t(x45), int32_t(y45));
        if (!dotted && lk < kLMax)
            labels.emplace_back(xk, QString::number(limit.Column));
    }
    dc.Pen().SetStyle(gdi::PS_SOLID);
    DrawLabelsApart(dc, labels, a.Y(85));
}

// Returns the baseline of its last row.
int32_t DrawClassTable(DrawingSurface &dc, const Rect &layout, const Axes &a)
{
    static const char *const rows[4][2] = {{"A", "A"}, {"1", "B"}, {"2", "D"}, {"3", "E"}};
    const int32_t th = dc.TextHeight(QStringLiteral("0"));
    const int32_t top = layout.top + Round(0.08 * layout.Height());
    const int32_t first = a.r.left + dc.TextWidth(QStringLiteral("Klasse  "));
    const int32_t colWidth = (a.r.right - first) / kSoellnerColumns;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    dc.TextOut(a.r.left, top, DiagramMessage("GLS", "HDMSG", QStringLiteral("glare rating for the rated illuminance in lx")));
    int32_t y = top + Round(1.4 * th);
    dc.TextOut(a.r.left, y, DiagramMessage("GLS", "HDMSG2", QStringLiteral("Klasse")));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
    for (int c = 0; c < kSoellnerColumns; ++c)
        dc.TextOut(first + c * colWidth + colWidth / 2, y, QString::number(c + 1));
    for (int row = 0; row < kSoellnerClasses; ++row) {
        y += Round(1.2 * th);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(a.r.left, y, QString::fromLatin1(rows[row][0]) + QStringLiteral(" / ") + QString::fromLatin1(rows[row][1]));
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
        for (int c = 0; c < kSoellnerColumns; ++c) {
            const int e = kSoellnerTable[size_t(row)][size_t(c)];
            if (e != 0)
                dc.TextOut(first + c * colWidth + colWidth / 2, y, e < 0 ? QStringLiteral("--") : QString::number(e));
        }
    }
    return y;
}

// Which limiting curves are drawn, under the class table: the curves of diagram 1 (MSGA) solid,
// those of diagram 2 (MSGB) dotted when both are drawn; each caption after a sample of its line.
void DrawLimitLegend(DrawingSurface &dc, int32_t w, const Axes &a, int32_t tableBottom, bool first, bool second)
{
    const int32_t th = dc.TextHeight(QStringLiteral("0"));
    const int32_t sample = Round(0.04 * w);
    int32_t y = tableBottom + Round(1.6 * th);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    const auto line = [&](const QString &caption, bool dotted) {
        dc.Pen().SetStyle(dotted ? gdi::PS_DOT : gdi::PS_SOLID);
        dc.Pen().SetWidth(dotted ? 0 : CurrentDrawingState().thinLineWidth);
        dc.Line(a.r.left, y - th / 3, a.r.left + sample, y - th / 3);
        dc.TextOut(a.r.left + sample + th / 2, y, caption);
        y += Round(1.3 * th);
    };
    if (first)
        line(DiagramMessage("GLS", "MSGA", QStringLiteral("diagram 1: luminaires without luminous sides")), false);
    if (second)
        line(DiagramMessage("GLS", "MSGB", QStringLiteral("diagram 2: elongated luminaires with luminous sides")),
             first);
    dc.Pen().SetStyle(gdi::PS_SOLID);
}

}  // namespace

void DrawSoellnerDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool,
                         SoellnerSettings &, Rect &frame)
{
    const Rect given = frame;
    frame = FitFrameToAspect(frame, 1.3951);
    const Rect layout = frame;
    const int32_t w = layout.Width(), h = layout.Height();

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.2 * w), DiagramMessage("GLSSCT", "GLS1", QStringLiteral("luminous intensity distribution")),
                 metafile);
    dc.Font().SetHeight(WidthFont(w, 160, 140));
    if (!LuminanceAvailable(record)) {
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BASELINE);
        dc.TextOut((layout.left + layout.right) / 2, (layout.top + layout.bottom) / 2,
                   DiagramMessage("GLSSCT", "GLS2", QStringLiteral("no glare rating possible !")));
        return;
    }
    const double flux = record.LampSets[0].TotalFlux;
    const SoellnerCurve c0 = LuminanceCurve(record, flux, 0), c90 = LuminanceCurve(record, flux, 90);
    const bool sides0 = HasLuminousSides(record, 0), sides90 = HasLuminousSides(record, 90);
    const bool first = !(sides0 && sides90), second = sides0 || sides90;

    Axes a;
    a.r = {layout.left + Round(0.0635 * w), layout.top + Round(0.37719 * h), layout.left + Round(0.8 * w),
           layout.top + Round(0.85965 * h)};
    a.lmin = c0.Min >= 800 && c90.Min >= 800 ? 800 : 100;

    const int32_t tableBottom = DrawClassTable(dc, layout, a);
    dc.Pen().SetWidth(0);
    DrawLuminanceAxis(dc, a);
    DrawAngleAxis(dc, a);
    if (first)
        DrawLimits(dc, a, 1, false);
    if (second)
        DrawLimits(dc, a, 2, first);
    DrawLimitLegend(dc, w, a, tableBottom, first, second);

    // The luminaire's curves under their caption.
    const int32_t bold = CurrentDrawingState().boldLineWidth;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
    int32_t legendY = a.r.top + dc.TextHeight(QStringLiteral("0"));
    dc.TextOut(a.r.right + Round(0.05 * w), legendY, DiagramMessage("GLS", "MSG1", QStringLiteral("luminaire")));
    legendY += Round(1.3 * dc.TextHeight(QStringLiteral("0")));
    for (const auto &[curve, caption, style] :
         {std::tuple{&c0, QStringLiteral(" C0-C180"), gdi::PS_SOLID}, std::tuple{&c90, QStringLiteral(" C90-C270"), gdi::PS_DASH}}) {
        std::vector<Point> pts;
        for (int i = 0; i < SoellnerCurve::kPoints; ++i) {
            const double l = std::clamp(double(curve->Values[size_t(i)]), a.lmin, kLMax);
            pts.push_back({a.X(l), a.Y(45 + i * 0.25)});
        }
        dc.Pen().SetWidth(style == gdi::PS_SOLID ? bold : 0);
        dc.Pen().SetStyle(style);
        dc.Pen().SetColor(0);
        dc.Polyline(pts);
        const int32_t lx = a.r.right + Round(0.05 * w);
        dc.Line(lx, legendY - dc.TextHeight(caption) / 3, lx + Round(0.04 * w), legendY - dc.TextHeight(caption) / 3);
        dc.TextOut(lx + Round(0.04 * w), legendY, caption);
        legendY += Round(1.3 * dc.TextHeight(caption));
    }
    dc.Pen().SetStyle(gdi::PS_SOLID);
    dc.Pen().SetWidth(bold);
    dc.FrameRect(a.r);

    // Lamp line below the axis caption.
    const LampSet &lamp = record.LampSets[0];
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
    dc.TextOut(a.r.left, layout.bottom,
               DiagramMessage("MISC", "LMPMSG", QStringLiteral("lamp equipment")) + QStringLiteral(" : ")
                   + QString::number(lamp.Count) + QStringLiteral(" x ") + FromWindows1252(lamp.LampType.View())
                   + QStringLiteral("  ") + QString::number(RoundEven(lamp.TotalFlux)) + QStringLiteral(" lm"));
}

}  // namespace brisel
