// The internal binary record file (format codes 1 and 11): a 25-byte file header, the
// intensity matrix row by row, then the parts of the 4096-byte header block that BlockFlags
// announces, byte for byte.
//
//   0  version "101" (String[3])   4  Ng (uint16)   6  Mc (uint16)
//   8  offset of the header parts (uint32)   12  HeaderSize (uint16)   14  0 (uint32)
//  18  tag "BMXLUM" (String[6])   25  (Mc + 1) x (Ng + 1) float32, then HeaderSize bytes
#pragma once

#include <string>

#include "photometry/record/formatregistry.h"

namespace brisel {

class PhotometricRecord;

// Fills a cleared record. A file without the tag is refused silently (another reader may take
// it); a tagged file whose sizes disagree is refused with a message naming the file.
bool ReadBinary(PhotometricRecord &record, const ReaderInput &input);
// Appends the file's bytes. A record without HeaderSize is given parts 1 and 2 (1664 bytes,
// BlockFlags 3); HeaderSize is kept equal to the parts BlockFlags announces. False for a
// record without a distribution.
bool WriteBinary(PhotometricRecord &record, std::string &out);

// Bytes of the header parts that flags announce (part 1 always counts).
int HeaderPartsSize(int blockFlags);

}  // namespace brisel
