// LTLI reader (the turn of its orientation included).
#include "fuzz/readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzReader(brisel::lfLtli, data, size);
}
