// The LTLI format (format code 9, read only): a first line of nine 4-character integer columns
// with the mark "LTLI" in characters 37-40, four text lines, then integer intensities in
// 4-character columns, 17 to a line, gamma angle by gamma angle.
#pragma once

#include "photometry/record/formatregistry.h"

namespace brisel {

// Fills a cleared record, turns it as its orientation asks, and computes flux and maximum.
// A missing mark is refused silently; steps of 0, empty ranges and missing intensity lines
// with a message naming the file.
bool ReadLtli(PhotometricRecord &record, const ReaderInput &input);

}  // namespace brisel
