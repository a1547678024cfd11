// Format codes of a record: which format it was read from, and which writer serves it.
#pragma once

#include <cstdint>
#include <string_view>

namespace brisel {

enum LvkFormat : uint8_t {
    lfLum = 0,
    lfBinary = 1,
    lfEulumdat = 2,
    lfEulumdatAlt = 3,
    lfTm14 = 4,
    lfIes86 = 5,
    lfIes91 = 6,
    lfIes95 = 7,
    lfInr = 8,
    lfLtli = 9,
    lfReserved10 = 10,
    lfMqv = 11,
    lfReserved12 = 12,
    lfReserved13 = 13,
    lfReserved14 = 14,
    lfTaggedBinary = 15,
    lfUnknown = 16,
};

// Name of a format code as shown to users ("EULUMDAT", "IES LM-63-1995", ...).
std::string_view FormatName(int code);

// The catalogue's ID_FMT for a format code (0 for codes without one) and back (16 for an
// unknown id).
int FormatCodeToCatalogueId(int code);
int CatalogueIdToFormatCode(int id);

}  // namespace brisel
