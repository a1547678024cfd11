// IES reader on any bytes; a record it accepts must answer lookups, be evaluated, and be
// written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "photometry/record/evaluation.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brisel;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    PhotometricRecord record;
    if (!record.LoadFromStream(bytes, lfIes86))
        return 0;
    volatile float sink = 0;
    for (int g = 0; g <= 180; g += 15) {
        for (int c = 0; c < 360; c += 30)
            sink = sink + record.Lookup(float(g), float(c));
    }
    ComputeFlux(record);
    for (const int edition : kIesEditions) {
        record.IesUnformatted = edition == 1995;
        record.IesCPlaneDoubled = edition == 1995;
        std::string out;
        if (!WriteIesEdition(record, edition, out))
            __builtin_trap();
        PhotometricRecord back;
        if (!back.LoadFromStream(out, lfIes86) || back.IesEdition != edition || back.Mc != record.Mc
            || back.Ng != record.Ng)
            __builtin_trap();
    }
    return 0;
}
