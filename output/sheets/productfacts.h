// What a designer looks for first on a data sheet, beyond the article number and the lamp:
// manufacturer, system power, efficacy and dimensions, as caption and value; an item the record
// does not know is left out. The facts column and the summary page print the same lines.
#pragma once

#include <QString>

#include <vector>

namespace brisel {

class PhotometricRecord;

struct FactLine {
    QString caption;
    QString value;
    const char *key = nullptr;  // the caption's key (section Gen_TXT)
};

// "1200 x 300 x 80 mm", "Ø 200 x 80 mm" (length, width or diameter, height); empty when the
// record gives no dimension.
QString DimensionsText(const PhotometricRecord &record);

// Manufacturer, system power, efficacy, dimensions.
std::vector<FactLine> DesignerFacts(const PhotometricRecord &record);

}  // namespace brisel
