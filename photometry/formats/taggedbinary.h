// The tagged binary measurement file (format code 15, read only): a sequence of int32, int16,
// float64 and tagged-string items after the 32-bit magic number 0x01008487. A tagged string is
// a length byte L, three skipped bytes, L characters (OEM code page) and a pad byte when L is
// odd. The intensities are int16 values, gamma by gamma, each gamma angle with its multiplier.
#pragma once

#include "photometry/record/formatregistry.h"

namespace brisel {

// Fills a cleared record and computes its flux. Another magic number is refused silently;
// counts of 0 or less and a file that ends before the last item used are refused with a
// message naming the file.
bool ReadTaggedBinary(PhotometricRecord &record, const ReaderInput &input);

constexpr uint32_t kTaggedBinaryMagic = 0x01008487;

}  // namespace brisel
