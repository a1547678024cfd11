// Checks and conversions for values a binary reader takes from a file as they stand.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "photometry/mathutil.h"
#include "photometry/lum32.h"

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
