// The CIBSE TM14 format (format code 4, read and written): twelve header lines, the vertical
// and horizontal angle lists, one block of intensities (cd/klm) per horizontal angle, and an
// optional line with the luminous opening shape and three areas in m2.
#pragma once

#include <string>

#include "photometry/record/formatregistry.h"

namespace brisel {

// Fills a cleared record. A wrong first line or photometric system is refused silently, unless
// the caller named TM14; what is wrong after the header (too few numbers, a word that is no
// number) is refused with the file's name and the line. The lamp flux and the company of line
// 6 and 7 are taken where our writer wrote the file; other files have 1000 lm.
bool ReadTm14(PhotometricRecord &record, const ReaderInput &input);
// Appends the file (CR LF line ends). B-system records are written with their vertical
// angles as the file's vertical list.
bool WriteTm14(PhotometricRecord &record, std::string &out);

}  // namespace brisel
