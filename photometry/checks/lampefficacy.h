// The range of luminous efficacy (lm/W) a lamp type can give, recognised from the lamp type
// text of a photometric file ("LED", "T5", "HIT-DE", "SON-T", ...).
#pragma once

#include <string_view>

namespace brisel {

struct EfficacyRange {
    const char *Kind;  // "LED", "fluorescent", ...
    double Low;        // lm/W
    double High;       // lm/W
};

// Luminous efficacy of monochromatic radiation at 540 THz, fixed by the SI definition of the
// candela (CIE ILV 17-21-092): no source of any kind gives more lumens per watt.
constexpr double kMaximumLuminousEfficacy = 683.0;

// The low end of the incandescent lamp's range, the lowest of every lamp type: a luminaire giving
// fewer lumens per watt is no lamp's (a file in watts of radiant flux, say).
constexpr double kLowestLampEfficacy = 2.5;

// The range of the lamp type the text names; nullptr when no known type is named.
const EfficacyRange *EfficacyRangeOf(std::string_view lampType);

}  // namespace brisel
