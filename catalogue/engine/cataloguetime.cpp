#include "catalogue/engine/cataloguetime.h"

#include <cmath>

namespace brisel {

QString CatalogueDateTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString CatalogueNow()
{
    return CatalogueDateTime(QDateTime::currentDateTime());
}

QDateTime DateTimeFromDays(double days)
{
    // Years 100 to 9999, the range a day count may hold.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0)
        return {};
    const double whole = std::trunc(days);
    // Before day 0 the fraction still counts forward from midnight.
    const double fraction = std::fabs(days - whole);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const qint64 ms = std::llround(fraction * 86400000.0);
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

}  // namespace brisel
