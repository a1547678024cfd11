// Glare limitation after Söllner: the luminaire's mean luminance over gamma 45° .. 85° in the
// C0-C180 and C90-C270 planes, and the luminance limiting curves of the quality classes.
#pragma once

#include <array>
#include <vector>

namespace brisel {

class PhotometricRecord;

// 161 luminances (cd/m2) for gamma = 45, 45.25, ..., 85 degrees in one plane, and their minimum.
struct SoellnerCurve {
    static constexpr int kPoints = 161;
    std::vector<float> Values;
    float Min = 1e30f;
};

// flux: lamp flux of lamp set 1, lm. A direction without projected area gives 0.
SoellnerCurve LuminanceCurve(const PhotometricRecord &record, double flux, double c);

// Whether the luminaire's luminous sides count when seen from plane c.
bool HasLuminousSides(const PhotometricRecord &record, double c);

// The two points of a limiting curve: 'K' at gamma 75°, '-' at gamma 45°; diagram 1 without,
// 2 with luminous side faces; b the class parameter, E the nominal illuminance in lx (300 is
// taken as 250). cd/m2.
double LimitLuminance(char point, int diagram, double b, double e);

// The class table: rows A, 1, 2, 3; columns 1..9; 0 where the class has no curve, -1 where the
// column is skipped.
constexpr int kSoellnerClasses = 4;
constexpr int kSoellnerColumns = 9;
extern const std::array<std::array<int, kSoellnerColumns>, kSoellnerClasses> kSoellnerTable;
extern const std::array<double, kSoellnerClasses> kSoellnerB;

// One limiting curve: its column (1..9), the class row that gives it, E and b, and its two
// luminances.
struct SoellnerLimit {
    int Column = 0;
    int Row = 0;
    double E = 0, B = 0;
    double LK = 0, LMinus = 0;
};
std::vector<SoellnerLimit> LimitCurves(int diagram);

}  // namespace brisel
