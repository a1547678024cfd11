// The INR text written for the "Calculux" destination of the conversion (format code 8,
// written only): a fixed header of lamp, flux code, dimensions and grid, then the intensities
// at the stored angles as integers.
#pragma once

#include <string>

namespace brisel {

class PhotometricRecord;

// Computes the record's CIE flux code and appends the INR text (CR LF line ends). INR holds
// even steps with gamma from 0: other grids are written re-sampled onto one (the record stays
// as it is). False for a record without a C-system distribution.
bool WriteInr(PhotometricRecord &record, std::string &out);

// value in exponent notation: `precision` significant digits, a signed exponent of at least
// `digits` digits ("1.00000000000000E+0003").
std::string FormatExponent(double value, int precision, int digits);

}  // namespace brisel
