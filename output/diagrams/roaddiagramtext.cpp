#include "output/diagrams/roaddiagramtext.h"

#include "calc/road/roadcalcsettings.h"
#include "calc/road/roadsurface.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "photometry/common/mathutil.h"

#include <QStringList>

#include <algorithm>
#include <optional>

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

QString RoadText(const char *key, const char *englishDefault)
{
    return DiagramMessage("Iso_Txt", key, QString::fromUtf8(englishDefault));
}

QString RoadArrangementText(int arrangement)
{
    static constexpr const char *kArrangements[5][2] = {
        {"LA1Msg", "luminaires in the centre"}, {"LA2Msg", "luminaires on one side"},
        {"LA3Msg", "luminaires on both sides, opposite"}, {"LA4Msg", "luminaires on both sides, staggered"},
        {"LA5Msg", "luminaires in the centre, twin"}};
    const auto &text = kArrangements[std::clamp(arrangement, 0, 4)];
    return RoadText(text[0], text[1]);
}

QString RoadObserverText(int number, bool byLane)
{
    return RoadText("BeoMsg", "observer") + QLatin1Char(' ')
           + (byLane ? RoadText("LANEMsg", "lane") + QLatin1Char(' ') : QString()) + QString::number(number);
}

QString RoadMethodText(int standard)
{
    return standard == kRoadStandardEn13201 ? RoadText("CLC2Msg", "calculated according to EN 13201-3")
                                             : RoadText("CLC1Msg", "calculated according to DIN 5044");
}

QStringList RoadClassTexts(const RoadClasses &classes)
{
    QStringList parts;
    for (const auto &[verdict, kind] : {std::pair{&classes.m, 'M'}, std::pair{&classes.c, 'C'}, std::pair{&classes.p, 'P'}}) {
        QString part = verdict->best.empty() ? QLatin1Char(kind) + QStringLiteral(" ") + RoadText("CLSNoMsg", "none")
                                             : QString::fromStdString(verdict->best);
        if (const RoadClassMiss &miss = verdict->miss; !miss.missed.empty())
            part += QStringLiteral(" (") + QString::fromStdString(miss.missed) + QLatin1Char(' ')
                    + RoadText("CLSMisMsg", "missed by") + QLatin1Char(' ') + QString::fromStdString(miss.figure)
                    + QLatin1Char(' ') + LocaleFixedOrNone(miss.value, miss.decimals)
                    + (miss.atMost ? QStringLiteral(" > ") : QStringLiteral(" < ")) + LocaleFixed(miss.bound, miss.boundDecimals)
                    + QLatin1Char(')');
        parts << part;
    }
    return parts;
}

QString RoadSurfaceText(int surface, double q0, const QString &between)
{
    return QString::fromStdString(RoadSurfaceName(surface)) + between + LocaleFixed(q0, 2);
}

namespace {

// Positions of the left block's columns.
struct LeftColumns {
    int32_t colon = 0, valueRight = 0, unit = 0;
};

LeftColumns LayOutLeftColumns(DrawingSurface &dc, int32_t x, const std::vector<LegendLine> &lines)
{
    int32_t captionWidth = 0, valueWidth = 0;
    for (const LegendLine &l : lines) {
        captionWidth = std::max(captionWidth, dc.TextWidth(l.caption));
        valueWidth = std::max(valueWidth, dc.TextWidth(l.value));
    }
    LeftColumns c;
    c.colon = x + captionWidth + dc.TextWidth(QStringLiteral("X"));
    c.valueRight = c.colon + dc.TextWidth(QStringLiteral(":  ")) + valueWidth;
    c.unit = c.valueRight + dc.TextWidth(QStringLiteral(" "));
    return c;
}

QString AngleText(double value)
{
    return QStringLiteral(":  ") + LocaleFixed(value, 1) + QChar(0x00B0);
}

int32_t AngleCaptionWidth(DrawingSurface &dc, const RoadLegend &legend)
{
    int32_t width = 0;
    for (const QString &c : legend.angles)
        width = std::max(width, dc.TextWidth(c));
    return width + dc.TextWidth(QStringLiteral("X"));
}

// The middle block's left edge in the current font, or nothing when the blocks do not fit
// side by side.
std::optional<int32_t> MiddleLeft(DrawingSurface &dc, const Rect &plot, const RoadLegend &legend)
{
    const int32_t gap = dc.TextWidth(QStringLiteral("XX"));
    const LeftColumns columns = LayOutLeftColumns(dc, plot.left, legend.left);
    const int32_t captions = AngleCaptionWidth(dc, legend);
    int32_t lowest = plot.left, highest = plot.right;
    for (int i = 0; i < 3; ++i) {
        int32_t leftEnd = plot.left;
        if (size_t(i) < legend.left.size())
            leftEnd = columns.unit + dc.TextWidth(legend.left[size_t(i)].unit);
        if (i == 2)
            leftEnd = std::max(leftEnd, plot.left + dc.TextWidth(legend.arrangement));
        lowest = std::max(lowest, leftEnd + gap);
        const int32_t rightStart = plot.right - (legend.right[i].isEmpty() ? 0 : dc.TextWidth(legend.right[i]) + gap);
        highest = std::min(highest, rightStart - captions - dc.TextWidth(AngleText(legend.values[i])));
    }
    const int32_t nominal = (plot.left + plot.right) / 2 - dc.TextWidth(legend.middleAnchor) / 2;
    const int32_t x = std::min(nominal, highest);
    if (x < lowest)
        return std::nullopt;
    return x;
}

}  // namespace

void DrawRoadLegend(DrawingSurface &dc, const Rect &plot, const int32_t (&rows)[3], const RoadLegend &legend)
{
    const int32_t height = dc.Font().Height();
    std::optional<int32_t> middle = MiddleLeft(dc, plot, legend);
    for (int32_t h = height * 9 / 10; !middle && h >= height / 4; h = h * 9 / 10) {
        dc.Font().SetHeight(h);
        middle = MiddleLeft(dc, plot, legend);
    }
    const int32_t x = middle.value_or((plot.left + plot.right) / 2 - dc.TextWidth(legend.middleAnchor) / 2);

    const LeftColumns columns = LayOutLeftColumns(dc, plot.left, legend.left);
    for (size_t i = 0; i < legend.left.size() && i < 2; ++i) {
        const LegendLine &l = legend.left[i];
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(plot.left, rows[i], l.caption);
        dc.TextOut(columns.colon, rows[i], QStringLiteral(":"));
        dc.TextOut(columns.unit, rows[i], l.unit);
        dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
        dc.TextOut(columns.valueRight, rows[i], l.value);
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(plot.left, rows[2], legend.arrangement);

    const int32_t captions = AngleCaptionWidth(dc, legend);
    for (int i = 0; i < 3; ++i) {
        dc.TextOut(x, rows[i], legend.angles[i]);
        dc.TextOut(x + captions, rows[i], AngleText(legend.values[i]));
    }

    dc.SetTextAlign(gdi::TA_RIGHT, gdi::TA_TOP);
    for (int i = 0; i < 3; ++i)
        if (!legend.right[i].isEmpty())
            dc.TextOut(plot.right, rows[i], legend.right[i]);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.Font().SetHeight(height);
}

}  // namespace brisel
