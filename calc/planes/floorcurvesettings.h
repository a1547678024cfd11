// Settings of the floor illuminance curve (settings section BBK1).
#pragma once

#include <cstdint>

namespace brisel {

struct FloorCurveSettings {
    uint8_t alignment = 4;           // kept in the settings store, read by no routine
    bool framed = false;             // frame around the diagram
    uint8_t yAxisMode = 0;           // y axis: 0 linear, 1 logarithmic
    uint8_t curveStyle = 1;          // curve mode
    int32_t heightChoice = 1;        // index of the mounting-height choice
    double mountingHeights[3] = {3.0, 4.0, 5.0};  // mounting heights, m (keys H1-H3)
    int32_t rangeIndex = 0;          // x-axis range index, see FloorCurveRange
    uint8_t heightCount = 3;         // number of curves 1-3
    double maintenanceFactor = 0.8;  // light loss factor
    double tilt = 0.0;               // tilt, degrees
    double swivel = 0.0;             // swivel, degrees
    double orientation = 0.0;        // orientation, degrees
    bool useFileTilt = true;         // use the tilt of the photometric file
    uint32_t curveColours[3] = {255, 16711680, 32768};  // curve colours 0x00BBGGRR (keys COLS1-COLS3)

    // Computed from rangeIndex when the settings are read, not stored.
    double XMin = -1.0;
    double XMax = 5.0;
};

// The x-axis range in m that belongs to rangeIndex 0-6; indexes outside take the nearest end.
inline void FloorCurveRange(int distix, double &xMin, double &xMax)
{
    static constexpr double range[7][2] = {{-1, 5},   {-2, 10},   {-4, 20}, {-5, 25},
                                           {-10, 50}, {-15, 75}, {-20, 100}};
    const int i = distix < 0 ? 0 : distix > 6 ? 6 : distix;
    xMin = range[i][0];
    xMax = range[i][1];
}

}  // namespace brisel
