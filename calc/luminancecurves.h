// Luminance of a luminaire over the full circle of C at up to three fixed gamma angles (the
// luminance diagram).
#pragma once

#include <array>
#include <vector>

namespace brisel {

class TLUM32;

struct LuminanceCurves {
    static constexpr int kPoints = 720;  // C = 0, 0.5, ..., 359.5
    int Count = 0;
    std::array<float, 3> Angles{};
    // One list per angle that counts (round(10 gamma) != 0); empty otherwise. cd/m2; 0 in
    // directions where the luminous area has no projected size.
    std::array<std::vector<float>, 3> Values;
    float Maximum = 0;
};

LuminanceCurves ComputeLuminanceCurves(const TLUM32 &record, const std::array<float, 3> &angles, int count);

}  // namespace brisel
