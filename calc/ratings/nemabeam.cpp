#include "calc/ratings/nemabeam.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/common/tabletext.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

constexpr double kFieldShare = 0.1;
constexpr double kSearchStep = 0.1;  // degrees

struct TypeRange {
    int type;
    double lower, upper;  // upper < 0: none
};

const std::vector<TypeRange> &Types()
{
    static const std::vector<TypeRange> types = [] {
        std::vector<TypeRange> list;
        for (const TableRow &row : OutdoorTableRows("nema_beam_types")) {
            if (row.size() != 3)
                throw std::logic_error("NEMA table: bad row " + std::string(row[0]));
            const std::optional<double> type = ParseDouble(row[0]), lower = ParseDouble(row[1]);
            const std::optional<double> upper = ParseDouble(row[2]);
            if (!type || !lower || (!upper && !row[2].empty()))
                throw std::logic_error("NEMA table: bad row " + std::string(row[0]));
            list.push_back({int(*type), *lower, upper.value_or(-1.0)});
        }
        return list;
    }();
    return types;
}

// From angle `from` in direction `sign`, the angle at which intensity(angle) first falls below
// the level (the crossing interpolated within the search step), or the limit when it never does.
template <typename Intensity>
double Edge(const Intensity &intensity, double from, double sign, double limit, double level)
{
    double previous = intensity(from);
    for (double a = from + sign * kSearchStep; sign * (limit - a) >= -1e-9; a += sign * kSearchStep) {
        const double value = intensity(a);
        if (value < level) {
            const double t = previous > value ? (previous - level) / (previous - value) : 0;
            return a - sign * kSearchStep * (1 - t);
        }
        previous = value;
    }
    return limit;
}

// Spreads are classed as quoted, to a tenth of a degree.
double Tenths(double degrees)
{
    return std::round(10 * degrees) / 10;
}

}  // namespace

bool IsFloodlight(const PhotometricRecord &record)
{
    return record.PhotometricSystem == 1;
}

int NemaType(double spread)
{
    for (const TypeRange &range : Types()) {
        const bool aboveLower = range.type == Types().front().type ? spread >= range.lower : spread > range.lower;
        if (aboveLower && (range.upper < 0 || spread <= range.upper))
            return range.type;
    }
    return 0;
}

std::optional<NemaBeam> ComputeNemaBeam(const PhotometricRecord &record)
{
    if (!IsFloodlight(record) || record.Mc < 1 || record.Ng < 1)
        return std::nullopt;
    // The maximum of the stored grid: rows are V angles, columns H angles.
    double imax = 0, hMax = 0, vMax = 0;
    for (int i = 1; i <= record.Mc; ++i)
        for (int j = 1; j <= record.Ng; ++j)
            if (record.Value(i, j) > imax) {
                imax = record.Value(i, j);
                vMax = record.CAngle(i);
                hMax = record.GammaAngle(j);
            }
    if (imax <= 0)
        return std::nullopt;
    const double level = kFieldShare * imax;
    const auto alongH = [&](double h) { return double(record.RawLookup(float(h), float(vMax))); };
    const auto alongV = [&](double v) { return double(record.RawLookup(float(hMax), float(v))); };
    NemaBeam beam;
    beam.horizontal = Tenths(Edge(alongH, hMax, 1, 90, level) - Edge(alongH, hMax, -1, -90, level));
    beam.vertical = Tenths(Edge(alongV, vMax, 1, 90, level) - Edge(alongV, vMax, -1, -90, level));
    beam.typeH = NemaType(beam.horizontal);
    beam.typeV = NemaType(beam.vertical);
    return beam;
}

}  // namespace brisel
