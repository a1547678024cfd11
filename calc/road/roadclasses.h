// The lighting classes of EN 13201-2 a road result meets: the best M class (average luminance,
// Uo, Ul, TI, REI), C class (average illuminance, Uo) and P class (average and minimum
// illuminance), each with the figure that kept it from the next better class.
//
// The class table is resources/roadclasses/en13201_2_classes.csv (its source in its header),
// compiled in. A figure that does not exist (NaN) meets no limit.
#pragma once

#include <string>
#include <string_view>

namespace brisel {

// The figures of a result the classes are judged on; NaN where there is none.
struct RoadFigures {
    double luminance, uo, ul, ti, rei;  // M: cd/m2, ratios, TI in per cent
    double illuminance, uoE, minimum;   // C and P: lx, Emin / Eav, lx
};

// The limit of a class a result misses: "M2 missed by Ul 0.66 < 0.70" in parts, for texts in
// other languages.
struct RoadClassMiss {
    std::string missed;     // "M2"; empty when nothing is missed
    std::string figure;     // "Ul"
    double value = 0;       // NaN where the result has no such figure
    int decimals = 0;       // of value, enough that a value beside the bound never reads equal to it
    double bound = 0;
    int boundDecimals = 0;  // as the class table writes the bound
    bool atMost = false;    // TI: the value exceeds the bound; every other figure falls short of it
};

struct RoadClassVerdict {
    std::string best;      // "M3"; empty when not even the lowest class is met
    std::string limiting;  // "M2 missed by Ul 0.66 < 0.70"; empty when the best class is the first
    RoadClassMiss miss;    // the parts of limiting
};

struct RoadClasses {
    RoadClassVerdict m, c, p;
};

RoadClasses ClassifyRoad(const RoadFigures &figures);

// True when name ("M3", "C1", "P4") is a class of the table.
bool IsRoadClass(std::string_view name);
// True when the figures meet the named class (false for a name that is no class).
bool MeetsRoadClass(const RoadFigures &figures, std::string_view name);

}  // namespace brisel
