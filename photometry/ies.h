// IES LM-63 photometric files in the 1986 form (no keyword line, code 5), the "IESNA91" form
// (code 6) and the "IESNA:LM-63-1995" form (code 7).
//
// The reader keeps C-system files as planes (rows) of gamma angles (columns); B- and A-system
// files keep the file's vertical angles in the rows and its horizontal angles in the columns.
// Relative photometry is converted to cd/klm; absolute photometry (lumens per lamp <= 0) keeps
// the candela values as they are. The tilt data of TILT=INCLUDE are skipped, not used.
#pragma once

#include <string>
#include <string_view>

#include "photometry/formatregistry.h"

namespace brisel {

class TLUM32;

// Most angles of one list, and most tilt pairs, a file may announce.
constexpr int kMaxIesAngles = 3601;

// Fills a cleared record and sets Format to 5, 6 or 7. False with a message naming the file
// (and the line) when the data are not an IES file or end before the announced values.
bool ReadIes(TLUM32 &record, const ReaderInput &input);

// Appends the file in the form of code 5, 6 or 7 (any other code writes nothing and gives
// false). Stores a lamp count of 0 as 1 and a total flux of 0 as 1000 in the record.
bool WriteIes(TLUM32 &record, int code, std::string &out);
// WriteIes in the form of Code, as the format registry's writer of that code.
template <int Code>
bool WriteIesAs(TLUM32 &record, std::string &out)
{
    return WriteIes(record, Code, out);
}

// Text after the keyword on the first line (before the TILT= line) whose first word is the
// keyword, letter case ignored; empty when there is none.
std::string FindKeyword(std::string_view text, std::string_view keyword);

// True for the line that ends the header: its first word starts with "TILT=" (any case).
bool IsIesTiltLine(std::string_view line);

// Luminous opening of width w, length l and height h (mm, signed as in the file): sets
// LuminousShape and the dimensions of the luminous area and of the luminaire.
void ApplyIesShape(TLUM32 &record, int w, int l, int h);

}  // namespace brisel
