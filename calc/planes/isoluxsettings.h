// Settings of the isolux diagram (settings section ISOL1).
#pragma once

#include <cstdint>
#include <vector>

namespace brisel {

struct IsoluxSettings {
    uint8_t alignment = 4;           // kept in the settings store, read by no routine
    bool framed = false;             // frame around the diagram
    double luminaireX = 16.0;        // luminaire position x, m
    double luminaireY = 12.0;        // luminaire position y, m
    double mountingHeight = 6.0;     // luminaire height, m
    double swivel = 0.0;             // swivel angle, degrees
    double tilt = 0.0;               // tilt angle, degrees
    double orientation = 0.0;        // orientation angle, degrees
    bool useFileTilt = true;         // use the tilt of the photometric file
    double length = 32.0;            // area length, m
    double width = 24.0;             // area width, m
    double maintenanceFactor = 0.8;  // light loss factor
    uint8_t origin = 0;              // origin: 0 centred, 1 lower left corner
    bool boldLines = false;          // iso-lines bold
    bool toScale = true;             // print to scale
    int32_t scale = 100;             // scale denominator 1:n
    int32_t scaleIndex = 1;          // index in 1:50, 1:100, 1:200, 1:250, 1:500, 1:1000
    uint8_t isoLineMode = 0;         // iso-lines: 0 automatic, 1 user values
    std::vector<double> isoLines;    // user iso-line values, lx (key LINES)
};

}  // namespace brisel
