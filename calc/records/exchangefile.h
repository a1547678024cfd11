// A record made ready for writing as an exchange file: the conversion's preparation
// (photometry/formats/conversion.h) and the values only the writers read (the LiTG direct ratios and the
// classification code). Shared by the conversion of files and of catalogue products.
#pragma once

#include "photometry/formats/conversion.h"
#include "photometry/record/formatregistry.h"

#include <string>

namespace brisel {

class PhotometricRecord;

// A destination: the format code and its writer (the format table's writer when null).
struct ExchangeFormat {
    int format = 0;
    WriterFn writer = nullptr;
};

void PrepareExchangeFile(PhotometricRecord &record, int format, const ConversionOptions &options);

// Writes the prepared record; false with a message through the record's sink.
bool WriteExchangeFile(PhotometricRecord &record, const ExchangeFormat &destination, const std::string &path);
// The bytes of that file; false when the format has no writer or the writer refuses.
bool ExchangeFileBytes(PhotometricRecord &record, const ExchangeFormat &destination, const std::string &path, std::string &bytes);

}  // namespace brisel
