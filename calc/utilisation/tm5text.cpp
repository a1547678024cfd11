#include "calc/utilisation/tm5text.h"

#include "photometry/common/atomicfile.h"

namespace brisel {

std::string Tm5Text(const PhotometricRecord &record)
{
    std::string text;
    for (const auto &row : record.Tm5UfPercent) {
        for (const uint8_t value : row)
            text += std::to_string(value) + '\t';
        text += "\r\n";
    }
    return text;
}

bool WriteTm5Text(const PhotometricRecord &record, const std::string &path, std::string &error)
{
    return WriteFileAtomically(path, Tm5Text(record), error);
}

}  // namespace brisel
