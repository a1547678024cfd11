/*
 * Samples a record's luminance for the luminance diagram. ComputeLuminanceCurves walks the full C
 * circle in half-degree steps at up to three gamma angles. LuminanceTable lists luminance and
 * projected area at fixed gammas in each stored C plane.
 */
#include "calc/planes/luminancecurves.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

LuminanceCurves ComputeLuminanceCurves(const PhotometricRecord &record, const std::array<float, 3> &angles, int count)
{
    LuminanceCurves l;
    l.Count = std::clamp(count, 0, 3);
    l.Angles = angles;
    for (int k = 0; k < l.Count; ++k) {
        // Angles below 0.05 degrees round to 0 and leave their list empty.
        if (RoundEven(10.0 * angles[k]) == 0)
            continue;
        std::vector<float> &v = l.Values[k];
        v.resize(LuminanceCurves::kPoints);
        for (int i = 0; i < LuminanceCurves::kPoints; ++i) {
            // Luminance takes gamma before C, and point i lies at C = i / 2. Results that are not
            // finite become 0, which also keeps Maximum finite.
            const double value = Luminance(record, angles[k], i / 2.0);
            v[size_t(i)] = std::isfinite(value) ? float(value) : 0.0f;
            l.Maximum = std::max(l.Maximum, v[size_t(i)]);
        }
    }
    return l;
}

std::vector<LuminancePoint> LuminanceTable(const PhotometricRecord &record)
{
    std::vector<LuminancePoint> table;
    for (int i = 1; i <= record.Mc; ++i) {
        const double c = record.CAngle(i);
        // Nine gammas per plane, so the table holds 9 * Mc points.
        for (int gamma = 45; gamma <= 85; gamma += 5)
            table.push_back({c, double(gamma), Luminance(record, gamma, c), ProjectedArea(record, gamma, c)});
    }
    return table;
}

}  // namespace brisel
