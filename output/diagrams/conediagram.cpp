// The cone diagram: the beam between the half-value directions, with its diameter and the
// illuminances on the axis and at the edge for distances below the luminaire.
#include "output/diagrams/planediagrams.h"

#include "calc/planes/cone.h"
#include "calc/planes/planeilluminance.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

#include <cmath>

namespace brisel {

namespace {

// Rounds with RoundEven and narrows the result to an int32_t device coordinate.
int32_t Round(double v)
{
    return int32_t(RoundEven(v));
}

// Text from the "KEG_TXT" section, or defaultText.
QString Keg(const char *key, const QString &defaultText)
{
    return DiagramMessage("KEG_TXT", key, defaultText);
}

// The cone polygon from the apex on the axis, cut at the plot's left and right edges.
std::vector<Point> ConePolygon(const Rect &plot, int32_t axis, double left, double right, int32_t halfBold)
{
    // The apex sits on the axis at plot.top. The points go down the left side, then up the right
    // side, and Polygon closes the shape back to the apex.
    std::vector<Point> p{{axis, plot.top}};
    const int32_t bottom = plot.bottom - halfBold;
    // n is the half-width at the bottom edge, tan(left) × height. If it reaches past plot.left,
    // the side is cut where it meets the left edge, at depth (axis − left) / tan(left). Example:
    // height 400, 45° and 300 px to the edge give n = 400, so the cut is at 300 px below the top.
    const int32_t n = Round(Tangent(left) * plot.Height());
    if (axis - n < plot.left) {
        p.push_back({plot.left, plot.top + Round(Tangent(90 - left) * (axis - plot.left))});
        p.push_back({plot.left, bottom});
    } else {
        p.push_back({axis - n, bottom});
    }
    // The right side is cut the same way, inset by halfBold so the fill stays inside the bold
    // frame.
    const int32_t u = axis + Round(Tangent(right) * plot.Height());
    if (u > plot.right) {
        p.push_back({plot.right - halfBold, bottom});
        p.push_back({plot.right - halfBold, plot.top + Round(Tangent(90 - right) * (plot.right - axis))});
    } else {
        p.push_back({u, bottom});
    }
    return p;
}

}  // namespace

void DrawConeDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, ConeSettings &s,
                     Rect &frame)
{
    const Rect given = frame;
    // The frame is fitted to a 1.3951 aspect; the original stays for the metafile mapping.
    frame = FitFrameToAspect(frame, 1.3951);
    const Rect layout = frame;
    const int32_t wl = layout.Width();

    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, given);
    SetTitleFont(dc, Round(0.4 * wl), Keg("Keg1", QStringLiteral("cone diameter [m]")), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    const int32_t u = WidthFont(wl, 160, 140), f = WidthFont(wl, 200, 140), sf = WidthFont(wl, 140, 140);
    Rect plot;
    plot.left = layout.left + bold / 2;
    // The plot takes 80% of the width. The value columns run from plot.right to valueRight, which
    // is a full layout width from plot.left.
    plot.right = plot.left + Round(0.8 * wl);
    plot.top = layout.top + 2 * u;
    plot.bottom = layout.bottom - 2 * u;
    const int32_t axis = (plot.left + plot.right) / 2;
    const int32_t valueRight = plot.left + wl;
    if (s.framed)
        dc.FrameRect(layout.left, layout.top, layout.right - thin, layout.bottom - bold);

    dc.Pen().SetWidth(bold);
    dc.Brush().SetColor(s.firstColour);
    // The whole band, plot and value columns, is filled in firstColour; only the plot gets the
    // bold frame.
    dc.Rectangle({plot.left, plot.top, valueRight, plot.bottom});
    dc.Brush().Clear();
    dc.FrameRect(plot);

    // The table is computed with the flux of lamp set 0.
    const ConeTable t = ComputeCone(record, s, LampSetFlux(record, 0));
    const bool both = t.BothPlanes;
    dc.Font().SetHeight(f);
    // The width of "Q" serves as horizontal padding.
    const int32_t q = dc.TextWidth(QStringLiteral("Q"));
    const int32_t captionY = plot.top - Round(0.1 * u);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
    dc.TextOut(plot.left + q, captionY, Keg("Keg2", QStringLiteral("distance [m]")));
    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BOTTOM);
    dc.TextOut(valueRight - q, captionY, Keg("Keg3", QStringLiteral("illuminance [lx]")));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
    dc.TextOut(axis, captionY, Keg("Keg1", QStringLiteral("cone diameter [m]")));

    const ConeAngles &a = t.Angles;
    if (t.Cone) {
        dc.Pen().SetWidth(bold);
        // With both planes, the C90 cone is filled first in secondColour and the C0 cone on top in
        // thirdColour. C90 is then drawn again with no brush, so its outline shows over the C0
        // fill.
        const std::vector<Point> c90 = ConePolygon(plot, axis, a.Theta270, a.Theta90, bold / 2);
        if (both) {
            dc.Brush().SetColor(s.secondColour);
            dc.Polygon(c90);
        }
        dc.Brush().SetColor(s.thirdColour);
        dc.Polygon(ConePolygon(plot, axis, a.Theta180, a.Theta0, bold / 2));
        dc.Brush().Clear();
        if (both)
            dc.Polygon(c90);
    }

    // Distance rows with diameters and illuminances.
    const int n = t.Scale.Divisions;
    // Rows have three lines when both planes are shown, otherwise two.
    const QStringList captions = both ? QStringList{QStringLiteral("E(0\u00b0)"), QStringLiteral("E(C0)"),
                                                    QStringLiteral("E(C90)")}
                                      : QStringList{QStringLiteral("E(0\u00b0)"), QStringLiteral("E(C0)")};
    dc.Font().SetHeight(sf);
    int32_t captionWidth = 0;
    for (const QString &c : captions)
        captionWidth = std::max(captionWidth, dc.TextWidth(c));
    // The right edge of the angle column: past the widest caption, an "L" gap and room for a
    // "00.0°" sample.
    const int32_t angleRight = plot.right + q + captionWidth + dc.TextWidth(QStringLiteral("L"))
                             + dc.TextWidth(QStringLiteral("00.0\u00b0"));
    // Row i uses t.Rows[i − 1] and ends at a line i/n of the way down. t.Rows must therefore hold
    // at least Divisions entries.
    for (int i = 1; i <= n; ++i) {
        const ConeRow &row = t.Rows[size_t(i - 1)];
        const int32_t y = plot.top + Round(double(i) * plot.Height() / n);
        dc.Pen().SetWidth(thin);
        dc.Line(plot.left, y, valueRight, y);
        dc.Font().SetHeight(f);
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
        // Distance and diameter sit one font height above the row line.
        dc.TextOut(plot.left + q, y - f, LocaleFixed(row.Distance, 1));
        // The value is "-" when there is no cone; with both planes it reads "C0 / C90".
        QString diameter = QStringLiteral("-");
        if (t.Cone) {
            diameter = LocaleFixed(row.Diameter0, 2);
            if (both)
                diameter += QStringLiteral(" / ") + LocaleFixed(row.Diameter90, 2);
        }
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_BOTTOM);
        dc.TextOut(axis, y - f, diameter);

        dc.Font().SetHeight(sf);
        const double values[3] = {row.EAxis, row.EEdge0, row.EEdge90};
        const QString angles[3] = {QString(), LocaleFixed(a.Theta0, 1) + QChar(0x00B0),
                                   LocaleFixed(a.Theta90, 1) + QChar(0x00B0)};
        const int lines = int(captions.size());
        for (int k = 0; k < lines; ++k) {
            const int32_t base = y - (lines - 1 - k) * f;
            dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_BOTTOM);
            dc.TextOut(plot.right + q, base, captions[k]);
            dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_BOTTOM);
            dc.TextOut(angleRight, base, angles[k]);
            // Illuminances are shown as rounded integers.
            dc.TextOut(valueRight - q, base, QString::number(RoundEven(values[k])));
        }
    }

    // Full beam angles below the plot.
    dc.Font().SetHeight(f);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    // Below the plot: the half value caption, then the full beam angles, 2θ, for C0 alone or for
    // both planes.
    const int32_t x0 = plot.left + dc.TextWidth(QStringLiteral("l"));
    const int32_t y0 = plot.bottom + u / 8;
    const QString halfValue = Keg("Keg5", QStringLiteral("half value angle"));
    dc.TextOut(x0, y0, halfValue);
    const QString beam = both ? QStringLiteral("C0-180 : ") + LocaleFixed(2 * a.Theta0, 1) + QChar(0x00B0)
                                    + QStringLiteral("   C90-270 : ") + LocaleFixed(2 * a.Theta90, 1) + QChar(0x00B0)
                              : LocaleFixed(2 * a.Theta0, 1) + QChar(0x00B0);
    dc.TextOut(x0 + dc.TextWidth(halfValue + QStringLiteral("   ")), y0, beam);
}

}  // namespace brisel
