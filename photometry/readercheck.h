// Checks and conversions for values a binary reader takes from a file as they stand.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "photometry/mathutil.h"
#include "photometry/lum32.h"
#include "photometry/numtext.h"

namespace brisel {

// The lookups compute indices from the grid fields and the angle lists, so these must be
// finite angles of a sane size.
inline bool GridIsPlausible(const TLUM32 &r)
{
    const auto plausible = [](float v) { return std::isfinite(v) && std::fabs(v) <= 1e5f; };
    for (const float v : {r.FirstC, r.Dc, r.LastC, r.FirstGamma, r.Dg, r.LastGamma}) {
        if (!plausible(v))
            return false;
    }
    for (int i = 1; i <= r.Mc; ++i) {
        if (!plausible(r.CAngle(i)))
            return false;
    }
    for (int j = 1; j <= r.Ng; ++j) {
        if (!plausible(r.GammaAngle(j)))
            return false;
    }
    return true;
}

// What a binary file states beyond the ranges the text readers accept: the symmetry (0..4),
// the photometric system (C or B), the number of lamp sets (up to 5), C angles of 0..360 and
// gamma angles of 0..180 (B system: -180..180) and intensities that are numbers. Empty when
// all hold, else what does not.
inline std::string RangeFault(const TLUM32 &r)
{
    if (r.Isym > 4)
        return "symmetry Isym " + std::to_string(r.Isym) + " not in 0..4";
    if (r.PhotometricSystem > 1)
        return "photometric system " + std::to_string(r.PhotometricSystem) + " is neither C (0) nor B (1)";
    if (r.LampSetCount > 5)
        return "number of lamp sets " + std::to_string(r.LampSetCount) + " above 5";
    const bool c = r.PhotometricSystem == 0;
    const auto outside = [](float angle, float low, float high) { return !(angle >= low && angle <= high); };
    for (int i = 1; i <= r.Mc; ++i) {
        if (outside(r.CAngle(i), c ? 0 : -180, c ? 360 : 180))
            return (c ? "C angle " : "vertical angle ") + FormatShortest(r.CAngle(i)) + " out of range";
    }
    for (int j = 1; j <= r.Ng; ++j) {
        if (outside(r.GammaAngle(j), c ? 0 : -180, 180))
            return (c ? "gamma angle " : "horizontal angle ") + FormatShortest(r.GammaAngle(j)) + " out of range";
    }
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j) {
            if (!std::isfinite(r.Value(i, j)))
                return "intensity " + std::to_string(i) + "/" + std::to_string(j) + " is no number";
        }
    }
    return {};
}

// A double as float32: not-a-number gives 0, values beyond the float range are clamped.
inline float NarrowFloat(double v)
{
    if (std::isnan(v))
        return 0.0f;
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(std::fmax(-kMax, std::fmin(kMax, v)));
}

// Nearest int16 (halves to even), clamped to the int16 range; not-a-number gives 0.
inline int16_t RoundToInt16(double v)
{
    return int16_t(std::clamp<int64_t>(RoundEven(v), INT16_MIN, INT16_MAX));
}

}  // namespace brisel
