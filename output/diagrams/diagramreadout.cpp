/*
 * Builds the readout line from a message-table text whose two placeholders take the position and
 * the comma-joined values. Each value is rounded to a number of decimals chosen by its size, and
 * its unit is appended.
 */
#include "output/diagrams/diagramreadout.h"

#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"

#include <cmath>

namespace brisel {

QString ReadoutValue(double value, const QString &unit)
{
    const double size = std::fabs(value);
    // Decimals fall as the magnitude grows, keeping about three significant digits: 412 gets 0,
    // 23.456 gets 1 (23,5), 2.345 gets 2 (2,35). Taking the absolute value makes negatives round
    // the same way.
    const int decimals = size >= 100 ? 0 : size >= 10 ? 1 : 2;
    return LocaleFixedOrNone(value, decimals) + QLatin1Char(' ') + unit;
}

QString IntensityReadout(const PhotometricRecord &record, double gamma, const std::vector<std::pair<double, double>> &planes)
{
    QStringList values;
    for (const auto &[c, intensity] : planes)
        values << ReadoutValue(intensity, QStringLiteral("cd/klm")) + QStringLiteral(" (C") + PlaneAngleText(record, c)
                      + QLatin1Char(')');
    const QString where = QStringLiteral("\u03b3 = ") + LocaleFixed(gamma, 1) + QChar(0x00B0);
    return DiagramMessage("LVKSCT", "LVKM5", QStringLiteral("Lichtst\u00e4rke bei %1: %2"))
        .arg(where, values.join(QStringLiteral(", ")));
}

QString IlluminanceReadout(const QString &where, const QStringList &values)
{
    return DiagramMessage("BBKSCT", "BBK9", QStringLiteral("Beleuchtungsst\u00e4rke bei %1: %2"))
        .arg(where, values.join(QStringLiteral(", ")));
}

}  // namespace brisel
