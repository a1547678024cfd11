// Settings of the road lighting calculation (settings section SGLCALC).
#pragma once

#include <cstdint>

namespace brisel {

// The calculation standards of the road calculation and the planning aid: the grid, observers
// and threshold increment of DIN 5044 (the default), or those of EN 13201-3.
constexpr int32_t kRoadStandardDin5044 = 0;
constexpr int32_t kRoadStandardEn13201 = 1;
// The most lanes an EN 13201-3 carriageway is given.
constexpr int32_t kRoadMaxLanes = 6;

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
    int32_t STANDARD = 0;    // kRoadStandardDin5044 or kRoadStandardEn13201
    int32_t LANES = 2;       // lanes of the carriageway (EN 13201-3 only)
};

}  // namespace brisel
