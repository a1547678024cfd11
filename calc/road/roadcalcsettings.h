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
    uint8_t alignment = 4;           // kept in the settings store, read by no routine
    bool framed = false;             // frame around the diagram
    double mountingHeight = 6.0;     // luminaire height, m
    double width = 8.0;              // field width, m
    double spacing = 25.0;           // field length, m
    double maintenanceFactor = 0.8;  // maintenance factor
    double tilt = 0.0;               // tilt, degrees
    double swivel = 0.0;             // swivel, degrees
    double orientation = 0.0;        // orientation, degrees
    bool useFileTilt = true;         // use the tilt of the photometric file
    bool boldLines = false;          // bold lines
    int32_t surface = 3;             // road surface 1-8 (R1-R4, N1-N4)
    double q0 = 0.07;                // average luminance coefficient; defaults to RoadSurfaceQ0(surface)
    bool centred = false;            // luminaire centred
    uint8_t arrangement = 0;         // arrangement as in the planning aid
    double overhang = 0.0;           // overhang, m
    uint8_t origin = 1;              // position code
    bool twinLuminaire = false;      // twin luminaire
    double twinDistance = 0.0;       // distance of the twin luminaires, m
    int32_t standard = 0;            // kRoadStandardDin5044 or kRoadStandardEn13201
    int32_t lanes = 2;               // lanes of the carriageway (EN 13201-3 only)
};

}  // namespace brisel
