// Shared body of the reader fuzz targets: read the input with one format's reader, then use
// the record as a caller would (lookups, maximum, converting it into every format), so a
// record that reads but breaks later is caught too. What a conversion writes must read back:
// a file that its own program refuses ends the run.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "photometry/formats/conversion.h"
#include "photometry/record/formatregistry.h"
#include "photometry/record/photometricrecord.h"

inline int FuzzReader(int code, const uint8_t *data, size_t size)
{
    brisel::PhotometricRecord record;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (!record.LoadFromStream(bytes, code))
        return 0;
    for (const float gamma : {0.0f, 37.5f, 90.0f, 180.0f}) {
        for (const float c : {0.0f, 95.0f, 200.0f, 359.0f})
            (void)record.Lookup(gamma, c);
        (void)record.MeanLookup(gamma);
    }
    record.FindMaximum();
    // Every format a conversion writes, prepared as the conversion prepares a record.
    for (const int format : {brisel::lfEulumdat, brisel::lfTm14, brisel::lfIes95, brisel::lfBinary}) {
        brisel::PhotometricRecord copy = record;
        brisel::PrepareConversion(copy, format, {});
        std::string out;
        brisel::PhotometricRecord back;
        if (brisel::WriterFor(format)(copy, out) && !back.LoadFromStream(out, format))
            std::abort();
    }
    return 0;
}
