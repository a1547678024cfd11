#include "output/roaddiagramtext.h"

#include "calc/roadsurface.h"
#include "output/grutil.h"
#include "output/polargeometry.h"
#include "photometry/mathutil.h"

#include <algorithm>

namespace brisel {

int32_t RoadFontHeight(int32_t layoutWidth, int size)
{
    return int32_t(20 * (RoundEven(TwipsToMm(layoutWidth) * size / 140.0) / 20));
}

int RoadArrangementIndex(bool center, bool twin, int posMode)
{
    if (center)
        return twin ? 4 : 0;
    return posMode == 1 ? 2 : posMode == 2 ? 3 : 1;
}

QString RoadSurfaceText(int surface, double q0, const QString &between)
{
    return QString::fromStdString(RoadSurfaceName(surface)) + between + LocaleFixed(q0, 2);
}

void DrawLegendBlock(TSimpleDC &dc, int32_t x, const int32_t *rows, std::span<const TLegendLine> lines)
{
    int32_t captionWidth = 0, valueWidth = 0;
    for (const TLegendLine &l : lines) {
        captionWidth = std::max(captionWidth, dc.TextWidth(l.caption));
        valueWidth = std::max(valueWidth, dc.TextWidth(l.value));
    }
    const int32_t colon = x + captionWidth + dc.TextWidth(QStringLiteral("X"));
    const int32_t valueRight = colon + dc.TextWidth(QStringLiteral(":  ")) + valueWidth;
    for (size_t i = 0; i < lines.size(); ++i) {
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(x, rows[i], lines[i].caption);
        dc.TextOut(colon, rows[i], QStringLiteral(":"));
        dc.TextOut(valueRight + dc.TextWidth(QStringLiteral(" ")), rows[i], lines[i].unit);
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
        dc.TextOut(valueRight, rows[i], lines[i].value);
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
}

void DrawAngleBlock(TSimpleDC &dc, int32_t x, const int32_t *rows, const QString (&captions)[3], const double (&values)[3])
{
    int32_t width = 0;
    for (const QString &c : captions)
        width = std::max(width, dc.TextWidth(c));
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    for (int i = 0; i < 3; ++i) {
        dc.TextOut(x, rows[i], captions[i]);
        dc.TextOut(x + width + dc.TextWidth(QStringLiteral("X")), rows[i],
                   QStringLiteral(":  ") + LocaleFixed(values[i], 1) + QChar(0x00B0));
    }
}

}  // namespace brisel
