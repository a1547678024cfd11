// Shared body of the reader fuzz targets: read the input with one format's reader, then use
// the record as a caller would (lookups, maximum, writing it back where the format has a
// writer), so a record that reads but breaks later is caught too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "photometry/formatregistry.h"
#include "photometry/lum32.h"

inline int FuzzReader(int code, const uint8_t *data, size_t size)
{
    brisel::TLUM32 record;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (!record.LoadFromStream(bytes, code))
        return 0;
    for (const float gamma : {0.0f, 37.5f, 90.0f, 180.0f}) {
        for (const float c : {0.0f, 95.0f, 200.0f, 359.0f})
            (void)record.Lookup(gamma, c);
        (void)record.MeanLookup(gamma);
    }
    record.FindMaximum();
    if (const brisel::WriterFn writer = brisel::WriterFor(code)) {
        std::string out;
        writer(record, out);
    }
    return 0;
}
