#include "calc/ratings/bugrating.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "calc/common/tabletext.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

constexpr double kForwardFirst = 0, kForwardLast = 180, kBackLast = 360;

struct ZoneLimit {
    double BugZones::*zone;
    double maximum;
};

double BugZones::*ZoneNamed(std::string_view name)
{
    static const std::pair<std::string_view, double BugZones::*> zones[] = {
        {"BL", &BugZones::BL}, {"BM", &BugZones::BM}, {"BH", &BugZones::BH}, {"BVH", &BugZones::BVH},
        {"FL", &BugZones::FL}, {"FM", &BugZones::FM}, {"FH", &BugZones::FH}, {"FVH", &BugZones::FVH},
        {"UL", &BugZones::UL}, {"UH", &BugZones::UH}};
    for (const auto &[zoneName, member] : zones)
        if (zoneName == name)
            return member;
    throw std::logic_error("BUG table: no zone " + std::string(name));
}

// The limits of ratings 0 .. 4 of each letter (B, U, G); rating 5 has none.
using RatingLimits = std::array<std::vector<ZoneLimit>, 5>;

struct BugTable {
    RatingLimits b, u, g;
};

const BugTable &Table()
{
    static const BugTable table = [] {
        BugTable t;
        for (const TableRow &row : OutdoorTableRows("tm15_bug_ratings")) {
            const std::optional<double> maximum = row.size() == 3 ? ParseDouble(row[2]) : std::nullopt;
            if (!maximum || row[0].size() != 2 || row[0][1] < '0' || row[0][1] > '4')
                throw std::logic_error("BUG table: bad row " + std::string(row[0]));
            RatingLimits &limits = row[0][0] == 'B' ? t.b : row[0][0] == 'U' ? t.u : t.g;
            limits[size_t(row[0][1] - '0')].push_back({ZoneNamed(row[1]), *maximum});
        }
        return t;
    }();
    return table;
}

int Rate(const BugZones &zones, const RatingLimits &limits)
{
    for (int rating = 0; rating < 5; ++rating) {
        bool kept = true;
        for (const ZoneLimit &limit : limits[size_t(rating)])
            kept = kept && zones.*limit.zone <= limit.maximum;
        if (kept)
            return rating;
    }
    return 5;
}

}  // namespace

BugZones ComputeBugZones(const PhotometricRecord &record, double lampFlux)
{
    const double scale = lampFlux / 1000;  // the record holds lm per 1000 lm of lamp flux
    const auto forward = [&](double g1, double g2) { return scale * SectorFlux(record, g1, g2, kForwardFirst, kForwardLast); };
    const auto back = [&](double g1, double g2) { return scale * SectorFlux(record, g1, g2, kForwardLast, kBackLast); };
    BugZones z;
    z.FL = forward(0, 30);
    z.FM = forward(30, 60);
    z.FH = forward(60, 80);
    z.FVH = forward(80, 90);
    z.BL = back(0, 30);
    z.BM = back(30, 60);
    z.BH = back(60, 80);
    z.BVH = back(80, 90);
    z.UL = scale * SectorFlux(record, 90, 100, 0, 360);
    z.UH = scale * SectorFlux(record, 100, 180, 0, 360);
    return z;
}

BugRating RateBug(const BugZones &zones)
{
    const BugTable &t = Table();
    return {Rate(zones, t.b), Rate(zones, t.u), Rate(zones, t.g)};
}

std::string BugText(const BugRating &rating)
{
    return "B" + std::to_string(rating.b) + "-U" + std::to_string(rating.u) + "-G" + std::to_string(rating.g);
}

}  // namespace brisel
