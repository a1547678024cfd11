// The road diagram: axes and iso-lines over one spacing, legend, summary line and value table.
#include "output/roaddiagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/isoluxcalc.h"
#include "calc/isoobject.h"
#include "output/diagramtext.h"
#include "output/drawstate.h"
#include "output/grutil.h"
#include "output/isolinedrawing.h"
#include "output/polargeometry.h"
#include "output/roaddiagramtext.h"
#include "photometry/lum32.h"
#include "photometry/mathutil.h"

namespace brisel {

namespace {

int32_t Round(double v) { return int32_t(RoundEven(v)); }

QString Message(const char *key, const char *defaultText)
{
    return RoadText(key, defaultText);
}

double AlongStep(double s) { return s <= 32 ? 2 : s <= 60 ? 5 : s <= 150 ? 10 : s <= 400 ? 20 : 50; }
double AcrossStep(double w) { return w <= 5 ? 1 : w <= 10 ? 2 : w <= 25 ? 5 : 10; }

// "g1 : 0.25 (1:4.0)  " and its limits.
QString Uniformity(const char *name, double g, const char *below, const char *close)
{
    const QString n = QLatin1String(name);
    if (!std::isfinite(g))
        return n + QStringLiteral(" : --  ");
    if (g < 0.01)
        return n + QLatin1String(below);
    return n + QStringLiteral(" : ") + LocaleFixed(g, 2) + QStringLiteral(" (1:") + LocaleFixed(1.0 / g, g < 0.1 ? 0 : 1) +
           QLatin1String(close);
}

void Axes(TSimpleDC &dc, const troadcalc &calc, const TRect &d, int32_t h, int32_t thin)
{
    const RoadCalcSettings &s = calc.settings;
    dc.Pen().SetWidth(thin);
    const double xs = AlongStep(s.FLEN), ys = AcrossStep(s.FWID);
    const int nx = int(std::trunc(s.FLEN / xs)), ny = int(std::trunc(s.FWID / ys));
    const int32_t tick = Round(0.005 * h);
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int i = 0; i <= nx; ++i) {
        const int32_t x = d.left + Round(i * xs / s.FLEN * d.Width());
        dc.Line(x, d.bottom, x, d.bottom + tick);
        if (i >= 1 && i <= nx - 1)
            dc.Line(x, d.top, x, d.bottom);
        dc.TextOut(x, d.bottom + tick, LocaleFixed(i * xs, 0) + (i == nx ? QStringLiteral(" m") : QString()));
    }
    for (int j = 0; j <= ny; ++j) {
        const int32_t y = d.bottom - Round(j * ys / s.FWID * d.Height());
        dc.Line(d.left - tick, y, d.left, y);
        dc.Line(d.right, y, d.right + tick, y);
        if (j >= 1)
            dc.Line(d.left, y, d.right, y);
        const QString label = LocaleFixed(j * ys, 0) + (j == ny ? QStringLiteral(" m") : QString());
        const int32_t base = y + Round(0.005 * h);
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BASELINE);
        dc.TextOut(d.left - tick - Round(0.015 * h), base, label);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BASELINE);
        dc.TextOut(d.right + tick + Round(0.015 * h), base, label);
    }
}

void Legend(TSimpleDC &dc, const TLUM32 &record, const troadcalc &calc, const TRect &d, int32_t th)
{
    const RoadCalcSettings &s = calc.settings;
    const int32_t rows[3] = {d.top - Round(3.75 * th), d.top - Round(2.5 * th), d.top - Round(1.25 * th)};
    TRoadLegend legend;
    legend.left = {{Message("FBBMSG", "Fahrbahnbreite"), LocaleFixed(s.FWID, 2), QStringLiteral("m")}};
    if (!s.Center)
        legend.left.push_back({Message("LPUMsg", "Lichtpunktüberhang"), LocaleFixed(s.OvrHang, 2), QStringLiteral("m")});
    else if (s.dblLum)
        legend.left.push_back({Message("LPDstMSG", "Abstand Leuchte - Mast"), LocaleFixed(s.dbLumDist, 2), QStringLiteral("m")});
    legend.arrangement = RoadArrangementText(RoadArrangementIndex(s.Center, s.dblLum, s.PosMode));

    legend.angles[0] = legend.middleAnchor = Message("AWMSG", "Anstellwinkel");
    legend.angles[1] = Message("SWMSG", "Schwenkwinkel");
    legend.angles[2] = Message("OriMsg", "Orientierung");
    legend.values[0] = s.LUMTILT ? double(record.MeasurementTilt) : s.TILT;
    legend.values[1] = s.DC0;
    legend.values[2] = s.ORI;

    const int mfDecimals = RoundEven(100 * s.vFact) % 10 != 0 ? 2 : 1;
    legend.right[0] = Message("VMMsg", "Verminderungsfaktor") + QStringLiteral("  :  ") + LocaleFixed(s.vFact, mfDecimals);
    legend.right[1] = Message("CLC1Msg", "berechnet gemäß DIN 5044");
    if (calc.mode == kRoadLuminance)
        legend.right[2] = Message("SRFMsg", "Straßenbelag") + QStringLiteral(" :  ") +
                          RoadSurfaceText(calc.surface, calc.q0, QStringLiteral(" / qo = "));
    DrawRoadLegend(dc, d, rows, legend);
}

const RoadGrid &ShownGrid(const troadcalc &calc)
{
    return calc.mode == kRoadLuminance ? (calc.observer == 2 ? calc.L2 : calc.L1) : calc.E;
}

// Iso-lines of the grid shown at the levels of the isolux settings; the road runs from left to
// right, y = 0 at the bottom of `d`.
void IsoLines(TSimpleDC &dc, const troadcalc &calc, const IsoluxSettings &levels, const TRect &d, int32_t bold,
              int32_t thin)
{
    const RoadCalcSettings &s = calc.settings;
    IsoObject iso;
    if (!iso.SetGrid(s.FWID / calc.rows, s.FLEN / calc.columns, s.FWID, s.FLEN))
        return;
    const RoadGrid &shown = ShownGrid(calc);
    Grid cells(calc.columns, calc.rows);
    for (int i = 0; i < calc.columns; ++i)
        for (int j = 0; j < calc.rows; ++j)
            cells.Put(i + 1, j + 1, shown.At(i, j));
    iso.UseGrid(cells);
    iso.TraceLevels(IsoluxLevels(levels, cells.Statistics()));
    iso.SetViewport(d.left, d.top, d.right, d.bottom);
    DrawIsoLines(dc, iso, d, s.BL ? bold : thin, bold);
    DrawIsoLabels(dc, iso, d, d.Width() / 20, d.Width() / 30);
}

void ValueTable(TSimpleDC &dc, const troadcalc &calc, const TRect &t, int32_t bold, int32_t thin)
{
    const int columns = calc.nx0 + 1, rows = calc.rows2 + 1, ny0 = calc.ny0();
    const double cw = double(t.Width()) / columns, rh = double(t.Height()) / rows;
    auto x = [&](int c) { return t.left + Round(c * cw); };
    auto y = [&](int r) { return t.top + Round(r * rh); };
    dc.Pen().SetWidth(thin);
    for (int c = 2; c < columns; ++c)
        dc.Line(x(c), t.top, x(c), t.bottom);
    for (int r = 2; r < rows; ++r)
        dc.Line(t.left, y(r), t.right, y(r));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(t);
    dc.Line(t.left, y(1), t.right, y(1));
    dc.Line(x(1), t.top, x(1), t.bottom);
    dc.Line(t.left, y(1 + ny0), t.right, y(1 + ny0));

    const int32_t th = dc.TextHeight(QStringLiteral("A"));
    const int32_t inset = dc.TextWidth(QStringLiteral("l"));
    const int32_t headerTop = t.top + Round(0.4 * th);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(t.left + inset, headerTop, QStringLiteral("Y"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(x(1) - inset, headerTop, QStringLiteral("X"));
    const RoadCalcSettings &s = calc.settings;
    for (int k = 0; k < calc.nx0; ++k)
        dc.TextOut(x(k + 2) - inset, headerTop, LocaleFixed((k + 0.5) * s.FLEN / calc.nx0, 2));
    const RoadGrid &grid = ShownGrid(calc);
    for (int p = 0; p < calc.rows2; ++p) {
        // Data row p shows the standard row P with the far edge on top.
        const int standard = calc.rows2 - 1 - p;
        const int32_t top = y(p + 1) + Round(0.3 * rh);
        dc.TextOut(x(1) - inset, top, LocaleFixed((calc.rows2 - 0.5 - p) * s.FWID / calc.rows2, 2));
        for (int k = 0; k < calc.nx0; ++k)
            dc.TextOut(x(k + 2) - inset, top, LocaleFixed(grid.At(3 * k + 1, 3 * standard + 1), 2));
    }
}

}  // namespace

QStringList RoadSummaryTexts(const troadcalc &calc, const RoadStats &st)
{
    if (calc.mode == kRoadLuminance) {
        const double ti = calc.observer == 2 ? calc.TI2 : calc.TI1;
        return {Message("LVMSG", "Leuchtdichteverteilung") + QStringLiteral("     ") + Message("LMMSG", "mittlere Leuchtdichte") +
                QStringLiteral(" : ") + LocaleFixed(st.average, 2) + QString::fromUtf8(" cd/m²      Uo : ") +
                LocaleFixedOrNone(st.uo, 2) + QStringLiteral("    Ul : ") + LocaleFixedOrNone(st.ul, 2) + QStringLiteral("    ( ") +
                Message("BeoMsg", "Beobachter") + (calc.observer == 2 ? QStringLiteral(" 2)") : QStringLiteral(" 1)")) +
                QStringLiteral("   Ti : ") + LocaleFixedOrNone(ti, 1) + QStringLiteral("% (10)")};
    }
    return {Message("EVMSG", "Beleuchtungsstärkeverteilung") + QStringLiteral("     ") +
                Message("EMMSG", "mittlere Beleuchtungsstärke") + QStringLiteral(" : ") + LocaleFixed(st.average, 2) +
                QStringLiteral(" lx   Emax : ") + LocaleFixed(st.maximum, 2) + QStringLiteral(" lx   Emin : ") +
                LocaleFixed(st.minimum, 2) + QStringLiteral(" lx"),
            Uniformity("g1", st.g1, " < 1:100  ", ")  ") + Uniformity("g2", st.g2, " < 1:100 ", ")") +
                QStringLiteral("   SR : ") + LocaleFixedOrNone(calc.SR, 2)};
}

void DrawRoadDiagram(TLUM32 &record, TDeviceContext &target, const TRect &, bool metafile, bool, troadcalc &calc,
                     const IsoluxSettings &levels, TRect &frame)
{
    const TRect given = frame;
    frame = FitFrameToAspect(frame, kRoadLayoutAspect);
    const TRect f = frame;
    const int32_t h = f.Height();
    const bool luminance = calc.mode == kRoadLuminance;
    const QString title = luminance ? Message("LVMSG", "Leuchtdichteverteilung") : Message("EVMSG", "Beleuchtungsstärkeverteilung");

    TSimpleDC dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.5 * f.Width()), title, metafile);
    const int32_t bold = DrawingState().boldLineWidth;
    const int32_t thin = DrawingState().thinLineWidth;
    dc.Font().SetHeight(RoadFontHeight(f.Width(), 160));
    if (calc.settings.FRAMED)
        dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    const int32_t th = dc.TextHeight(QStringLiteral("A"));

    if (!ComputeRoadGrids(record, calc)) {
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(f.left + th, f.top + th, QString::fromStdString(calc.error));
        return;
    }
    if (!luminance)
        ComputeSurroundRatio(record, calc);

    TRect d;
    const int32_t width = Round(4.0 * Round(0.87 * h) / 3.0);
    d.left = (f.left + f.right) / 2 - width / 2;
    d.right = d.left + width;
    d.top = f.top + Round(0.12 * h);
    d.bottom = d.top + Round(0.35 * h);
    const TRect table{d.left, f.top + Round(0.35 * h) + 2 * Round(0.12 * h), d.right, f.bottom - Round(0.07 * h)};

    Axes(dc, calc, d, h, thin);
    dc.Pen().SetWidth(bold);
    dc.FrameRect(d);
    IsoLines(dc, calc, levels, d, bold, thin);
    Legend(dc, record, calc, d, th);

    const RoadCalcSettings &s = calc.settings;
    const int32_t below = d.bottom + Round(1.5 * th) + Round(0.005 * h);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(d.left, below, Message("LPHMSG", "Lichtpunkthöhe") + QStringLiteral(" : ") + LocaleFixed(s.LHGT, 1) + QStringLiteral(" m"));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    dc.TextOut(d.right, below, Message("LPDMSG", "Lichtpunktabstand") + QStringLiteral(" : ") + LocaleFixed(s.FLEN, 1) + QStringLiteral(" m"));

    const RoadStats stats = RoadStatistics(calc, calc.mode, calc.observer);
    if (luminance)
        ComputeThresholdIncrement(record, calc);
    const QStringList summary = RoadSummaryTexts(calc, stats);
    const int32_t line = f.bottom - Round(1.5 * th);
    const QString lead = Message("EVMSG", "Beleuchtungsstärkeverteilung") + QStringLiteral("     ");
    // The summary stays within the diagram's width, in a smaller font where it must.
    const auto summaryWidth = [&] {
        return luminance ? dc.TextWidth(summary[0])
                         : std::max(dc.TextWidth(summary[0]), dc.TextWidth(lead) + dc.TextWidth(summary[1]));
    };
    const int32_t summaryFont = RoadFontHeight(f.Width(), 140);
    dc.Font().SetHeight(summaryFont);
    for (int32_t height = summaryFont; summaryWidth() > d.Width() && height > summaryFont / 2;) {
        height = height * 19 / 20;
        dc.Font().SetHeight(height);
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    if (luminance) {
        dc.TextOut(d.left, line, summary[0]);
    } else {
        // Averages and extremes, one line of the summary's font below them the uniformities and SR.
        dc.TextOut(d.left, line - th / 3, summary[0]);
        dc.TextOut(d.left + dc.TextWidth(lead), line - th / 3 + dc.TextHeight(summary[1]), summary[1]);
    }
    dc.Font().SetHeight(summaryFont);

    ValueTable(dc, calc, table, bold, thin);
}

}  // namespace brisel
