// Settings of the cone diagram (settings section KEGEL).
#pragma once

#include <cstdint>

namespace brisel {

struct ConeSettings {
    uint8_t alignment = 4;            // kept in the settings store, read by no routine
    bool framed = false;              // frame around the diagram
    uint32_t firstColour = 12632256;  // colour 1, 0x00BBGGRR
    uint32_t secondColour = 1612796;  // colour 2
    uint32_t thirdColour = 65535;     // colour 3
    double maximumDistance = 5.0;     // maximum distance, m
};

}  // namespace brisel
