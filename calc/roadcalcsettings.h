// Settings of the road lighting calculation (settings section SGLCALC).
#pragma once

#include <cstdint>

namespace brisel {

struct RoadCalcSettings {
    uint8_t ALIGN = 4;       // kept in the settings store, read by no routine
    bool FRAMED = false;     // frame around the diagram
    double LHGT = 6.0;       // luminaire height, m
    double FWID = 8.0;       // field width, m
    double FLEN = 25.0;      // field length, m
    double vFact = 0.8;      // maintenance factor
    double TILT = 0.0;       // tilt, degrees
    double DC0 = 0.0;        // swivel, degrees
    double ORI = 0.0;        // orientation, degrees
    bool LUMTILT = true;     // use the tilt of the photometric file
    bool BL = false;         // bold lines
    int32_t SURF = 3;        // road surface 1-8 (R1-R4, N1-N4)
    double q0 = 0.07;        // average luminance coefficient; defaults to RoadSurfaceQ0(SURF)
    bool Center = false;     // luminaire centred
    uint8_t PosMode = 0;     // arrangement as in the planning aid
    double OvrHang = 0.0;    // overhang, m
    uint8_t CP = 1;          // position code
    bool dblLum = false;     // twin luminaire
    double dbLumDist = 0.0;  // distance of the twin luminaires, m
};

}  // namespace brisel
