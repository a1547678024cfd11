// Dates and times in the catalogue: local time as text "yyyy-MM-dd HH:mm:ss", which sorts in
// time order. Photometric records count days from 30 December 1899 with the time as fraction.
#pragma once

#include <QDateTime>
#include <QString>

namespace brisel {

QString CatalogueDateTime(const QDateTime &time);
QString CatalogueNow();

// The day count of a record as a time; an invalid QDateTime when it is out of range.
QDateTime DateTimeFromDays(double days);

}  // namespace brisel
