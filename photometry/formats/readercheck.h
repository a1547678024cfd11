// Checks and conversions for values a binary reader takes from a file as they stand.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "photometry/common/mathutil.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"
#include "photometry/common/numtext.h"

namespace brisel {

// The lookups compute indices from the grid fields and the angle lists, so these must be
// finite angles of a sane size.
inline bool GridIsPlausible(const PhotometricRecord &r)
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
// gamma angles of 0..180 (B system: -180..180) and intensities that are numbers. Key empty when
// all hold, else the refusal of `file` (%1) saying what does not.
inline MessageParts RangeFault(const PhotometricRecord &r, const std::string &file)
{
    if (r.Isym > 4)
        return {"RANGEISYM", "%1: symmetry Isym %2 not in 0..4", {{file}, {std::to_string(r.Isym)}}};
    if (r.PhotometricSystem > 1)
        return {"RANGESYSTEM", "%1: photometric system %2 is neither C (0) nor B (1)",
                {{file}, {std::to_string(r.PhotometricSystem)}}};
    if (r.LampSetCount > 5)
        return {"RANGELAMPSETS", "%1: number of lamp sets %2 above 5", {{file}, {std::to_string(r.LampSetCount)}}};
    const bool c = r.PhotometricSystem == 0;
    const auto outside = [](float angle, float low, float high) { return !(angle >= low && angle <= high); };
    for (int i = 1; i <= r.Mc; ++i) {
        if (outside(r.CAngle(i), c ? 0 : -180, c ? 360 : 180))
            return {c ? "RANGECANGLE" : "RANGEVANGLE", c ? "%1: C angle %2 out of range" : "%1: vertical angle %2 out of range",
                    {{file}, {FormatShortest(r.CAngle(i))}}};
    }
    for (int j = 1; j <= r.Ng; ++j) {
        if (outside(r.GammaAngle(j), c ? 0 : -180, 180))
            return {c ? "RANGEGANGLE" : "RANGEHANGLE",
                    c ? "%1: gamma angle %2 out of range" : "%1: horizontal angle %2 out of range",
                    {{file}, {FormatShortest(r.GammaAngle(j))}}};
    }
    for (int i = 1; i <= r.Mc; ++i) {
        for (int j = 1; j <= r.Ng; ++j) {
            if (!std::isfinite(r.Value(i, j)))
                return {"RANGENAN", "%1: intensity %2/%3 is no number", {{file}, {std::to_string(i)}, {std::to_string(j)}}};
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
