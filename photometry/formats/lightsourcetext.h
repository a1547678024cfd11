// Light-source data that a photometric file states in its texts, taken only where the text
// states them beyond doubt. Nothing is inferred from words ("warm white") or from colour codes
// ("830"), and a bound ("Ra > 80", "CRI 80+", "Ra 80 min.") or a range ("2700-6500 K") states no
// value.
//
// Parsed, case-insensitively, in any text:
//   colour temperature  a whole number 1000..20000 followed by the unit K ("3000 K", "3000K"), or
//                       after "CCT" ("CCT 3000", "CCT: 3000 K")
//   Ra                  a whole number 0..100 after "Ra" or "CRI" ("Ra 80", "CRI=90", "Ra80")
//   R9                  a whole number -100..100 after "R9" ("R9 20", "R9: -12")
// A separator ':' or '=' may stand between name and number. A quantity that a text states with
// two different values is not taken.
//
// Where the texts are:
//   IES          the values of [LAMP] and [LAMPCAT], and the user keywords [_CCT] (colour
//                temperature), [_CRI] and [_RA] (Ra), [_R9] (R9), whose value is the bare number
//                or the number with its name or unit as above
//   EULUMDAT     the first lamp set's type of lamps, colour appearance / colour temperature and
//                colour rendering group / index fields; in the colour temperature field a bare
//                whole number 1000..20000 is the temperature, in the colour rendering field a
//                bare number of two or three digits is Ra (the groups are 1A .. 4)
#pragma once

#include <optional>
#include <string_view>

namespace brisel {

class PhotometricRecord;

struct StatedLightSource {
    std::optional<int> cctKelvin;
    std::optional<int> ra;
    std::optional<int> r9;
};

// What one free text states.
StatedLightSource ParseLightSourceText(std::string_view text);

// What the texts of a record read from a file state; bytes are the file's own (IES keywords).
StatedLightSource StatedInFile(const PhotometricRecord &record, std::string_view bytes);

}  // namespace brisel
