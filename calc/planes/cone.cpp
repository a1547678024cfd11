/*
 * Builds the cone diagram's table from a photometric record. HalfValueAngles takes, for each plane
 * pair, the maximum over gamma 0..90 in 0.1° steps. It then scans each of C0, C90, C180 and C270
 * down from 90° to the first angle whose intensity reaches half of that maximum. ComputeCone adds
 * the downward-light test and a rounded distance scale from the settings, then fills one row per
 * scale division with beam diameters and illuminances.
 */
#include "calc/planes/cone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"

namespace brisel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The intensity at angle theta from the axis, gamma 0 or (upward) gamma 180, in plane c.
float AxisLookup(const PhotometricRecord &r, bool upward, float theta, float c)
{
    return r.Lookup(upward ? 180.0f - theta : theta, c);
}

// Samples gamma 0..90 inclusive (901 steps) in both planes; the maximum starts at 0.
float PairMaximum(const PhotometricRecord &r, bool upward, float c1, float c2)
{
    float m = 0;
    for (int t = 0; t <= 900; ++t)
        m = std::max({m, AxisLookup(r, upward, t / 10.0f, c1), AxisLookup(r, upward, t / 10.0f, c2)});
    return m;
}

// Some intensity below the horizontal in one of the four main planes.
bool DownwardLight(const PhotometricRecord &r)
{
    // t stops at 899, so light exactly at gamma 90 does not count as downward.
    for (int t = 0; t < 900; ++t)
        for (const float c : {0.0f, 90.0f, 180.0f, 270.0f})
            if (r.Lookup(t / 10.0f, c) > 0)
                return true;
    return false;
}

// The 0.1° scan finds the step below the crossing; halving the step then finds where the
// interpolated intensity meets the level, so the angle does not lose up to 0.1° to the scan.
float ValueAngle(const PhotometricRecord &r, bool upward, float c, float level)
{
    for (int t = 900; t > 0; --t) {
        if (AxisLookup(r, upward, t / 10.0f, c) < level)
            continue;
        // The level is already reached at 90°, so there is no step above to halve towards.
        if (t == 900)
            return 90.0f;
        // reached meets the level and missed falls below it; 24 halvings shrink the 0.1° step to
        // about 6e-9°.
        double reached = t / 10.0, missed = (t + 1) / 10.0;
        for (int i = 0; i < 24; ++i) {
            const double middle = (reached + missed) / 2;
            (AxisLookup(r, upward, float(middle), c) >= level ? reached : missed) = middle;
        }
        return float((reached + missed) / 2);
    }
    // No angle from 0.1° to 90° reaches the level; t = 0 is never tested.
    return 0.1f;
}

}  // namespace

ConeAngles ValueAngles(const PhotometricRecord &record, float share, bool upward)
{
    // C0 and C180 share one level, as do C90 and C270.
    const float level0 = PairMaximum(record, upward, 0, 180) * share;
    const float level90 = PairMaximum(record, upward, 90, 270) * share;
    return {ValueAngle(record, upward, 0, level0), ValueAngle(record, upward, 90, level90),
            ValueAngle(record, upward, 180, level0), ValueAngle(record, upward, 270, level90)};
}

ConeAngles HalfValueAngles(const PhotometricRecord &record)
{
    return ValueAngles(record, 0.5f);
}

ScaleDivisions ConeScale(double x)
{
    struct Entry {
        double m;
        int divisions;
    };
    static constexpr Entry list[] = {{10, 5}, {12, 6}, {12.5, 5}, {14, 7}, {15, 5}, {16, 4}, {17.5, 7},
                                     {20, 5}, {24, 6}, {25, 5},   {28, 7}, {30, 6}, {35, 7}, {40, 4},
                                     {50, 5}, {60, 6}, {70, 7},   {75, 5}, {80, 4}, {90, 6}};
    // The negated test also sends NaN here.
    if (!(x > 0) || !std::isfinite(x))
        return {1, 5};
    // b is one decade below x. For x = 3.7, floor(log10 3.7 - 1) = -1, so b = 0.1 and x / b = 37;
    // the first entry at or above is 40, giving 4 m in 4 divisions. The default of 5 gives 5 m in
    // 5.
    const double b = std::pow(10.0, double(Floor(std::log10(x) - 1)));
    for (const Entry &e : list)
        if (e.m >= x / b * (1 - 1e-12))
            return {e.m * b, e.divisions};
    // Reached for x / b between 90 and 100.
    return {100 * b, 5};
}

bool ConeApplies(const PhotometricRecord &record)
{
    return record.Isym == 1 || record.Isym == 4;
}

ConeTable ComputeCone(const PhotometricRecord &record, const ConeSettings &settings, double flux)
{
    ConeTable t;
    t.Angles = HalfValueAngles(record);
    t.DownwardLight = DownwardLight(record);
    // Only Theta0 and Theta90 are tested; the C180 and C270 angles play no part.
    t.Cone = t.DownwardLight && t.Angles.Theta0 < 90 && t.Angles.Theta90 < 90;
    t.BothPlanes = record.Isym == 4;
    t.Scale = ConeScale(settings.maximumDistance);
    const double step = t.Scale.Maximum / t.Scale.Divisions;
    // Scales the record's values to the given flux: 2000 lm gives k = 2.
    const double k = flux / 1000;
    const double th0 = t.Angles.Theta0, th90 = t.Angles.Theta90;
    auto edge = [&](double theta, float c, double d) {
        const double cosT = CosDeg(theta);
        return record.Lookup(float(theta), c) * k * cosT * cosT * cosT / (d * d);  // see ConeRow
    };
    for (int i = 1; i <= t.Scale.Divisions; ++i) {
        ConeRow row;
        row.Distance = i * step;
        const double d = row.Distance;
        // Without a cone the diameters are NaN, but the illuminances are still filled in.
        row.Diameter0 = t.Cone ? 2 * d * Tangent(th0) : kNaN;
        row.Diameter90 = t.Cone ? 2 * d * Tangent(th90) : kNaN;
        // At theta 0 the cosine factor is 1: with I = 1000, flux 1000 lm and d = 2 m, E = 250 lx.
        row.EAxis = record.Lookup(0, 0) * k / (d * d);
        row.EEdge0 = edge(th0, 0, d);
        row.EEdge90 = edge(th90, 90, d);
        t.Rows.push_back(row);
    }
    return t;
}

}  // namespace brisel
