#include "app/editors/lightsourcefields.h"

#include <limits>

namespace brisel {

std::span<const LightSourceField> LightSourceFields()
{
    constexpr double kMost = std::numeric_limits<int>::max();
    static const LightSourceField fields[] = {
        {"CctEdit", "correlated color temperature / K", "CCT", 5, {ValueRule::Whole, 1000, 20000}},
        {"RaEdit", "color rendering index Ra", "RA", 4, {ValueRule::Whole, -100, 100}},
        {"R9Edit", "color rendering index R9", "R9", 4, {ValueRule::Whole, -100, 100}},
        {"LifeEdit", "life time / h", "LIFE", 9, {ValueRule::Whole, 1, kMost}},
        {"LifeLEdit", "life time: flux maintained L / %", "LIFEL", 3, {ValueRule::Whole, 0, 100}},
        {"LifeBEdit", "life time: failed below L, B / %", "LIFEB", 3, {ValueRule::Whole, 0, 100}},
        {"PstEdit", "flicker PstLM", "PST", 9, {ValueRule::Real, 0, 1e6}},
        {"SvmEdit", "stroboscopic effect SVM", "SVM", 9, {ValueRule::Real, 0, 1e6}},
        {"EprelEdit", "EPREL registration number", "EPREL", 20, {ValueRule::Digits}},
    };
    return fields;
}

}  // namespace brisel
