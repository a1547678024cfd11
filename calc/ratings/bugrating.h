// The BUG rating of an outdoor luminaire (IES luminaire classification system): the lumens
// of the ten secondary solid angles and the backlight, uplight and glare ratings 0 .. 5 from
// the limits of resources/outdoor/tm15_bug_ratings.csv (its source in its header).
//
// Orientation as in the road calculation: the street side ("forward") is the half space around
// C90, C 0 .. 180; backlight lies around C270, C 180 .. 360. (The classification's own text puts
// the front at horizontal angles 270 .. 90, about its photometric zero; a record whose street
// side lies at C0 is turned by 90 degrees before it is rated.) Forward and back zones span gamma
// 0-30 (L), 30-60 (M), 60-80 (H), 80-90 (VH); uplight UL 90-100, UH 100-180 all round.
#pragma once

#include <string>

namespace brisel {

class PhotometricRecord;

// Lumens of the secondary solid angles.
struct BugZones {
    double BL = 0, BM = 0, BH = 0, BVH = 0;
    double FL = 0, FM = 0, FH = 0, FVH = 0;
    double UL = 0, UH = 0;
};

struct BugRating {
    int b = 0, u = 0, g = 0;
};

// The zone lumens of the distribution at a total lamp flux in lm.
BugZones ComputeBugZones(const PhotometricRecord &record, double lampFlux);
// The ratings of the zone lumens.
BugRating RateBug(const BugZones &zones);
// "B1-U0-G1".
std::string BugText(const BugRating &rating);

}  // namespace brisel
