// Settings of the road planning aid (settings section PLDIAG).
#pragma once

#include <cstdint>

namespace brisel {

struct PlanningAidSettings {
    uint8_t ALIGN = 4;       // kept in the settings store, read by no routine
    bool FRAMED = false;     // frame around the diagram
    uint8_t CMODE = 1;       // curve mode
    int32_t HIDX = 6;        // index of the mounting-height choice
    double H[3] = {5.0, 6.0, 7.0};  // mounting heights, m (keys H1-H3)
    int32_t WIDX = 0;        // index of the road-width choice
    double W[3] = {5.0, 6.0, 7.0};  // road widths, m (keys W1-W3)
    int32_t DISTIX = 0;      // pole spacing range, see PlanningAidSpacing
    double WIDStart = 5.0;   // start of a user spacing range, m
    double WIDRange = 20.0;  // length of a user spacing range, m
    uint8_t NUMHGT = 1;      // number of mounting heights shown
    uint8_t NUMWDT = 3;      // number of road widths shown
    double vFact = 0.8;      // maintenance factor
    double TILT = 0.0;       // tilt, degrees
    double DC0 = 0.0;        // swivel, degrees
    double ORI = 0.0;        // orientation, degrees
    bool LUMTILT = true;     // use the tilt of the photometric file
    int32_t SURF = 3;        // road surface 1-8 (R1-R4, N1-N4)
    double q0 = 0.07;        // average luminance coefficient; defaults to RoadSurfaceQ0(SURF)
    bool Center = false;     // luminaire centred over the road
    uint8_t PosMode = 0;     // 0 one side, 1 both sides opposite, 2 both sides staggered
    double OvrHang = 0.0;    // overhang, m
    bool dblLum = false;     // twin luminaire
    double dbLumDist = 0.0;  // distance of the twin luminaires, m
    int32_t STANDARD = 0;    // kRoadStandardDin5044 or kRoadStandardEn13201
    int32_t LANES = 2;       // lanes of the carriageway (EN 13201-3 only)
    uint32_t COLS[3] = {255, 16711680, 32768};  // curve colours 0x00BBGGRR (keys COLS1-COLS3)

    // Computed from DISTIX (and WIDStart) when the settings are read, not stored.
    double SpacingStart = 5.0;
    double SpacingEnd = 25.0;
};

// The pole spacing range in m: DISTIX 0-3 fixed ranges, above 3 from WIDStart over 20 m.
inline void PlanningAidSpacing(const PlanningAidSettings &settings, double &start, double &end)
{
    static constexpr double range[4][2] = {{5, 25}, {10, 50}, {20, 100}, {50, 250}};
    if (settings.DISTIX > 3) {
        start = settings.WIDStart;
        end = settings.WIDStart + 20.0;
        return;
    }
    const int i = settings.DISTIX < 0 ? 0 : settings.DISTIX;
    start = range[i][0];
    end = range[i][1];
}

}  // namespace brisel
