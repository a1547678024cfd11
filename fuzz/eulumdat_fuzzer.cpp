// EULUMDAT reader under arbitrary input: with the format hint and through the whole reader
// sequence. A file that reads is written again and read back, and its lookups are asked.
#include <cstdint>
#include <string>
#include <string_view>

#include "photometry/formats/eulumdat.h"
#include "photometry/record/photometricrecord.h"

using namespace brisel;

namespace {

void Exercise(PhotometricRecord &record)
{
    for (const float gamma : {0.0f, 37.5f, 90.0f, 180.0f}) {
        for (const float c : {0.0f, 95.0f, 200.0f, 359.9f})
            record.Lookup(gamma, c);
        record.MeanLookup(gamma);
    }
    record.SetQuadratic(true);
    record.Lookup(12.5f, 300.0f);
    record.FindMaximum();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    for (const int hint : {int(lfEulumdat), int(lfUnknown)}) {
        PhotometricRecord record;
        if (!record.LoadFromStream(bytes, hint))
            continue;
        Exercise(record);
        std::string written;
        WriteEulumdat(record, written);
        PhotometricRecord again;
        if (again.LoadFromStream(written, lfEulumdat))
            Exercise(again);
    }
    return 0;
}
