// Tagged binary measurement file reader.
#include "fuzz/readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzReader(brisel::lfTaggedBinary, data, size);
}
