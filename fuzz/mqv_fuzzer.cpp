// MQV measurement protocol reader.
#include "fuzz/readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzReader(brisel::lfMqv, data, size);
}
