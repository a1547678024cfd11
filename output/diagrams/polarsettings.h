// Settings record of the polar, catalogue polar and cartesian diagrams (settings section POLAR).
#pragma once

#include <cstdint>
#include <vector>

namespace brisel {

struct PolarSettings {
    uint8_t alignment = 4;            // kept in the settings store, read by no routine
    bool framed = false;              // frame around the whole diagram frame
    uint8_t curveStyle = 0;           // curves: 0 colours, 1 line styles
    uint32_t curveColours[4] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF};  // 0x00BBGGRR per plane, repeating
    uint8_t planeChoice = 0;          // planes: 0 C0-180 + C90-270, 1 the same + Max, 2/3 user list
    uint8_t diagramType = 0;          // 0 automatic, 1 direct, 2 direct-indirect, 3 indirect
    uint8_t layoutMode = 0;           // 0 centred, 1 asymmetric
    uint8_t radialLineMode = 0;       // radial lines: 0 every 15 degrees, 1 10/15 degrees
    std::vector<float> planes;        // user plane list (key PLANES); each C stands for C / C+180
    bool showLor = false;             // light output ratio box
    bool PrintLegend = true;          // the planes' legend on printed pages (MISC/PRLEG, not stored here)
    uint32_t fillColour = 0xFFFFFF;   // fill colour 1
    uint32_t fillColour2 = 0xFFFFFF;  // fill colour 2
    uint32_t backgroundColour = 0xFFFFFF;  // background of the plot box
    uint8_t angleRangeMode = 0;       // cartesian angle range: 0 automatic, 1 user
    float endAngle = 90.0f;           // user end angle, degrees
    float scaleMaximum = 0.0f;        // fixed scale maximum in cd/klm, 0 automatic
    int32_t scaleMaximumIndex = 0;    // index of scaleMaximum in the dialog's list
    // Luminance diagram: number of curves, their gamma angles (degrees) and the scale maximum
    // (cd/m2) of the last drawing, a lower bound for the next scale.
    int32_t LumCurves = 3;
    float LumAngles[3] = {55.0f, 65.0f, 75.0f};
    float LumScaleMax = 0.0f;
};

}  // namespace brisel
