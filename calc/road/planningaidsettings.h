// Settings of the road planning aid (settings section PLDIAG).
#pragma once

#include <cstdint>
#include <string>

namespace brisel {

struct PlanningAidSettings {
    uint8_t alignment = 4;             // kept in the settings store, read by no routine
    bool framed = false;               // frame around the diagram
    uint8_t curveStyle = 1;            // curve mode
    int32_t heightChoice = 6;          // index of the mounting-height choice
    double mountingHeights[3] = {5.0, 6.0, 7.0};  // mounting heights, m (keys H1-H3)
    int32_t widthChoice = 0;           // index of the road-width choice
    double roadWidths[3] = {5.0, 6.0, 7.0};  // road widths, m (keys W1-W3)
    int32_t rangeIndex = 0;            // pole spacing range, see PlanningAidSpacing
    double spacingRangeStart = 5.0;    // start of a user spacing range, m
    double spacingRangeLength = 20.0;  // length of a user spacing range, m
    uint8_t heightCount = 1;           // number of mounting heights shown
    uint8_t widthCount = 3;            // number of road widths shown
    double maintenanceFactor = 0.8;    // maintenance factor
    double tilt = 0.0;                 // tilt, degrees
    double swivel = 0.0;               // swivel, degrees
    double orientation = 0.0;          // orientation, degrees
    bool useFileTilt = true;           // use the tilt of the photometric file
    int32_t surface = 3;               // road surface 1-8 (R1-R4, N1-N4)
    double q0 = 0.07;                  // average luminance coefficient; defaults to RoadSurfaceQ0(surface)
    bool centred = false;              // luminaire centred over the road
    uint8_t arrangement = 0;           // 0 one side, 1 both sides opposite, 2 both sides staggered
    double overhang = 0.0;             // overhang, m
    bool twinLuminaire = false;        // twin luminaire
    double twinDistance = 0.0;         // distance of the twin luminaires, m
    int32_t standard = 0;              // kRoadStandardDin5044 or kRoadStandardEn13201
    int32_t lanes = 2;                 // lanes of the carriageway (EN 13201-3 only)
    uint32_t curveColours[3] = {255, 16711680, 32768};  // curve colours 0x00BBGGRR (keys COLS1-COLS3)
    std::string targetClass;           // EN 13201-2 class whose largest spacing is marked ("C2"), empty for none

    // Computed from rangeIndex (and spacingRangeStart) when the settings are read, not stored.
    double SpacingStart = 5.0;
    double SpacingEnd = 25.0;
};

// The pole spacing range in m: rangeIndex 0-3 fixed ranges, above 3 from spacingRangeStart over 20 m.
inline void PlanningAidSpacing(const PlanningAidSettings &settings, double &start, double &end)
{
    static constexpr double range[4][2] = {{5, 25}, {10, 50}, {20, 100}, {50, 250}};
    if (settings.rangeIndex > 3) {
        start = settings.spacingRangeStart;
        end = settings.spacingRangeStart + 20.0;
        return;
    }
    const int i = settings.rangeIndex < 0 ? 0 : settings.rangeIndex;
    start = range[i][0];
    end = range[i][1];
}

}  // namespace brisel
