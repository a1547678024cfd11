#include "calc/glare/soellner.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

const std::array<std::array<int, kSoellnerColumns>, kSoellnerClasses> kSoellnerTable = {{
    {1000, 750, 500, -1, 300, 0, 0, 0, 0},
    {2000, 1500, 1000, 750, 500, 300, 0, 0, 0},
    {0, 0, 0, 0, 2000, 1000, 500, 300, 0},
    {0, 0, 0, 0, 0, 2000, 1000, 500, 300},
}};
const std::array<double, kSoellnerClasses> kSoellnerB = {1.15, 1.5, 2.2, 2.55};

SoellnerCurve LuminanceCurve(const PhotometricRecord &record, double flux, double c)
{
    SoellnerCurve curve;
    curve.Values.resize(SoellnerCurve::kPoints);
    for (int i = 0; i < SoellnerCurve::kPoints; ++i) {
        const double gamma = 45 + i * 0.25;
        // The area the luminance diagram and the UGR table divide by.
        const double area = ProjectedArea(record, gamma, c);
        const double l = area > 1e-12 ? record.Lookup(float(gamma), float(c)) * flux / 1000 / area : 0;
        curve.Values[size_t(i)] = float(l);
        curve.Min = std::min(curve.Min, float(l));
    }
    return curve;
}

bool HasLuminousSides(const PhotometricRecord &record, double c)
{
    const auto heights = LuminousSideHeights(record);
    if (std::all_of(heights.begin(), heights.end(), [](double h) { return h == 0; }))
        return false;
    if (c > 315 || c < 45 || (c > 135 && c < 225))
        return true;
    if (record.LuminousDims[dDiameter] != 0)
        return true;
    const double width = record.LuminousDims[dWidth];
    return width <= 0 || record.LuminousDims[dLength] / width < 2;
}

double LimitLuminance(char point, int diagram, double b, double e)
{
    if (e == 300)
        e = 250;
    const bool k75 = point == 'K';
    const double k = diagram == 2 ? (k75 ? 0.85 : 1.275) : (k75 ? 1.0 : 1.5);
    const double m = diagram == 2 ? (k75 ? 0.07 : 0.26) : (k75 ? 0.15 : 0.4);
    const double t = b - 1.16 * std::log10(e / 1000);
    return std::pow(10.0, std::log10(k) + 3 + m * t * t);
}

std::vector<SoellnerLimit> LimitCurves(int diagram)
{
    std::vector<SoellnerLimit> limits;
    for (int col = 0; col < kSoellnerColumns; ++col)
        for (int row = 0; row < kSoellnerClasses; ++row) {
            const int e = kSoellnerTable[size_t(row)][size_t(col)];
            if (e <= 0)
                continue;
            limits.push_back({col + 1, row, double(e), kSoellnerB[size_t(row)],
                              LimitLuminance('K', diagram, kSoellnerB[size_t(row)], e),
                              LimitLuminance('-', diagram, kSoellnerB[size_t(row)], e)});
            break;
        }
    return limits;
}

}  // namespace brisel
