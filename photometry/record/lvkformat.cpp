/*
 * Maps format codes to the names shown to users, and converts between format codes and the
 * catalogue's ID_FMT values, using two fixed tables that are searched linearly.
 */
#include "photometry/record/lvkformat.h"

#include <array>
#include <utility>

namespace brisel {

namespace {

// Indexed by format code, so the order follows LvkFormat; codes 2 and 3 both show as EULUMDAT, and
// lfUnknown (16) is the last entry.
constexpr std::array<std::string_view, 17> kNames = {
    "LUM", "binary", "EULUMDAT", "EULUMDAT", "CIBSE TM14", "IES LM-63-1986", "IES LM-63-1991",
    "IES LM-63-1995", "INR", "LTLI", "reserved", "MQV", "reserved", "reserved", "reserved",
    "tagged binary", "unknown"};

// (ID_FMT, format code) pairs of the catalogue.
constexpr std::pair<int, int> kCatalogueIds[] = {
    {1, 2}, {2, 3}, {3, 0}, {4, 11}, {5, 5}, {6, 6}, {7, 7}, {8, 4},
    {10, 1}, {11, 10}, {12, 8}, {13, 13}, {14, 12}, {15, 9}, {17, 14}, {18, 15}};

}  // namespace

std::string_view FormatName(int code)
{
    // Codes outside 0..16, such as -1 or 17, fall back to the lfUnknown name instead of indexing
    // past the array.
    return code >= 0 && code < int(kNames.size()) ? kNames[code] : kNames[lfUnknown];
}

int FormatCodeToCatalogueId(int code)
{
    for (const auto &[id, c] : kCatalogueIds) {
        if (c == code)
            return id;
    }
    // Codes with no pair, such as 16, give 0.
    return 0;
}

int CatalogueIdToFormatCode(int id)
{
    for (const auto &[i, code] : kCatalogueIds) {
        if (i == id)
            return code;
    }
    // An id listed in no pair, such as 9, gives lfUnknown.
    return lfUnknown;
}

}  // namespace brisel
