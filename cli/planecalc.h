// The numbers of `brisel-cli calc illuminance`, `calc cone` and `calc luminance`, as JSON
// objects and text, apart from the option parsing.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace brisel {
class PhotometricRecord;
}

namespace brisel::cli {

struct IlluminanceRequest {
    double height = 0;     // m above the floor, luminaire above (0, 0)
    double flux = -1;      // lm; negative: the lamp flux of lamp set 1
    double mf = 1;         // maintenance factor
    // The luminaire's tilt in degrees, the file's measuring tilt taken out (as the isolux diagram
    // and the road take it); none: the distribution as it is stored.
    std::optional<double> tilt;
    std::vector<std::pair<double, double>> points;  // floor points, m
};

// points: [{x, y, e}] in lx; grid: {min, max, mean} of the isolux cells of a 32 m x 24 m area
// centred below the luminaire, with its width and depth.
QJsonObject IlluminanceJson(const PhotometricRecord &record, const IlluminanceRequest &request);
// half_value_angles {c0, c90, c180, c270}, cone (whether one is drawn), message (why not, or
// null), rows [{distance, diameter_c0, diameter_c90 (null without a cone), e_axis, e_edge_c0,
// e_edge_c90}] for distances up to maxDistance. For the symmetries the cone applies to.
QJsonObject ConeJson(const PhotometricRecord &record, double maxDistance);

// flux (lamp set 1, lm) and points [{c, gamma, cd_m2, area_m2}]: the luminance table. For
// records whose luminance is available.
QJsonObject LuminanceJson(const PhotometricRecord &record);

// The same as lines of text.
QString IlluminanceText(const QJsonObject &json);
QString LuminanceText(const QJsonObject &json);
QString ConeText(const QJsonObject &json);

}  // namespace brisel::cli
