// Settings of the cone diagram (settings section KEGEL).
#pragma once

#include <cstdint>

namespace brisel {

struct ConeSettings {
    uint8_t ALIGN = 4;         // kept in the settings store, read by no routine
    bool FRAMED = false;       // frame around the diagram
    uint32_t COL0 = 12632256;  // colour 1, 0x00BBGGRR
    uint32_t COL1 = 1612796;   // colour 2
    uint32_t COL2 = 65535;     // colour 3
    double MDIST = 5.0;        // maximum distance, m
};

}  // namespace brisel
