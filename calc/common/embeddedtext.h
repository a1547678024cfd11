// Text files compiled into the program (cmake/EmbedText.cmake writes the arrays).
#pragma once

#include <string_view>

namespace brisel {

struct EmbeddedText {
    std::string_view name;  // file name without folder and extension
    std::string_view text;
};

// The r-tables of the road surfaces, rtable_R1 ... rtable_C2.
extern const EmbeddedText kRoadSurfaceTables[];
extern const int kRoadSurfaceTablesCount;
// The lighting classes of EN 13201-2, en13201_2_classes.
extern const EmbeddedText kRoadClassTables[];
extern const int kRoadClassTablesCount;
// The BUG rating limits (tm15_bug_ratings), NEMA beam types (nema_beam_types) and EU energy
// classes (eu2019_2015_energy_classes).
extern const EmbeddedText kOutdoorTables[];
extern const int kOutdoorTablesCount;

}  // namespace brisel
