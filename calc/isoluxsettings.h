// Settings of the isolux diagram (settings section ISOL1).
#pragma once

#include <cstdint>
#include <vector>

namespace brisel {

struct IsoluxSettings {
    uint8_t ALIGN = 4;       // kept in the settings store, read by no routine
    bool FRAMED = false;     // frame around the diagram
    double LPX = 16.0;       // luminaire position x, m
    double LPY = 12.0;       // luminaire position y, m
    double LPZ = 6.0;        // luminaire height, m
    double LRotC0 = 0.0;     // swivel angle, degrees
    double LRotC90 = 0.0;    // tilt angle, degrees
    double LRot = 0.0;       // orientation angle, degrees
    bool LUMTILT = true;     // use the tilt of the photometric file
    double FL = 32.0;        // area length, m
    double FW = 24.0;        // area width, m
    double VF = 0.8;         // light loss factor
    uint8_t CP = 0;          // origin: 0 centred, 1 lower left corner
    bool BL = false;         // iso-lines bold
    bool SCALED = true;      // print to scale
    int32_t SCALE = 100;     // scale denominator 1:n
    int32_t SCALIDX = 1;     // index in 1:50, 1:100, 1:200, 1:250, 1:500, 1:1000
    uint8_t MODE = 0;        // iso-lines: 0 automatic, 1 user values
    std::vector<double> Lines;  // user iso-line values, lx (key LINES)
};

}  // namespace brisel
