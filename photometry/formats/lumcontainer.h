// The legacy LUM file (format code 0, read only): a container of 32-bit cells tagged "VARRAY",
// stored in tiles, holding the intensity matrix and a 1036-byte descriptive record.
#pragma once

#include "photometry/record/formatregistry.h"

namespace brisel {

// Fills a cleared record. A file without the tag is refused silently; a tagged file with empty
// counts, tiles that do not fit or missing bytes is refused with a message naming the file.
bool ReadLum(PhotometricRecord &record, const ReaderInput &input);

}  // namespace brisel
