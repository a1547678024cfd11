// EULUMDAT (.ldt): the line-oriented exchange format, one value per line.
//
// The reader accepts the format's usual sloppiness (decimal commas, trailing words, empty
// value lines) but checks every count and step it is given, so that no file makes it
// allocate without bound or divide by zero. Texts are kept as the bytes of the file
// (Windows-1252 in practice).
#pragma once

#include <string>
#include <vector>

#include "photometry/record/formatregistry.h"

namespace brisel {

class PhotometricRecord;

// Largest counts the reader accepts: C-planes of the full circle (also round(360/Dc)) and
// gamma angles. Real files stay far below (a 0.1 degree grid would need 3600 planes).
constexpr int kMaxEulumdatPlanes = 3600;
constexpr int kMaxEulumdatGammas = 3600;

// Fills a cleared record from the file's bytes; Format becomes 2. Returns false when the file
// is not EULUMDAT: silently while the first seven lines do not hold the grid's numbers (so
// that trying every reader in turn raises no false alarm), otherwise with a message naming
// the file and the line.
bool ReadEulumdat(PhotometricRecord &record, const ReaderInput &input);

// Appends the record as an EULUMDAT file (lines ended by CR LF). Stores Ityp as
// EulumdatTypeIndicator gives it, and sets MeasurementDate and DateUser when they are empty.
// Always true.
bool WriteEulumdat(PhotometricRecord &record, std::string &out);

// Ityp as WriteEulumdat writes it: the record's own when it is 1, 2 or 3; otherwise 2 (linear)
// for a luminaire without a diameter whose length is more than 1.5 times its width (or that has
// a length but no width), else 1 for rotational symmetry, else 3 (a point source).
int EulumdatTypeIndicator(const PhotometricRecord &record);

// Rounds every stored intensity to the digits an EULUMDAT file holds, so that the values
// derived from them (light output ratio, flux split, direct ratios) are those of the file.
void RoundToEulumdatDigits(PhotometricRecord &record);

// The lines WriteEulumdat writes, without line ends.
std::vector<std::string> EulumdatLines(PhotometricRecord &record);

}  // namespace brisel
