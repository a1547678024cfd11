// "TM5.TXT": the stored TM5 table of a record as ten lines (nine reflectance combinations, then
// the direct ratio) of nine values (room indices), each followed by a tab.
#pragma once

#include <string>

#include "photometry/record/photometricrecord.h"

namespace brisel {

std::string Tm5Text(const PhotometricRecord &record);
// Writes the text to path as every output file is written (atomicfile.h): replaced whole or not
// at all. False with error "<path>: <the system's reason>".
bool WriteTm5Text(const PhotometricRecord &record, const std::string &path, std::string &error);

}  // namespace brisel
