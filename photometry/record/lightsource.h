// The light-source data of a product beyond its distribution: colour temperature and rendering,
// rated life, flicker and stroboscopic figures, EPREL number, and its statements on
// directionality and mains operation. A catalogue product has them from its lamp and its own
// fields (catalogue/products/lightsourcedata.h), a file from what its texts state (lightsourcetext.h).
#pragma once

#include <optional>
#include <string>

namespace brisel {

struct LightSourceData {
    std::optional<int> cctKelvin;     // correlated colour temperature
    std::optional<int> ra;            // general colour rendering index
    std::optional<int> r9;            // special index of saturated red, may be negative
    std::optional<int> lifeHours;     // rated life, the hours of LxBy
    std::optional<int> lifeL;         // LxBy: the luminous flux maintained, %
    std::optional<int> lifeB;         // LxBy: the share of sources below L, %
    std::optional<double> pstLM;      // flicker at full load
    std::optional<double> svm;        // stroboscopic effect at full load
    std::string eprel;                // EPREL registration number; empty when none
    std::optional<bool> directional;  // none: decided from the distribution
    bool mainsOperated = true;
};

}  // namespace brisel
