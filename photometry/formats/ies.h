// IES LM-63 photometric files in the 1986 form (no keyword line, code 5), the "IESNA91" form
// (code 6) and the keyword forms "IESNA:LM-63-1995", "IESNA:LM-63-2002" and "IES:LM-63-2019"
// (all code 7; the record's IesEdition tells them apart).
//
// The reader keeps C-system files as planes (rows) of gamma angles (columns); B- and A-system
// files keep the file's vertical angles in the rows and its horizontal angles in the columns.
// Relative photometry is converted to cd/klm; absolute photometry (lumens per lamp <= 0) keeps
// the candela values as they are. The tilt data of TILT=INCLUDE are skipped, not used.
#pragma once

#include <string>
#include <string_view>

#include "photometry/record/formatregistry.h"

namespace brisel {

class PhotometricRecord;

// Most angles of one list, and most tilt pairs, a file may announce.
constexpr int kMaxIesAngles = 3601;

// Editions by year. The first line names every edition but 1986.
constexpr int kIesEditions[] = {1986, 1991, 1995, 2002, 2019};
// Edition named by a file's first line; 1986 for any other text.
int IesEditionOfFirstLine(std::string_view line);
// Format code of an edition: 5 (1986), 6 (1991), 7 (1995 and later).
int IesFormatCode(int edition);
// "IES LM-63-2002" and so on.
std::string IesEditionName(int edition);

// Fills a cleared record, sets Format to 5, 6 or 7 and IesEdition to the year. False with a message naming the file
// (and the line) when the data are not an IES file or end before the announced values.
bool ReadIes(PhotometricRecord &record, const ReaderInput &input);

// Appends the file in the given edition (any year not in kIesEditions writes nothing and
// gives false). Stores a lamp count of 0 as 1 and a total flux of 0 as 1000 in the record.
bool WriteIesEdition(PhotometricRecord &record, int edition, std::string &out);
// WriteIesEdition as a writer function (the format registry's for codes 5-7, and the
// conversion's for the later editions).
template <int Edition>
bool WriteIesIn(PhotometricRecord &record, std::string &out)
{
    return WriteIesEdition(record, Edition, out);
}

// True for the line that ends the header: its first word starts with "TILT=" (any case).
bool IsIesTiltLine(std::string_view line);

// Luminous opening of width w, length l and height h (mm, signed as in the file): sets
// LuminousShape and the dimensions of the luminous area and of the luminaire.
void ApplyIesShape(PhotometricRecord &record, int w, int l, int h);

}  // namespace brisel
