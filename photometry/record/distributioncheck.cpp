#include "photometry/record/distributioncheck.h"

#include <charconv>
#include <cmath>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

// Shortest text of a float as stored ("-0.4", not the digits of its double).
std::string Number(float value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf";
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : FormatShortest(value);
}

// The first angle of a list outside [low, high] or below the angle before it.
std::string AngleListFault(const char *name, int count, double low, double high, auto angle)
{
    for (int k = 1; k <= count; ++k) {
        const float a = angle(k);
        const auto field = [&] { return std::string(name) + " " + std::to_string(k) + " (" + Number(a) + ")"; };
        if (!(a >= low && a <= high))
            return field() + " is outside " + FormatShortest(low) + ".." + FormatShortest(high);
        if (k > 1 && a < angle(k - 1))
            return field() + " is below the angle before it";
    }
    return {};
}

}  // namespace

std::string DistributionFault(const PhotometricRecord &r)
{
    const bool cSystem = r.PhotometricSystem == 0;
    const char *rows = cSystem ? "C angle" : "vertical angle";
    const char *columns = cSystem ? "gamma angle" : "horizontal angle";
    const char *row = cSystem ? "plane" : "row";
    std::string fault = AngleListFault(rows, r.Mc, cSystem ? 0 : -180, 360, [&](int i) { return r.CAngle(i); });
    if (fault.empty())
        fault = AngleListFault(columns, r.Ng, cSystem ? 0 : -180, cSystem ? 180 : 360,
                               [&](int j) { return r.GammaAngle(j); });
    if (!fault.empty())
        return fault;
    for (int i = 1; i <= r.Mc; ++i) {
        const float *values = r.Matrix.Row(i);
        for (int j = 1; j <= r.Ng; ++j) {
            if (!(std::fabs(values[j]) <= kMaxIntensity))
                return "intensity of " + std::string(row) + " " + std::to_string(i) + " at " + columns + " "
                    + std::to_string(j) + " (" + Number(values[j]) + ") is not a finite value up to "
                    + FormatShortest(kMaxIntensity) + " cd/klm";
        }
    }
    return {};
}

int ClampNegativeIntensities(PhotometricRecord &r, std::string &where)
{
    int count = 0;
    for (int i = 1; i <= r.Mc; ++i) {
        float *row = r.Matrix.Row(i);
        for (int j = 1; j <= r.Ng; ++j) {
            if (row[j] >= 0)
                continue;
            if (count++ == 0)
                where = "C " + Number(r.CAngle(i)) + ", gamma " + Number(r.GammaAngle(j)) + ": " + Number(row[j]);
            row[j] = 0;
        }
    }
    return count;
}

}  // namespace brisel
