// calc road --standard en13201: the text and JSON of one EN 13201-3 calculation with the
// lighting classes it meets; the classes' text and JSON, shared with the planning aid.
#pragma once

#include <QJsonObject>

#include <string>

#include "calc/road/roadclasses.h"

namespace brisel {
class PhotometricRecord;
struct RoadCalculation;
}

namespace brisel::cli {

// Computes and reports calc (its settings, flux and surface) on record; false after naming a
// refused geometry on stderr.
bool ReportEn13201Road(const std::string &file, const PhotometricRecord &record, RoadCalculation &calc, QJsonObject *json);

// {m, c, p, limiting: {m, c, p}}, null where no class is met or nothing limits.
QJsonObject RoadClassesJson(const RoadClasses &classes);
// "M3 (M2 missed by Ul 0.66 < 0.70), C2 (...), P1".
std::string RoadClassesText(const RoadClasses &classes);

}  // namespace brisel::cli
