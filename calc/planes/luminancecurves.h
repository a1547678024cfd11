// Luminance of a luminaire over the full circle of C at up to three fixed gamma angles (the
// luminance diagram), and the table of it in the record's own planes.
#pragma once

#include <array>
#include <vector>

namespace brisel {

class PhotometricRecord;

struct LuminanceCurves {
    static constexpr int kPoints = 720;  // C = 0, 0.5, ..., 359.5
    int Count = 0;
    std::array<float, 3> Angles{};
    // One list per angle that counts (round(10 gamma) != 0); empty otherwise. cd/m2; 0 in
    // directions where the luminous area has no projected size.
    std::array<std::vector<float>, 3> Values;
    float Maximum = 0;
};

LuminanceCurves ComputeLuminanceCurves(const PhotometricRecord &record, const std::array<float, 3> &angles, int count);

// One direction of the luminance table: cd/m2 for the lamp flux of lamp set 1 over the projected
// luminous area in m2 (the luminance diagram, the Söllner curve and the UGR table use both).
struct LuminancePoint {
    double C = 0, Gamma = 0, Luminance = 0, Area = 0;
};
// The stored C planes, each at gamma 45, 50, ..., 85 degrees.
std::vector<LuminancePoint> LuminanceTable(const PhotometricRecord &record);

}  // namespace brisel
