// The line a diagram on the screen shows for the point under the mouse (see
// DeviceContext::SetReadout): the quantity, where it is read and the values of each curve.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brisel {

class PhotometricRecord;

// A value with its unit, to three significant digits or more ("412 cd/klm", "2,35 lx").
QString ReadoutValue(double value, const QString &unit);

// "luminous intensity at γ = 35°: 412 cd/klm (C0), …" in the user's language, from the
// intensity of each plane (C, cd/klm) at γ.
QString IntensityReadout(const PhotometricRecord &record, double gamma, const std::vector<std::pair<double, double>> &planes);
// "illuminance at x = 1,50 m: 120 lx, …" in the user's language.
QString IlluminanceReadout(const QString &where, const QStringList &values);

}  // namespace brisel
