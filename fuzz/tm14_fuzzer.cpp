// CIBSE TM14 reader and writer.
#include "fuzz/readerfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return FuzzReader(brisel::lfTm14, data, size);
}
